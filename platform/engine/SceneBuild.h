// What a scene builder in content/ works with. Objects made here stay out of the running world
// (no hooks run, lookups do not see them) until the engine switches to the scene; then every
// hook runs as if the whole scene had appeared at once. Templates stay out of the world for
// good: they are copied with Engine::Copy.
#pragma once

#include "platform/engine/SceneObject.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneBuild;
using SceneBuilder = std::function<void(SceneBuild&)>;

class SceneBuild {
public:
    explicit SceneBuild(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& SceneName() const { return sceneName_; }
    // A root object of the scene.
    SceneObject& Object(std::string name);
    // A template the scene owns; it never runs itself.
    SceneObject& Template(std::string name);
    // More building that an asynchronous load spreads over later frames, one stage a frame.
    void Stage(SceneBuilder stage) { stages_.push_back(std::move(stage)); }

private:
    friend class Engine;
    std::string sceneName_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
    std::deque<SceneBuilder> stages_;
    std::size_t stagesDone_ = 0;
};

} // namespace engine
