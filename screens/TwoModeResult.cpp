// An outcome other than the two the mission writes (an empty store, a stray value) is named in
// the log and shown as no result, so the screen never claims a win it did not see.
#include "screens/TwoModeResult.h"

#include "audio/SoundClip.h"
#include "audio/SoundController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "screens/SceneLoading.h"

#include <string>

namespace {

constexpr std::string_view kOutcomeKey = "GameOver";

const char* Heading(std::string_view outcome) {
    if (outcome == "LevelComplete") return "Level Complete";
    if (outcome == "LevelFailed") return "Level Failed";
    return nullptr;
}

} // namespace

void TwoModeResult::OnEnabled() {
    const std::string outcome = Host().Store().GetText(kOutcomeKey);
    const char* heading = Heading(outcome);
    if (!heading) {
        engine::LogWarning("TwoModeResult: stored \"GameOver\" is '" + outcome +
                           "', neither \"LevelComplete\" nor \"LevelFailed\"");
        heading = "No result";
    }
    if (engine::TextLabel* label = resultText.Get()) {
        label->text = heading;
    } else {
        engine::LogWarning("TwoModeResult: 'resultText' is not set: the outcome is not shown");
    }
}

void TwoModeResult::HomeBtn() {
    if (SoundController* sound = SoundController::Instance())
        sound->PlaySound(SoundClip::ButtonSound, 1);
    LoadBehindLoadingScreen(Host(), "MainMenu");
}

const engine::OperationTable TwoModeResult::kOperations{{
    engine::Operation<&TwoModeResult::HomeBtn>("HomeBtn"),
}};
