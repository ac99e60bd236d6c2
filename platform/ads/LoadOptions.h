// What the primary network is told with a load: nothing the game sets today, built from an empty
// builder so that targeting hints could be added without touching the callers.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace adnet {

class LoadOptions {
public:
    class Builder {
    public:
        Builder& AddKeyword(std::string keyword) {
            keywords_.push_back(std::move(keyword));
            return *this;
        }
        LoadOptions Build() const { return LoadOptions(keywords_); }

    private:
        std::vector<std::string> keywords_;
    };

    const std::vector<std::string>& Keywords() const { return keywords_; }

private:
    explicit LoadOptions(std::vector<std::string> keywords) : keywords_(std::move(keywords)) {}
    std::vector<std::string> keywords_;
};

} // namespace adnet
