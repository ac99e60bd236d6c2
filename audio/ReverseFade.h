// Gives a faded widget back its full opacity whenever it is hidden, so it is opaque when next
// shown whatever a fade-out clip left: the image on its own object and the text label on its
// first child. Knows only those two widgets.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextLabel.h"

class ReverseFade : public engine::ComponentOf<ReverseFade> {
public:
    // Looked up on every hide; the scene does not set them.
    engine::Ref<engine::ImageWidget> image;
    engine::Ref<engine::TextLabel> text;

    void OnDisabled() override;
};
