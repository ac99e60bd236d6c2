/*
 * Measures a laid-out screen against fixed limits and returns each failure as a LayoutBreach with
 * a name, a rule and a detail text. Check goes through the buttons and then their captions;
 * CheckHud goes through the parts lying straight on the canvas and then the texts outside buttons.
 * Both first collect pointers to the items that matter and then compare them in pairs through
 * small rectangle helpers that share one tolerance. Those pointers outlive the collecting loop, so
 * the layout's item list must stay in place and unchanged during a check.
 */
#include "platform/render/LayoutRules.h"

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextLabel.h"
#include "platform/render/ButtonLook.h"
#include "platform/render/CanvasSpace.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace render {

namespace {

// A small tolerance for rounding in anchored rectangles.
constexpr float kSlack = 0.01f;

// Shared edges count as inside, so two equal rectangles are inside each other, and inner may stick
// out by up to kSlack on a side.
bool Inside(const UiLayout::Rect& inner, const UiLayout::Rect& outer) {
    return inner.x0 >= outer.x0 - kSlack && inner.y0 >= outer.y0 - kSlack &&
           inner.x1 <= outer.x1 + kSlack && inner.y1 <= outer.y1 + kSlack;
}

// Touching is not overlapping: the two must share more than kSlack on both axes. Beside a
// rectangle ending at x 100, one starting at 100 is clear, while one starting at 99 overlaps if
// their y ranges meet too.
bool Overlap(const UiLayout::Rect& a, const UiLayout::Rect& b) {
    return a.x0 < b.x1 - kSlack && b.x0 < a.x1 - kSlack && a.y0 < b.y1 - kSlack &&
           b.y0 < a.y1 - kSlack;
}

// How far apart two rectangles that do not overlap stand, along the axis they are apart on.
float Gap(const UiLayout::Rect& a, const UiLayout::Rect& b) {
    // On an axis where the two overlap both distances are negative, so the largest of the four is
    // the free space: x 0 to 100 and x 104 to 200 at one height give 4. For a diagonal pair it is
    // the larger axis distance, not the corner-to-corner line.
    return std::max({b.x0 - a.x1, a.x0 - b.x1, b.y0 - a.y1, a.y0 - b.y1});
}

// Rounding is for reading only; an edge at 1280.4 prints as 1280, so a small breach may not show
// in the numbers.
std::string Text(const UiLayout::Rect& r) {
    std::ostringstream out;
    out << "(" << std::lround(r.x0) << ", " << std::lround(r.y0) << ")-(" << std::lround(r.x1)
        << ", " << std::lround(r.y1) << ")";
    return out.str();
}

std::string NameOf(const engine::Widget& widget) {
    return widget.Object().Name();
}

} // namespace

// Takes controls by value because the drawn ones are added to it during the first loop. That loop
// has to finish before any part is compared with the controls.
std::vector<LayoutBreach> LayoutRules::CheckHud(const UiLayout& layout, const Font& font,
                                                std::vector<Control> controls,
                                                const std::vector<std::string>& drawnControls) {
    std::vector<LayoutBreach> breaches;
    std::vector<const UiLayout::Item*> parts;
    for (const UiLayout::Item& item : layout.Items()) {
        // Panel children belong to their panel; a tint over the whole screen is no part.
        if (item.parent || Inside(layout.Canvas(), item.rect)) continue;
        const std::string name = NameOf(*item.widget);
        // A widget named as a control is not tested as a part, neither against the screen's edge
        // nor against other controls.
        if (std::find(drawnControls.begin(), drawnControls.end(), name) != drawnControls.end()) {
            controls.push_back({name, item.rect});
            continue;
        }
        const auto* label = dynamic_cast<const engine::TextLabel*>(item.widget);
        if (label && label->text.empty()) continue;
        parts.push_back(&item);
    }
    for (const UiLayout::Item* part : parts) {
        const std::string name = NameOf(*part->widget);
        const UiLayout::Rect& r = part->rect;
        if (!Inside(r, layout.Canvas())) breaches.push_back({name, "inside the screen", Text(r)});
        // The pointers lead into one list, so comparing addresses reports each overlapping pair
        // once, under the earlier item, and keeps an item from being compared with itself.
        for (const UiLayout::Item* other : parts)
            if (other > part && Overlap(r, other->rect))
                breaches.push_back(
                    {name, "overlap",
                     Text(r) + " with " + NameOf(*other->widget) + " " + Text(other->rect)});
        for (const Control& control : controls)
            if (Overlap(r, control.rect))
                breaches.push_back({name, "clear of the touch controls",
                                    Text(r) + " under " + control.name + " " + Text(control.rect)});
    }
    // Every text of the HUD, in a part or in a panel's child, readable where it stands.
    for (const UiLayout::Item& item : layout.Items()) {
        const auto* label = dynamic_cast<const engine::TextLabel*>(item.widget);
        // Labels that belong to a button are left to Check, which measures them inside the
        // button's border.
        if (!label || label->text.empty() || item.button) continue;
        const float fit =
            font.FitSize(label->text, label->fontSize, item.rect.Width(), item.rect.Height());
        // The limit is the smaller of 18 and the label's own size: a label set to 14 passes if it
        // fits at 14, and one set to 30 may shrink to 18 but no further.
        if (fit < std::min(kMinCaptionSize, label->fontSize))
            breaches.push_back({NameOf(*label), "text fits",
                                "\"" + label->text + "\" would shrink to " +
                                    std::to_string(std::lround(fit)) + " units"});
    }
    return breaches;
}

