// Icons are drawn on a unit square (0..1 both ways) and stretched onto the image's rectangle,
// keeping the square's proportions about its middle, so a wide image shows an undistorted icon.
#include "platform/render/SpriteArt.h"

#include "platform/engine/Quaternion.h"
#include "platform/render/WeaponModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace render {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;

// Maps icon coordinates, 0..1 both ways, to canvas units: x 0.5 on a square at origin 50 with side
// 100 gives 100. Larger y is higher on the icon, as the upright bullet and the padlock's shackle
// show.
struct Square {
    Vector2 origin;
    float side;
    Vector2 operator()(float x, float y) const {
        return {origin.x + x * side, origin.y + y * side};
    }
};

// The largest centred square. A rect 200 wide and 100 high gives side 100, starting 50 in from its
// left edge.
Square Fit(const UiLayout::Rect& r) {
    const float side = std::min(r.Width(), r.Height());
    return {{r.Centre().x - side / 2, r.Centre().y - side / 2}, side};
}

Polygon Box(const Square& s, float x0, float y0, float x1, float y1, Color c) {
    return {{s(x0, y0), s(x1, y0), s(x1, y1), s(x0, y1)}, c};
}

// A ring segment by segment: each a four-cornered piece between the inner and outer edge.
void Arc(std::vector<Polygon>& out, const Square& s, Vector2 centre, float inner, float outer,
         float from, float to, Color c, int pieces = 12) {
    // Each piece ends at exactly the angle where the next begins, so the pieces abut without
    // overlapping and a translucent ring keeps an even tone. Short pieces also keep each polygon
    // convex, which a whole ring could not be.
    for (int i = 0; i < pieces; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces);
        const float b = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(pieces);
        const auto at = [&](float angle, float radius) {
            return s(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
        };
        out.push_back({{at(a, inner), at(a, outer), at(b, outer), at(b, inner)}, c});
    }
}

// Centre and radius are in icon units. Polygon::Round works in canvas units, so the radius has to
// be scaled by the side as well.
Polygon Disc(const Square& s, Vector2 centre, float radius, Color c, int corners = 16) {
    return Polygon::Round(s(centre.x, centre.y), radius * s.side, c, corners);
}

// Multiplies rather than replaces the alpha, so a colour that is already translucent stays so in
// proportion: 0.85 faded by 0.5 becomes 0.425.
Color Faded(Color c, float alpha) {
    return c.WithAlpha(c.a * alpha);
}

std::vector<Polygon> Padlock(const Square& s, float alpha) {
    const Color shackle = Faded({0.78f, 0.8f, 0.84f, 1}, alpha);
    const Color body = Faded({0.95f, 0.72f, 0.15f, 1}, alpha);
    const Color shade = Faded({0.55f, 0.38f, 0.05f, 1}, alpha);
    const Color hole = Faded({0.12f, 0.08f, 0.02f, 1}, alpha);
    std::vector<Polygon> out;
    // The two posts continue the half ring above them: its edges at 0.5 - 0.26 and 0.5 - 0.16 are
    // this post's 0.24 and 0.34. Their feet at 0.5 reach below the body's top at 0.54, so no gap
    // shows. Change the ring's radii and the posts together.
    out.push_back(Box(s, 0.24f, 0.5f, 0.34f, 0.66f, shackle));
    out.push_back(Box(s, 0.66f, 0.5f, 0.76f, 0.66f, shackle));
    Arc(out, s, {0.5f, 0.66f}, 0.16f, 0.26f, 0, kPi, shackle);
    // Reaches 0.04 lower than the body drawn over it, which leaves a dark strip along the bottom
    // edge.
    out.push_back(Box(s, 0.14f, 0.08f, 0.86f, 0.54f, shade));
    out.push_back(Box(s, 0.14f, 0.12f, 0.86f, 0.54f, body));
    out.push_back(Disc(s, {0.5f, 0.36f}, 0.07f, hole));
    out.push_back(Box(s, 0.47f, 0.18f, 0.53f, 0.34f, hole));
    return out;
}

