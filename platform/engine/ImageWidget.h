// A filled rectangle in the canvas, optionally only partly filled from its left edge (health and
// stat bars). The fill amount is always kept within 0..1. A modal image is a dialog's panel:
// while it is shown the screen under it is dimmed and takes no tap.
#pragma once

#include "platform/engine/Widget.h"

#include <algorithm>
#include <string>

namespace engine {

class ImageWidget : public ComponentOf<ImageWidget, Widget> {
public:
    std::string sprite; // a name the front end draws (icon, frame); empty: a plain rectangle
    bool modal = false;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
