#include "platform/engine/AppServices.h"

#include "platform/engine/Log.h"

namespace engine {

void AppServices::OpenAddress(std::string_view address) {
    opened_.emplace_back(address);
    if (opener_) {
        opener_(address);
    } else {
        LogInfo("open address: " + std::string(address));
    }
}

} // namespace engine