// Later polygons lie over earlier ones, so backgrounds are pushed first. A name with no branch
// here yields an empty list, which draws nothing.
std::vector<Polygon> Icon(std::string_view sprite, const Square& s, float alpha) {
    const Color light = Faded({1, 1, 1, 0.85f}, alpha);
    const Color dim = Faded({1, 1, 1, 0.3f}, alpha);
    std::vector<Polygon> out;
    if (sprite == "stick") {
        Arc(out, s, {0.5f, 0.5f}, 0.4f, 0.47f, 0, 2 * kPi, light, 32);
        out.push_back(Disc(s, {0.5f, 0.5f}, 0.18f, dim, 20));
        for (int i = 0; i < 4; ++i) { // small arrows at the four sides
            const float a = kPi / 2 * static_cast<float>(i);
            const auto at = [&](float r, float turn) {
                return s(0.5f + r * std::cos(a + turn), 0.5f + r * std::sin(a + turn));
            };
            // The tip lies at radius 0.36 and the base at 0.28, 0.18 radians to either side, so
            // the arrow points outward and stays between the inner disc (0.18) and the ring (0.4).
            out.push_back({{at(0.36f, 0), at(0.28f, 0.18f), at(0.28f, -0.18f)}, light});
        }
    } else if (sprite == "look") {
        Arc(out, s, {0.5f, 0.5f}, 0.4f, 0.47f, 0, 2 * kPi, dim, 32);
        // An eye: two lids meeting at the corners, and the pupil.
        Arc(out, s, {0.5f, 0.22f}, 0.34f, 0.4f, kPi * 0.22f, kPi * 0.78f, light);
        // The lower lid is part of a circle centred above the eye; angles past pi select that
        // circle's underside. It reaches down to 0.78 - 0.4 = 0.38, mirroring the upper lid's top
        // at 0.62.
        Arc(out, s, {0.5f, 0.78f}, 0.34f, 0.4f, kPi * 1.22f, kPi * 1.78f, light);
        out.push_back(Disc(s, {0.5f, 0.5f}, 0.1f, light));
    } else if (sprite == "fire") {
        out.push_back(Disc(s, {0.5f, 0.5f}, 0.47f, Faded({0.9f, 0.2f, 0.1f, 0.55f}, alpha), 24));
        out.push_back(Box(s, 0.42f, 0.22f, 0.58f, 0.6f, light)); // a bullet standing up
        out.push_back({{s(0.42f, 0.6f), s(0.58f, 0.6f), s(0.5f, 0.78f)}, light});
        out.push_back(Box(s, 0.4f, 0.2f, 0.6f, 0.26f, light));
    } else if (sprite == "jump") {
        Arc(out, s, {0.5f, 0.5f}, 0.4f, 0.47f, 0, 2 * kPi, dim, 32);
        out.push_back({{s(0.5f, 0.8f), s(0.25f, 0.5f), s(0.75f, 0.5f)}, light});
        out.push_back(Box(s, 0.42f, 0.22f, 0.58f, 0.5f, light));
    } else if (sprite == "pause") {
        out.push_back(Box(s, 0.28f, 0.22f, 0.42f, 0.78f, light));
        out.push_back(Box(s, 0.58f, 0.22f, 0.72f, 0.78f, light));
    }
    return out;
}

int WeaponSlot(std::string_view sprite) {
    // The exact length makes reading the seventh character valid and turns away longer names such
    // as "weapon10".
    if (sprite.size() != 7 || sprite.substr(0, 6) != "weapon") return -1;
    const char digit = sprite[6];
    // "weapon0" gives slot 1 and "weapon3" slot 4; slot 0 is never returned, and -1 means the name
    // is no weapon.
    return digit >= '0' && digit <= '3' ? digit - '0' + 1 : -1; // shop weapon n is slot n + 1
}

} // namespace

// Must agree with Paint and Icon: a name listed here without a branch there would count as known
// yet paint nothing.
bool SpriteArt::Knows(std::string_view sprite) {
    for (std::string_view name :
         {"lock", "marker", "frame", "stick", "look", "fire", "jump", "pause"})
        if (sprite == name) return true;
    return WeaponSlot(sprite) >= 0;
}

