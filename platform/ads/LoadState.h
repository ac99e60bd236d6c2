// Where one simulated ad object stands: never loaded, loading, loaded and ready to show, failed
// to load, or shown (spent until it loads again).
#pragma once

#include <string_view>

namespace adnet {

enum class LoadState { None, Loading, Loaded, Failed, Shown };

constexpr std::string_view LoadStateName(LoadState state) {
    switch (state) {
    case LoadState::None:
        return "none";
    case LoadState::Loading:
        return "loading";
    case LoadState::Loaded:
        return "loaded";
    case LoadState::Failed:
        return "failed";
    case LoadState::Shown:
        return "shown";
    }
    return "?";
}

} // namespace adnet
