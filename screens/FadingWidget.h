// What the four fading components share: while its object is shown, a widget follows one view
// controller's class-wide fadeIn and fadeOut and plays the matching clip on its own animation
// player. Derived names the controller and the clips; knows no view and no other widget.
#pragma once

#include "platform/engine/AnimationPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <string>
#include <string_view>

// Derived gives kName, kFadeInClip and kFadeOutClip; Controller gives fadeIn and fadeOut.
template <class Derived, class Controller>
class FadingWidget : public engine::ComponentOf<Derived> {
public:
    engine::Ref<engine::AnimationPlayer> anim;

    void OnCreated() override {
        anim = this->template Get<engine::AnimationPlayer>();
        if (!anim)
            engine::LogWarning(std::string(Derived::kName) + " on '" + this->Object().Name() +
                               "' has no animation player: it will not fade");
    }
    // Subscribed exactly while shown, so a hidden view's widgets ignore other views' fades.
    void OnEnabled() override {
        Controller::fadeIn.template Subscribe<&FadingWidget::FadeIn>(*this);
        Controller::fadeOut.template Subscribe<&FadingWidget::FadeOut>(*this);
    }
    void OnDisabled() override {
        Controller::fadeIn.template Unsubscribe<&FadingWidget::FadeIn>(*this);
        Controller::fadeOut.template Unsubscribe<&FadingWidget::FadeOut>(*this);
    }

    void FadeIn() { Play(Derived::kFadeInClip); }
    void FadeOut() { Play(Derived::kFadeOutClip); }

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static inline const engine::OperationTable kOperations{{
        engine::Operation<&FadingWidget::FadeIn>("FadeIn"),
        engine::Operation<&FadingWidget::FadeOut>("FadeOut"),
    }};

protected:
    FadingWidget() = default;
    FadingWidget(const FadingWidget&) = default;

private:
    void Play(std::string_view clip) {
        if (engine::AnimationPlayer* player = anim.Get()) player->Play(clip);
    }
};