// Only the tint's alpha is used, since each sprite has its own colours. The time affects weapons
// alone; at 0 seconds they stand in the plain side view.
std::vector<Polygon> SpriteArt::Paint(std::string_view sprite, const UiLayout::Rect& rect,
                                      Color tint, double seconds) {
    const float alpha = tint.a;
    if (const int slot = WeaponSlot(sprite); slot >= 0) {
        // Back and forth about the side view, so it always reads as the weapon it is.
        const double turn = kTurnDegrees * std::sin(seconds * kTurnsPerSecond * 2 * kPi);
        return Weapon(slot, rect, static_cast<float>(turn), alpha);
    }
    if (sprite == "lock") return Padlock(Fit(rect), alpha);
    if (sprite == "marker") return {Polygon::Rect(rect, Faded({1.0f, 0.9f, 0.3f, 1}, alpha))};
    if (sprite == "frame") {
        const Color c = Faded({1.0f, 0.9f, 0.3f, 1}, alpha);
        // Six percent of the shorter side, but at least 3 units: a 200 by 100 rect gets 6, and
        // below a shorter side of 50 the minimum applies.
        const float t = std::max(3.0f, std::min(rect.Width(), rect.Height()) * 0.06f);
        // The upright bars start and end one thickness in, so the corners are covered once and do
        // not look denser when the frame is translucent.
        return {Polygon::Rect({rect.x0, rect.y0, rect.x1, rect.y0 + t}, c),
                Polygon::Rect({rect.x0, rect.y1 - t, rect.x1, rect.y1}, c),
                Polygon::Rect({rect.x0, rect.y0 + t, rect.x0 + t, rect.y1 - t}, c),
                Polygon::Rect({rect.x1 - t, rect.y0 + t, rect.x1, rect.y1 - t}, c)};
    }
    return Icon(sprite, Fit(rect), alpha);
}

