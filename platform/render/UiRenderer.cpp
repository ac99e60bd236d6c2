// The canvas from one buffer in widget order: glyphs are quads of the font atlas, plain fills
// quads of their colour alone, a draw for each run of either. What an opaque backdrop across
// the whole canvas hides is not drawn: on a software renderer each full-screen layer costs
// about a millisecond of every frame.
#include "platform/render/UiRenderer.h"

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextLabel.h"
#include "platform/render/ButtonLook.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace render {

namespace {

// Canvas positions run from 0 to uCanvasSize with y up, as clip space does, so no flip is needed:
// x 400 on a canvas 800 wide becomes 0, the middle. Both programs share this shader; the fills'
// one ignores vUv.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uCanvasSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uCanvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Full precision, as the world's programs: lower costs the software renderer more, not less.
const char* const kFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
    outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// Plain fills need no texel: the atlas's solid corner would only give them full coverage, and
// sampling it costs the software renderer more than the rest of a fill.
const char* const kSolidFragmentShader = R"(#version 300 es
precision highp float;
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor;
}
)";

const engine::Color kOverlayText{1, 1, 1, 1};
// Under a modal panel the screen is dimmed: still there, plainly not for tapping.
const engine::Color kModalBackdrop{0, 0, 0, 0.6f};

} // namespace

// The uniform locations are read from the programs in the same list, so each program must stay
// declared before its location in the class.
UiRenderer::UiRenderer(const std::filesystem::path& fontPath)
    : program_("ui", kVertexShader, kFragmentShader), canvasSize_(program_.Uniform("uCanvasSize")),
      solidProgram_("ui fills", kVertexShader, kSolidFragmentShader),
      solidCanvasSize_(solidProgram_.Uniform("uCanvasSize")) {
    std::optional<std::filesystem::path> path =
        fontPath.empty() ? Font::FindSystemFont() : std::optional(fontPath);
    // `font_` stays null when no path was found or the file can't be used; AddText then returns at
    // once and the rest of the canvas is still drawn.
    if (path) font_ = Font::Load(*path);
    if (!font_)
        engine::LogWarning(path ? "no usable font at '" + path->string() + "': texts are not drawn"
                                : "DejaVu Sans is not installed (fonts-dejavu-core): texts are "
                                  "not drawn");

    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // The atlas has one byte a texel and rows without padding. GL's default alignment of 4 would
    // skew it whenever the width isn't a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (font_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->AtlasWidth(), font_->AtlasHeight(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, font_->Atlas().data());
        // Every fill vertex carries this point as its texture position, and Submit knows fills by
        // it.
        solid_ = font_->SolidTexel();
    } else {
        // Without a font a single full texel stands in, and `solid_` keeps its default of (0.5,
        // 0.5), that texel's centre.
        const std::uint8_t solid = 0xFF;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &solid);
    }
    // There are no mipmaps, and GL's default minifying filter needs them: without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // The vertex array remembers the buffer bound at each glVertexAttribPointer call, so Submit
    // only refills that buffer and needn't describe the layout again. The three locations match
    // those in the vertex shader.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

// Deleting GL objects needs the context they were made in to be current still.
UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &atlas_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

