// The game's one look for what a player reads and taps: the colours of buttons, captions, panels
// and texts, the smallest button side, and the builders every scene makes its buttons, labels and
// dialogs with. Children of a panel are placed in the panel (InParent), so they move with it.
// How a button is drawn in its states is the renderer's ButtonLook; the rules a shown screen
// keeps are render::LayoutRules.
#pragma once

#include "content/CanvasLayout.h"
#include "content/Theme.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Color.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/OperationArgument.h"
#include "platform/engine/SceneBuild.h"
#include "platform/engine/TextLabel.h"

#include <string>

namespace content {

// The theme's colours as buttons, captions and panels wear them.
inline constexpr engine::Color kButtonFill = theme::kAccent;
inline constexpr engine::Color kButtonCaption{0.07f, 0.07f, 0.09f, 1}; // 6.8 : 1 on the fill
inline constexpr engine::Color kTextColour = theme::kText;
// Panels are opaque: nothing under a dialog shows through its text.
inline constexpr engine::Color kPanelFill{theme::kPanel.r, theme::kPanel.g, theme::kPanel.b, 1};
inline constexpr float kCaptionSize = theme::kBodySize;
// 48 dp on the squarest screen the game is laid out for (5 : 3, 1280 x 768 canvas units).
inline constexpr float kMinButtonSide = 104;

engine::TextLabel& Label(engine::SceneObject& parent, std::string name, std::string text,
                         engine::UiRect rect, float size = kCaptionSize);
// A button with its caption, its click bound to `handler` on `target`.
engine::ButtonWidget& Button(engine::SceneObject& parent, std::string name, engine::UiRect rect,
                             engine::Component& target, std::string handler, std::string caption,
                             engine::OperationArgument argument = {});
// Gives a button the game's look on `fill`: its captions dark or light, whichever reads better.
void Style(engine::ButtonWidget& button, engine::Color fill = kButtonFill);
// A plain image: a flat fill of `color` over `rect`, or the sprite set on it later.
engine::ImageWidget& Image(engine::SceneObject& object, engine::UiRect rect, engine::Color color,
                           int drawOrder = 0);
// An opaque panel; modal: the screen under it is dimmed and takes no tap.
engine::ImageWidget& Panel(engine::SceneObject& object, engine::UiRect rect, bool modal,
                           int drawOrder);
// A hidden dialog root with its modal panel in the middle of the screen, drawn over the HUD.
engine::SceneObject& Dialog(engine::SceneBuild& build, std::string name);
// The same, taller: a title over three buttons stacked with clear gaps between them (pause).
engine::SceneObject& StackedDialog(engine::SceneBuild& build, std::string name);
// Where the stacked dialog's button `row` (0 at the top, to 2) stands in its panel.
engine::UiRect StackedRow(int row);

} // namespace content