// Draws a solid model without a depth buffer: measures and centres the parts, turns each part's
// faces, drops those facing away, shades the rest and lists them from far to near.
std::vector<Polygon> SpriteArt::Weapon(int slot, const UiLayout::Rect& rect, float yawDegrees,
                                       float alpha) {
    // Seen from the right side (the barrel to the right), a little from above, then turned.
    const engine::Quaternion turn =
        engine::Quaternion::Euler(12, 0, 0) * engine::Quaternion::Euler(0, yawDegrees - 90, 0);
    // Unit vector towards the light: left, above and on the viewer's side. It is compared with
    // normals already turned, so the light stays put while the weapon swings.
    const Vector3 light = Vector3{-0.4f, 0.7f, -0.6f} * (1 / std::sqrt(0.16f + 0.49f + 0.36f));
    struct Face {
        Polygon polygon;
        float depth;
    };
    std::vector<Face> faces;
    // Turned about the middle of its box, and sized by the corner farthest from it: however it
    // turns, the whole model stays on the stand's disc, and fills it.
    std::vector<WeaponModel::Part> parts = WeaponModel::Parts(slot);
    // Starts from a real part rather than the origin, so a model lying off the origin does not get
    // a box stretched to include it. Needs at least one part.
    Vector3 low = parts.front().centre, high = low;
    for (const WeaponModel::Part& part : parts) {
        low = {std::min(low.x, part.centre.x - part.size.x / 2),
               std::min(low.y, part.centre.y - part.size.y / 2),
               std::min(low.z, part.centre.z - part.size.z / 2)};
        high = {std::max(high.x, part.centre.x + part.size.x / 2),
                std::max(high.y, part.centre.y + part.size.y / 2),
                std::max(high.z, part.centre.z + part.size.z / 2)};
    }
    const Vector3 box = (high - low) * 0.5f;
    const Vector3 centre = (high + low) * 0.5f;
    for (WeaponModel::Part& part : parts)
        part.centre -= centre;
    // Half the box's diagonal, the farthest a corner can be from the centre. Turning does not
    // change that length, so the scale holds for any yaw and the model does not pulse as it
    // swings. The floor keeps the division below from blowing up on a tiny model.
    const float extent = std::max(0.05f, box.Length());
    const float radius = std::min(rect.Width(), rect.Height()) * 0.5f;
    const float scale = radius * kModelShare / extent;
    const Vector2 middle = rect.Centre();
    for (const WeaponModel::Part& part : parts) {
        // A box's corners, or a tube as an eight-sided prism along z.
        std::vector<Vector3> ring;
        const int sides = part.kind == WeaponModel::Kind::Box ? 4 : 8;
        for (int i = 0; i < sides; ++i) {
            const float a = (part.kind == WeaponModel::Kind::Box ? kPi / 4 : 0) +
                            2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
            // Box corners sit on the diagonals, where the cosine is about 0.707; the factor of
            // root two brings them out to exactly half the size. For a width of 0.1 that is 0.707
            // * 1.414 * 0.05 = 0.05. A tube's corners need no factor.
            const float k = part.kind == WeaponModel::Kind::Box ? std::sqrt(2.0f) : 1.0f;
            ring.push_back({part.centre.x + std::cos(a) * k * part.size.x / 2,
                            part.centre.y + std::sin(a) * k * part.size.y / 2, 0});
        }
        const float back = part.centre.z - part.size.z / 2, front = part.centre.z + part.size.z / 2;
        const auto place = [&](Vector3 p) { return turn.Rotate(p); };
        std::vector<std::vector<Vector3>> polys;
        std::vector<Vector3> capBack, capFront;
        for (int i = 0; i < sides; ++i) {
            const Vector3 a = ring[static_cast<std::size_t>(i)];
            const Vector3 b = ring[static_cast<std::size_t>((i + 1) % sides)];
            polys.push_back(
                {{a.x, a.y, back}, {b.x, b.y, back}, {b.x, b.y, front}, {a.x, a.y, front}});
            capBack.push_back({a.x, a.y, back});
            // Inserting at the front reverses this cap's winding relative to the other. The
            // normal's sign is settled separately below, so neither the culling nor the shading
            // depends on it.
            capFront.insert(capFront.begin(), Vector3{a.x, a.y, front});
        }
        polys.push_back(capBack);
        polys.push_back(capFront);
        for (const std::vector<Vector3>& local : polys) {
            std::vector<Vector3> p;
            for (const Vector3& v : local)
                p.push_back(place(v));
            // Three corners are enough for the normal because every face is flat.
            const Vector3 u = p[1] - p[0], w = p[2] - p[0];
            Vector3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
            const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            // A part with no extent along some axis has faces collapsed to a line; they have no
            // normal, and dividing by their zero length would spoil the shading.
            if (len <= 0) continue;
            n = n * (1 / len);
            // The outside faces the viewer (looking along +z) when its normal points back.
            Vector3 mid;
            for (const Vector3& v : p)
                mid = mid + v * (1.0f / static_cast<float>(p.size()));
            // Parts are convex, so the way from the part's middle to a face's middle runs along
            // the outward normal; a negative dot product means the normal points inward and must
            // be flipped.
            const Vector3 partMiddle = place(part.centre);
            if ((mid.x - partMiddle.x) * n.x + (mid.y - partMiddle.y) * n.y +
                    (mid.z - partMiddle.z) * n.z <
                0)
                n = n * -1;
            if (n.z > 0) continue;
            // Runs from 0.7 for faces turned from the light to 1.8 for one facing it squarely. A
            // channel of 0.5 thus ends between 0.41 and 0.96 once the 0.06 is added, which also
            // lifts pure black; brighter channels are capped at 1.
            const float lit =
                0.7f + 1.1f * std::max(0.0f, n.x * light.x + n.y * light.y + n.z * light.z);
            const auto shade = [&](float c) { return std::min(1.0f, c * lit + 0.06f); };
            Polygon face{{},
                         Color{shade(part.color.r), shade(part.color.g), shade(part.color.b),
                               part.color.a * alpha}};
            // Depth is simply dropped, with no perspective, so the extent computed above holds on
            // the canvas too.
            for (const Vector3& v : p)
                face.points.push_back({middle.x + v.x * scale, middle.y + v.y * scale});
            faces.push_back({std::move(face), mid.z});
        }
    }
    // Larger z is farther from the viewer, so the farthest faces come first and nearer ones cover
    // them.
    std::sort(faces.begin(), faces.end(),
              [](const Face& a, const Face& b) { return a.depth > b.depth; });
    std::vector<Polygon> out;
    // The stand: a lit disc behind the model, so dark metal shows against the backdrop.
    out.push_back(Polygon::Round(middle, radius, {0.32f, 0.36f, 0.44f, 0.9f * alpha}, 40));
    out.push_back(Polygon::Round(middle, radius * 0.8f, {0.42f, 0.46f, 0.54f, 0.9f * alpha}, 40));
    for (Face& f : faces)
        out.push_back(std::move(f.polygon));
    return out;
}

} // namespace render
