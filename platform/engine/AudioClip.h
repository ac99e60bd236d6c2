// A sound asset: a name and a length. Copies share one immutable asset; an empty clip plays
// nothing. The window front end makes the samples for a clip by its name.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, double lengthSeconds)
        : asset_(std::make_shared<const Asset>(Asset{std::move(name), lengthSeconds})) {}

    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& Name() const;
    double LengthSeconds() const { return asset_ ? asset_->lengthSeconds : 0.0; }
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.asset_ == b.asset_; }

private:
    struct Asset {
        std::string name;
        double lengthSeconds;
    };
    std::shared_ptr<const Asset> asset_;
};

} // namespace engine