// Adds two triangles. Empty, inverted or fully transparent rectangles add nothing, which is how an
// image filled to 0 vanishes.
void UiRenderer::AddRect(const UiLayout::Rect& rect, engine::Color color) {
    if (color.a <= 0.0f || rect.Width() <= 0.0f || rect.Height() <= 0.0f) return;
    const float u = solid_.x, v = solid_.y;
    const Vertex corners[4] = {{rect.x0, rect.y0, u, v, color.r, color.g, color.b, color.a},
                               {rect.x1, rect.y0, u, v, color.r, color.g, color.b, color.a},
                               {rect.x1, rect.y1, u, v, color.r, color.g, color.b, color.a},
                               {rect.x0, rect.y1, u, v, color.r, color.g, color.b, color.a}};
    vertices_.insert(vertices_.end(),
                     {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
    // An opaque rectangle reaching all four canvas edges becomes the cover. If 60 vertices came
    // before it, its own six end at 66 and Submit starts there, while its colour is left to the
    // clear. A later cover replaces an earlier one.
    const UiLayout::Rect& all = canvasRect_;
    if (color.a >= 1.0f && rect.x0 <= all.x0 && rect.y0 <= all.y0 && rect.x1 >= all.x1 &&
        rect.y1 >= all.y1) {
        coverEnd_ = vertices_.size();
        cover_ = color;
    }
}

// Fewer than three points make no area. Polygons never become the cover, whatever their size.
void UiRenderer::AddPolygon(const Polygon& polygon) {
    const engine::Color c = polygon.color;
    if (c.a <= 0.0f || polygon.points.size() < 3) return;
    const auto corner = [&](engine::Vector2 p) {
        return Vertex{p.x, p.y, solid_.x, solid_.y, c.r, c.g, c.b, c.a};
    };
    // A fan from the first point: five points give three triangles. It fills exactly the outline
    // when that is convex. Either winding works, since Submit turns culling off.
    for (std::size_t i = 1; i + 1 < polygon.points.size(); ++i)
        vertices_.insert(vertices_.end(), {corner(polygon.points[0]), corner(polygon.points[i]),
                                           corner(polygon.points[i + 1])});
}

void UiRenderer::AddText(const engine::TextLabel& label, const UiLayout::Rect& rect,
                         engine::Color color) {
    AddText(label.text, label.fontSize, label.align, color, rect);
}

void UiRenderer::AddText(std::string_view text, float size, engine::TextAlign align,
                         engine::Color c, const UiLayout::Rect& rect) {
    if (!font_ || c.a <= 0.0f || text.empty() || size <= 0.0f) return;
    // From here on `size` is the fitted one; line height, baseline and glyphs must all use it, or
    // the lines would drift out of the rectangle.
    size = font_->FitSize(text, size, rect.Width(), rect.Height());
    std::vector<std::string_view> lines;
    // Splits at each newline and keeps empty lines: "a\n\nb" gives three, the middle one taking up
    // height without quads. The views point into `text`, so no characters are copied.
    for (std::string_view rest = text;;) {
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    const float lineHeight = font_->LineHeight(size);
    const float centreY = rect.Centre().y;
    // The block of lines is centred on the rectangle's middle. y grows upward, so the first
    // baseline is raised by half the height of the further lines: three lines of height 20 lift it
    // by 20. The last term sets the middle between ascent and descent, not the baseline, at the
    // centre.
    const float firstBaseline = centreY + static_cast<float>(lines.size() - 1) * lineHeight * 0.5f -
                                (font_->Ascent(size) + font_->Descent(size)) * 0.5f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float width = 0.0f;
        // `width` is filled in by LayOut and read just below, so each line is aligned by its own
        // width.
        const std::vector<Font::Quad> quads = font_->LayOut(lines[i], size, width);
        float x = rect.x0;
        if (align == engine::TextAlign::Centre) x = rect.Centre().x - width * 0.5f;
        if (align == engine::TextAlign::Right) x = rect.x1 - width;
        const float y = firstBaseline - static_cast<float>(i) * lineHeight;
        for (const Font::Quad& q : quads) {
            // The lower corners take v1 and the upper ones v0: a glyph's v runs against the
            // canvas's upward y.
            const Vertex a{x + q.x0, y + q.y0, q.u0, q.v1, c.r, c.g, c.b, c.a};
            const Vertex b{x + q.x1, y + q.y0, q.u1, q.v1, c.r, c.g, c.b, c.a};
            const Vertex d{x + q.x1, y + q.y1, q.u1, q.v0, c.r, c.g, c.b, c.a};
            const Vertex e{x + q.x0, y + q.y1, q.u0, q.v0, c.r, c.g, c.b, c.a};
            vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
        }
    }
}

// The whole frame in one call. A caller using Prepare and Submit itself has to clear to Cover's
// colour between them, as done here, since Submit skips the cover.
void UiRenderer::Draw(const UiLayout& layout, const CanvasSpace& canvas,
                      const std::vector<const engine::ButtonWidget*>& pressed,
                      const std::vector<OverlayLayer::Panel>& overlay,
                      const std::vector<OverlayLayer::Panel>& under, const WidgetArt& art) {
    Prepare(layout, pressed, overlay, under, art);
    if (cover_) {
        glClearColor(cover_->r, cover_->g, cover_->b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    Submit(canvas);
}

std::optional<engine::Color> UiRenderer::Cover() const {
    return cover_;
}

// True only for covered frames: without a cover the world shows through, and equal canvas shapes
// would not mean equal pixels. The cover's colour needs no check of its own, as its vertices are
// among those compared. So are the hidden ones under it, and a change there counts as a
// difference.
bool UiRenderer::SameAsSubmitted(const CanvasSpace& canvas) const {
    if (!cover_ || submitted_.empty() || canvas.Width() != submittedWidth_ ||
        canvas.Height() != submittedHeight_ || submitted_.size() != vertices_.size())
        return false;
    // The sizes were found equal above, so this stays inside both arrays. Vertex is eight floats
    // without padding; values that are equal but differ in bits, such as 0 and -0, only cost a
    // redraw.
    return std::memcmp(submitted_.data(), vertices_.data(), vertices_.size() * sizeof(Vertex)) == 0;
}

void UiRenderer::Prepare(const UiLayout& layout,
                         const std::vector<const engine::ButtonWidget*>& pressed,
                         const std::vector<OverlayLayer::Panel>& overlay,
                         const std::vector<OverlayLayer::Panel>& under, const WidgetArt& art) {
    vertices_.clear();
    // Must be set before the first AddRect, which measures covers against it.
    canvasRect_ = layout.Canvas();
    coverEnd_ = 0;
    cover_.reset();
    for (const OverlayLayer::Panel& panel : under) {
        AddRect(panel.rect, panel.color);
        AddText(panel.text, panel.fontSize, engine::TextAlign::Centre, kOverlayText, panel.rect);
    }
    for (const UiLayout::Item& item : layout.Items()) {
        const engine::Widget& widget = *item.widget;
        // Art goes before any look at the widget's type and replaces its usual look entirely; an
        // empty list of shapes draws nothing.
        if (const auto drawn = art.find(&widget); drawn != art.end()) {
            for (const Polygon& polygon : drawn->second)
                AddPolygon(polygon);
        } else if (const auto* label = dynamic_cast<const engine::TextLabel*>(&widget)) {
            const engine::ButtonWidget* on = item.button;
            // A label on no button keeps its own colour and its full rectangle.
            if (!on) {
                AddText(*label, item.rect, label->color);
                continue;
            }
            // A caption keeps inside the button's border.
            const float b = ButtonLook::kBorderWidth;
            AddText(*label,
                    {item.rect.x0 + b, item.rect.y0 + b, item.rect.x1 - b, item.rect.y1 - b},
                    ButtonLook::Of(on->color, label->color, on->interactable, false).caption);
        } else if (const auto* image = dynamic_cast<const engine::ImageWidget*>(&widget)) {
            // Added before the panel's own fill, so it dims what came earlier and not the panel.
            // At alpha 0.6 white drops to 0.4, and under a second panel to 0.16. Being
            // translucent, it is never taken for a cover.
            if (image->modal) AddRect(layout.Canvas(), kModalBackdrop);
            UiLayout::Rect filled = item.rect;
            // Only the right edge moves: a fill amount of 0.25 on an image 200 wide leaves 50 from
            // the left.
            filled.x1 = filled.x0 + filled.Width() * image->FillAmount();
            AddRect(filled, image->color);
        } else if (const auto* button = dynamic_cast<const engine::ButtonWidget*>(&widget)) {
            const bool down = std::find(pressed.begin(), pressed.end(), button) != pressed.end();
            const ButtonLook look = ButtonLook::Of(button->color, {}, button->interactable, down);
            // The border is a full rectangle with the fill laid over it, so this order matters. A
            // button no larger than twice the border shows the border colour alone, as AddRect
            // drops the empty fill.
            AddRect(item.rect, look.border);
            const float b = ButtonLook::kBorderWidth;
            AddRect({item.rect.x0 + b, item.rect.y0 + b, item.rect.x1 - b, item.rect.y1 - b},
                    look.fill);
        } else {
            // A widget of no type handled above is a plain rectangle in its own colour.
            AddRect(item.rect, widget.color);
        }
    }
    // Last, so on top of everything. An opaque panel as large as the canvas becomes the cover and
    // hides all widgets under it.
    for (const OverlayLayer::Panel& panel : overlay) {
        AddRect(panel.rect, panel.color);
        AddText(panel.text, panel.fontSize, engine::TextAlign::Centre, kOverlayText, panel.rect);
    }
}

void UiRenderer::Submit(const CanvasSpace& canvas) {
    // Emptied for an uncovered frame, so that SameAsSubmitted can't match a frame the window no
    // longer shows.
    submitted_.clear();
    if (cover_) {
        // Kept before the early return below: a frame that is nothing but its cover has been shown
        // too, by the clear.
        submitted_ = vertices_;
        submittedWidth_ = canvas.Width();
        submittedHeight_ = canvas.Height();
    }
    // Equal sizes mean nothing lies above the cover. Without a cover `coverEnd_` is 0, and this
    // catches an empty canvas.
    if (vertices_.size() <= coverEnd_ || !program_.IsValid() || !solidProgram_.IsValid()) return;

    // Order alone decides what is on top, so depth testing goes off. This and culling are not
    // turned on again at the end; whoever draws in depth next has to enable them.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the frame's stays right: 0.5 over an opaque 1 gives 0.5 + 0.5 =
    // 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const engine::Vector2 size = canvas.Size();
    // Uniforms belong to a program, so the size is set in both. `program_` comes second and stays
    // in use, which `textured` below relies on.
    solidProgram_.Use();
    glUniform2f(solidCanvasSize_, size.x, size.y);
    program_.Use();
    glUniform2f(canvasSize_, size.x, size.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t count = vertices_.size() - coverEnd_;
    // Only what lies above the cover is uploaded, so the buffer's vertex 0 is the first one after
    // it and the draw calls count from there.
    const Vertex* const first = vertices_.data() + coverEnd_;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), first,
                 GL_STREAM_DRAW);
    // In widget order, a draw for each run of fills or of text.
    const auto plain = [&](std::size_t triangle) {
        // Exact float comparison works, because fills copy `solid_` unchanged. All three corners
        // are asked, so a glyph touching that point with one corner is still text.
        const Vertex* v = first + triangle * 3;
        return std::all_of(v, v + 3,
                           [&](const Vertex& c) { return c.u == solid_.x && c.v == solid_.y; });
    };
    bool textured = true; // the program in use
    for (std::size_t start = 0, triangles = count / 3; start < triangles;) {
        const bool fill = plain(start);
        std::size_t end = start + 1;
        // Runs can't be merged across one another without changing what lies on top. Four fill
        // triangles, six of text and two fills make three draws.
        while (end < triangles && plain(end) == fill)
            ++end;
        // Equal means the wrong program is in use: a fill while the text program is on, or text
        // while it is off. Runs alternate, so only the first may need no switch.
        if (fill == textured) {
            textured = !fill;
            (fill ? solidProgram_ : program_).Use();
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 3),
                     static_cast<GLsizei>((end - start) * 3));
        start = end;
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
}

} // namespace render
