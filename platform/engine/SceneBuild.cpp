/*
 * Allocates each object separately, so references handed to a builder stay valid while the vectors
 * grow.
 */
#include "platform/engine/SceneBuild.h"

namespace engine {

SceneObject& SceneBuild::Object(std::string name) {
    roots_.push_back(std::make_unique<SceneObject>(std::move(name)));
    return *roots_.back();
}

SceneObject& SceneBuild::Template(std::string name) {
    templates_.push_back(std::make_unique<SceneObject>(std::move(name)));
    return *templates_.back();
}

} // namespace engine
