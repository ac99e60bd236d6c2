// The cut is done edge by edge of the rectangle, keeping the inside part of each side.
#include "platform/render/Polygon.h"

#include <cmath>
#include <numbers>

namespace render {

namespace {

using engine::Vector2;

// Makes one cut, against one side: it walks the corners in order, with `%` closing the last edge
// back to the first. An empty outline skips the loop, so the modulo never sees a size of zero.
template <class Inside, class Cross>
std::vector<Vector2> Keep(const std::vector<Vector2>& in, Inside inside, Cross cross) {
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vector2 a = in[i];
        const Vector2 b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        // The crossing comes after a kept start corner and before the next corner, which keeps the
        // outline in order. Only an edge with its ends on different sides gets one.
        if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    return out;
}

// The two ends lie on different sides of `x`, so the divisor is not zero. From x 0 to x 10 with
// the side at 4, `t` is 0.4.
Vector2 AtX(Vector2 a, Vector2 b, float x) {
    const float t = (x - a.x) / (b.x - a.x);
    return {x, a.y + (b.y - a.y) * t};
}
Vector2 AtY(Vector2 a, Vector2 b, float y) {
    const float t = (y - a.y) / (b.y - a.y);
    return {a.x + (b.x - a.x) * t, y};
}

} // namespace

Polygon Polygon::ClippedTo(const UiLayout::Rect& r) const {
    std::vector<Vector2> p = points;
    p = Keep(
        p, [&](Vector2 v) { return v.x >= r.x0; },
        [&](Vector2 a, Vector2 b) { return AtX(a, b, r.x0); });
    p = Keep(
        p, [&](Vector2 v) { return v.x <= r.x1; },
        [&](Vector2 a, Vector2 b) { return AtX(a, b, r.x1); });
    p = Keep(
        p, [&](Vector2 v) { return v.y >= r.y0; },
        [&](Vector2 a, Vector2 b) { return AtY(a, b, r.y0); });
    p = Keep(
        p, [&](Vector2 v) { return v.y <= r.y1; },
        [&](Vector2 a, Vector2 b) { return AtY(a, b, r.y1); });
    // Fewer than three points enclose no area.
    if (p.size() < 3) p.clear();
    return {std::move(p), color};
}

Polygon Polygon::Rect(const UiLayout::Rect& r, engine::Color color) {
    return {{{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}}, color};
}

Polygon Polygon::Round(Vector2 centre, float radius, engine::Color color, int corners, float turn) {
    Polygon round{{}, color};
    for (int i = 0; i < corners; ++i) {
        // Stops one step short of the full turn, since the outline closes itself: four corners at
        // `turn` 0 lie at 0, 90, 180 and 270 degrees.
        const float a = turn + 2 * std::numbers::pi_v<float> * static_cast<float>(i) /
                                   static_cast<float>(corners);
        round.points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return round;
}

} // namespace render