std::vector<LayoutBreach> LayoutRules::Check(const UiLayout& layout, const Font& font,
                                             int widthPixels, int heightPixels, Density density) {
    std::vector<LayoutBreach> breaches;
    const CanvasSpace screen(widthPixels, heightPixels);
    // Pixels per dp over pixels per canvas unit gives canvas units per dp. With 3 pixels per dp
    // and a scale of 1.5, one dp is 2 units and the 3 dp gap becomes 6.
    const float unitsPerDp = density.PixelsPerDp(widthPixels, heightPixels) / screen.Scale();
    const float minSide = kTouchTargetDp * unitsPerDp;
    const float minGap = kMinGapDp * unitsPerDp;
    std::vector<const UiLayout::Item*> buttons;
    for (const UiLayout::Item& item : layout.Items()) {
        // A caption also carries its button but is a different widget, so only the button's own
        // item passes. The static_cast below rests on this test.
        if (item.button == item.widget) buttons.push_back(&item);
    }
    for (const UiLayout::Item* item : buttons) {
        const auto& button = static_cast<const engine::ButtonWidget&>(*item->widget);
        const std::string name = NameOf(button);
        const UiLayout::Rect& r = item->rect;
        if (!Inside(r, layout.Canvas())) breaches.push_back({name, "inside the screen", Text(r)});
        // The cast gives null for a button without a parent as well as for a parent that is no
        // image widget; the panel rule is then skipped.
        if (const auto* panel = dynamic_cast<const engine::ImageWidget*>(item->parent)) {
            const UiLayout::Item* panelItem = layout.Find(*panel);
            if (panelItem && !Inside(r, panelItem->rect))
                breaches.push_back(
                    {name, "inside its panel",
                     Text(r) + " outside " + NameOf(*panel) + " " + Text(panelItem->rect)});
        }
        const float side = std::min(r.Width(), r.Height());
        // The slack lets a button of exactly the least size pass despite rounding. The needed size
        // is rounded up, so 86.2 is reported as 87 and a button made to that number passes.
        if (side + kSlack < minSide)
            breaches.push_back({name, "48 dp",
                                std::to_string(std::lround(side)) + " units, needs " +
                                    std::to_string(std::lround(std::ceil(minSide)))});
        for (const UiLayout::Item* other : buttons) {
            // Each pair is taken once, and buttons of different dialogs are not compared, since
            // one layer may lie over another.
            if (other <= item || other->dialog != item->dialog) continue;
            // Overlap is tested first because Gap has a meaning only for rectangles that stand
            // apart. Two buttons that just touch have a gap of 0 and break the gap rule instead.
            if (Overlap(r, other->rect)) {
                breaches.push_back({name, "overlap", "with " + NameOf(*other->widget)});
            } else if (const float gap = Gap(r, other->rect); gap + kSlack < minGap) {
                breaches.push_back({name, "gap",
                                    std::to_string(std::lround(gap)) + " units from " +
                                        NameOf(*other->widget) + ", needs " +
                                        std::to_string(std::lround(std::ceil(minGap)))});
            }
        }
    }
    for (const UiLayout::Item& item : layout.Items()) {
        const auto* caption = dynamic_cast<const engine::TextLabel*>(item.widget);
        if (!caption || !item.button || caption->text.empty()) continue;
        const std::string name = NameOf(*item.button);
        const UiLayout::Item* owner = layout.Find(*item.button);
        const UiLayout::Rect box = owner ? owner->rect : item.rect;
        // Only the part of the caption's rectangle that lies on the button counts: a caption from
        // x 80 to 280 on a button from 100 to 300 leaves 100 to 280. If the button is not in the
        // layout, the caption's own rectangle stands in.
        const UiLayout::Rect r{std::max(item.rect.x0, box.x0), std::max(item.rect.y0, box.y0),
                               std::min(item.rect.x1, box.x1), std::min(item.rect.y1, box.y1)};
        // The border runs along both sides, so twice its width comes off the width and the height.
        const float inset = 2 * ButtonLook::kBorderWidth;
        const float fit =
            font.FitSize(caption->text, caption->fontSize, r.Width() - inset, r.Height() - inset);
        if (fit < std::min(kMinCaptionSize, caption->fontSize))
            breaches.push_back({name, "caption fits",
                                "\"" + caption->text + "\" would shrink to " +
                                    std::to_string(std::lround(fit)) + " units"});
        // Contrast is measured between the colours ButtonLook works out for the button's
        // interactable state, not between the widgets' raw colours.
        const ButtonLook look =
            ButtonLook::Of(item.button->color, caption->color, item.button->interactable, false);
        const float contrast = engine::Contrast(look.caption, look.fill);
        if (contrast < kMinContrast) {
            std::ostringstream detail;
            // Two decimals can hide a narrow miss: 4.497 fails the rule and prints as 4.50.
            detail.precision(2);
            detail << std::fixed << contrast << " between \"" << caption->text << "\" and its fill";
            breaches.push_back({name, "contrast", detail.str()});
        }
    }
    return breaches;
}

} // namespace render
