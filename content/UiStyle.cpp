/*
 * Builds labels, buttons, images and dialog roots on scene objects, setting colour, rectangle and
 * draw order in one place. Button makes its caption through Label and then has Style recolour it,
 * while the dialogs get their backdrop from Panel, which is an Image with a modal flag. The
 * builders return references to what they added, so a caller can adjust it afterwards.
 */
#include "content/UiStyle.h"

namespace content {

using engine::SceneObject;

engine::TextLabel& Label(SceneObject& parent, std::string name, std::string text,
                         engine::UiRect rect, float size) {
    auto& label = parent.AddChild(std::move(name)).Add<engine::TextLabel>();
    label.text = std::move(text);
    label.rect = rect;
    label.fontSize = size;
    label.color = kTextColour;
    label.drawOrder = 1;
    return label;
}

engine::ButtonWidget& Button(SceneObject& parent, std::string name, engine::UiRect rect,
                             engine::Component& target, std::string handler, std::string caption,
                             engine::OperationArgument argument) {
    SceneObject& object = parent.AddChild(std::move(name));
    auto& button = object.Add<engine::ButtonWidget>();
    button.rect = rect;
    button.drawOrder = 1;
    button.Bind(target, std::move(handler), std::move(argument));
    // A caption that has to shrink still keeps clear of the button's border.
    engine::UiRect inside = FillParent();
    inside.offsetMin.x = theme::kCaptionPadding;
    inside.offsetMax.x = -theme::kCaptionPadding;
    // The name is read back from the object because `name` was moved from above. The caption must
    // exist before Style runs, since Style colours only the labels it finds.
    Label(object, object.Name() + "Text", std::move(caption), inside);
    Style(button);
    return button;
}

void Style(engine::ButtonWidget& button, engine::Color fill) {
    button.color = fill;
    // A tie goes to the dark caption.
    const engine::Color caption =
        engine::Contrast(kButtonCaption, fill) >= engine::Contrast(kTextColour, fill)
            ? kButtonCaption
            : kTextColour;
    SceneObject& object = button.Object();
    // Only direct children are recoloured; a label added later keeps kTextColour until Style is
    // called again.
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (auto* label = object.Child(i).Get<engine::TextLabel>()) label->color = caption;
}

engine::ImageWidget& Image(SceneObject& object, engine::UiRect rect, engine::Color color,
                           int drawOrder) {
    auto& image = object.Add<engine::ImageWidget>();
    image.rect = rect;
    image.color = color;
    image.drawOrder = drawOrder;
    return image;
}

engine::ImageWidget& Panel(SceneObject& object, engine::UiRect rect, bool modal, int drawOrder) {
    auto& panel = Image(object, rect, kPanelFill, drawOrder);
    panel.modal = modal;
    return panel;
}

namespace {

constexpr float kStackedHeight = 540;
constexpr float kStackedGap = 24;   // title to first button, and between buttons
// Measured up from the panel's bottom edge: 0.9 * 540 = 486, less half of 60. It must change with
// kStackedHeight.
constexpr float kTitleBottom = 456; // the dialogs' titles sit at 0.9 of the panel, 60 tall

SceneObject& DialogOf(engine::SceneBuild& build, std::string name, float height) {
    SceneObject& dialog = build.Object(std::move(name));
    dialog.SetActive(false);
    Panel(dialog, CanvasAt(640, 360, 640, height), true, 20);
    return dialog;
}

} // namespace

SceneObject& Dialog(engine::SceneBuild& build, std::string name) {
    return DialogOf(build, std::move(name), 460);
}

SceneObject& StackedDialog(engine::SceneBuild& build, std::string name) {
    return DialogOf(build, std::move(name), kStackedHeight);
}

// Centres for rows 0, 1 and 2 are 380, 252 and 124 units above the panel's bottom, so the last
// button ends at 72. A row 3 would be centred at -4, on the edge. The result is a fraction of 540,
// so it suits only StackedDialog's panel.
engine::UiRect StackedRow(int row) {
    const float centre = kTitleBottom - kStackedGap - kMinButtonSide / 2 -
                         static_cast<float>(row) * (kMinButtonSide + kStackedGap);
    return InParent(0.5f, centre / kStackedHeight, 300, kMinButtonSide);
}

} // namespace content
