/*
 * Returns names by reference, so an empty clip needs a static string.
 */
#include "platform/engine/AudioClip.h"

namespace engine {

const std::string& AudioClip::Name() const {
    static const std::string kNone;
    return asset_ ? asset_->name : kNone;
}

} // namespace engine
