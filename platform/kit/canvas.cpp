/*
 * Implements Canvas over Cairo, with Pango for text. The canvas keeps a stack of State records in
 * step with Cairo's save stack: each Save pushes both and each Restore pops both. Font, colours,
 * pen, brush and current point therefore come back together with origin and clip. All text goes
 * through drawLine, which paints the opaque background, converts CP1252 to UTF-8, builds a Pango
 * layout with underline, strike-out and mnemonic marks, and sets the baseline from the font's
 * ascent. DrawText splits text into lines with LayOutText and places each line. Shapes use the
 * current pen and brush, and images are painted from their Cairo surfaces.
 */
#include "platform/kit/canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/kit/font.h"
#include "platform/kit/image.h"
#include "platform/kit/pango_context.h"
#include "platform/kit/text_layout.h"
#include "platform/rt/text.h"

namespace kx::kit {

// The settings of one save level: black text on an opaque white background, a one-pixel solid
// black pen and a white brush. An empty brush leaves shapes hollow.
struct Canvas::State {
    std::shared_ptr<TFont> font;
    Colour text = 0;
    Colour background = 0xFFFFFF;
    int bkMode = OPAQUE;
    int penStyle = PS_SOLID;
    int penWidth = 1;
    Colour pen = 0;
    std::optional<Colour> brush = 0xFFFFFF;
    Point current;
};

// This cairo_save is matched by the destructor's last cairo_restore, so the caller's context is
// left as it was found. From here on states_ always holds at least one entry.
Canvas::Canvas(cairo_t* cr) : cr_(cr) {
    cairo_save(cr_);
    State initial;
    initial.font = DefaultGuiFont();
    states_.push_back(initial);
}

Canvas::~Canvas() {
    // Saves left open are unwound first, so each cairo_save they pushed is matched before the
    // constructor's own save is undone.
    while (states_.size() > 1)
        Restore();
    cairo_restore(cr_);
    if (pango_) g_object_unref(pango_);
}

Canvas::State& Canvas::state() {
    return states_.back();
}
const Canvas::State& Canvas::state() const {
    return states_.back();
}

void Canvas::Save() {
    cairo_save(cr_);
    states_.push_back(state());
}

void Canvas::Restore() {
    // The bottom entry belongs to the constructor. A Restore with no matching Save is ignored,
    // because popping that entry would leave state() reading an empty vector.
    if (states_.size() <= 1) return;
    states_.pop_back();
    cairo_restore(cr_);
}

void Canvas::SetOrigin(int x, int y) {
    cairo_translate(cr_, x, y);
}

void Canvas::IntersectClip(const Rect& rect) {
    // Negative sizes are clamped to 0, so an inverted rectangle clips everything away.
    cairo_rectangle(cr_, rect.left, rect.top, std::max(0, rect.width()), std::max(0, rect.height()));
    cairo_clip(cr_);
}

std::shared_ptr<TFont> Canvas::SelectFont(std::shared_ptr<TFont> font) {
    auto old = state().font;
    // A null font falls back to the default GUI font rather than being stored, since drawLine and
    // GetTextExtent dereference it.
    state().font = font ? std::move(font) : DefaultGuiFont();
    return old;
}

const std::shared_ptr<TFont>& Canvas::Font() const {
    return state().font;
}

Colour Canvas::SetTextColor(Colour colour) {
    return std::exchange(state().text, colour);
}

Colour Canvas::SetBkColor(Colour colour) {
    return std::exchange(state().background, colour);
}

int Canvas::SetBkMode(int mode) {
    return std::exchange(state().bkMode, mode);
}

void Canvas::setSourceColour(Colour c) {
    // A Colour keeps red in its low byte. Each channel's 0..255 becomes Cairo's 0..1, so 0x0000FF
    // is pure red.
    cairo_set_source_rgb(cr_, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

void Canvas::drawLine(std::string_view text, int x, int y, int prefixAt) {
    const TFont& font = *state().font;
    // The background covers the extent of the whole line, measured from (x, y).
    if (state().bkMode == OPAQUE && !text.empty()) {
        Size extent = font.TextExtent(std::string(text));
        FillRect(Rect::fromSize(y, x, extent.cx, extent.cy), state().background);
    }
    if (text.empty()) return;
    if (textLog_) textLog_->emplace_back(text);
    // The Pango context is made at the first non-empty text and released in the destructor.
    if (!pango_) pango_ = NewDrawContext(cr_);
    PangoLayout* layout = pango_layout_new(pango_);
    pango_layout_set_font_description(layout, font.Pango());
    std::string utf8 = rt::toUtf8(text);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    PangoAttrList* attrs = pango_attr_list_new();
    if (font.lUnderline()) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.Desc().lStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    // prefixAt is an index into the CP1252 text, but Pango needs UTF-8 byte offsets, so the prefix
    // and the marked letter are converted separately. For "Café Open" with prefixAt 5, the prefix
    // is 6 UTF-8 bytes because é takes two, so the underline covers byte 6 up to byte 7.
    if (prefixAt >= 0) {
        auto start =
            static_cast<guint>(rt::toUtf8(text.substr(0, static_cast<std::size_t>(prefixAt))).size());
        PangoAttribute* mark = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        mark->start_index = start;
        mark->end_index =
            start + static_cast<guint>(rt::toUtf8(text.substr(static_cast<std::size_t>(prefixAt), 1)).size());
        pango_attr_list_insert(attrs, mark);
    }
    pango_layout_set_attributes(layout, attrs);
    // The layout keeps its own reference to the list, so this one can be dropped.
    pango_attr_list_unref(attrs);
    // Place the baseline where Windows puts it: tmAscent below the top.
    double baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    setSourceColour(state().text);
    // Pango draws the layout with its top at the current point. Moving up by Pango's baseline puts
    // the baseline at y + tmAscent: with an ascent of 13 and a baseline of 12.4, the layout starts
    // at y + 0.6.
    cairo_move_to(cr_, x, y + font.Metrics().tmAscent - baseline);
    pango_cairo_show_layout(cr_, layout);
    g_object_unref(layout);
}

void Canvas::TextOut(int x, int y, std::string_view text) {
    drawLine(text, x, y, -1);
}

Size Canvas::GetTextExtent(std::string_view text) const {
    return state().font->TextExtent(std::string(text));
}

int Canvas::DrawText(std::string_view text, Rect& rect, unsigned flags) {
    const TFont& font = *state().font;
    std::vector<TextLine> lines = LayOutText(text, font, rect.width(), flags);
    int lineHeight = font.Metrics().tmHeight;
    int height = lineHeight * static_cast<int>(lines.size());
    // Only measures. The rectangle becomes as wide as the widest line and as tall as lines ×
    // tmHeight, so three lines at 16 pixels make bottom top + 48.
    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines)
            widest = std::max(widest, line.width);
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }
    // The clip lives inside this Save, so it ends at the Restore below and does not reach later
    // drawing.
    Save();
    if (!(flags & DT_NOCLIP)) IntersectClip(rect);
    int y = rect.top;
    // Vertical placement applies only to single-line text; a rectangle 30 high with a 16-pixel
    // line starts the line at top + 7. Multi-line text always starts at the top.
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER) y = rect.top + (rect.height() - lineHeight) / 2;
        if (flags & DT_BOTTOM) y = rect.bottom - lineHeight;
    }
    for (const TextLine& line : lines) {
        int x = rect.left;
        if (flags & DT_CENTER) x = rect.left + (rect.width() - line.width) / 2;
        // When both DT_CENTER and DT_RIGHT are set, DT_RIGHT wins because it is tested last.
        if (flags & DT_RIGHT) x = rect.right - line.width;
        drawLine(line.text, x, y, line.prefixAt);
        y += lineHeight;
    }
    Restore();
    return height;
}

void Canvas::SetPen(int style, int width, Colour colour) {
    state().penStyle = style;
    state().penWidth = std::max(1, width);
    state().pen = colour;
}

void Canvas::SetBrush(std::optional<Colour> colour) {
    state().brush = colour;
}

void Canvas::MoveTo(int x, int y) {
    state().current = {x, y};
}

void Canvas::LineTo(int x, int y) {
    Point from = state().current;
    state().current = {x, y};
    // A null pen still moves the current point; it only draws nothing.
    if (state().penStyle == PS_NULL) return;
    cairo_save(cr_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr_, state().penWidth);
    if (state().penStyle == PS_DASH || state().penStyle == PS_DOT) {
        // One dash value makes the on and off lengths equal: 6 on and 6 off for dashes, 1 on and 1
        // off for dots.
        double dash = state().penStyle == PS_DASH ? 6 : 1;
        cairo_set_dash(cr_, &dash, 1, 0);
    }
    setSourceColour(state().pen);
    // Odd widths are shifted half a pixel so the stroke covers whole pixels: width 1 at x = 3
    // fills exactly the column from 3 to 4. Even widths already fall on pixel edges.
    double half = state().penWidth % 2 ? 0.5 : 0;
    cairo_move_to(cr_, from.x + half, from.y + half);
    cairo_line_to(cr_, x + half, y + half);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void Canvas::Rectangle(const Rect& rect) {
    // The outline here is always a one-pixel FrameRect in the pen colour; the pen's width and dash
    // do not apply.
    if (state().brush) FillRect(rect, *state().brush);
    if (state().penStyle != PS_NULL) FrameRect(rect, state().pen);
}

// Fills the current path with the brush, outlines it with the pen, then forgets it.
void Canvas::fillAndStrokePath() {
    if (state().brush) {
        setSourceColour(*state().brush);
        cairo_fill_preserve(cr_);
    }
    setSourceColour(state().pen);
    cairo_set_line_width(cr_, state().penWidth);
    if (state().penStyle != PS_NULL) cairo_stroke(cr_);
    cairo_new_path(cr_);
}

void Canvas::Ellipse(const Rect& rect) {
    cairo_save(cr_);
    // The unit circle is stretched into the ellipse. Restoring before fillAndStrokePath keeps the
    // path but drops the scale, so the stroke width is not stretched along with it.
    cairo_translate(cr_, rect.left + rect.width() / 2.0, rect.top + rect.height() / 2.0);
    cairo_scale(cr_, rect.width() / 2.0, rect.height() / 2.0);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
    fillAndStrokePath();
}

void Canvas::Polygon(const std::vector<Point>& points) {
    if (points.empty()) return;
    // Points are moved to pixel centres, as one-pixel lines are in LineTo.
    cairo_move_to(cr_, points[0].x + 0.5, points[0].y + 0.5);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr_, points[i].x + 0.5, points[i].y + 0.5);
    cairo_close_path(cr_);
    fillAndStrokePath();
}

void Canvas::FillRect(const Rect& rect, Colour colour) {
    if (rect.empty()) return;
    setSourceColour(colour);
    cairo_rectangle(cr_, rect.left, rect.top, rect.width(), rect.height());
    cairo_fill(cr_);
}

void Canvas::FrameRect(const Rect& rect, Colour colour) {
    if (rect.empty()) return;
    // Four one-pixel strips inside the rectangle. The top and bottom strips span the full width,
    // and the side strips overlap them at the corners.
    FillRect({rect.top, rect.left, rect.top + 1, rect.right}, colour);
    FillRect({rect.bottom - 1, rect.left, rect.bottom, rect.right}, colour);
    FillRect({rect.top, rect.left, rect.bottom, rect.left + 1}, colour);
    FillRect({rect.top, rect.right - 1, rect.bottom, rect.right}, colour);
}

void Canvas::Edge(const Rect& rect, Colour topLeft, Colour bottomRight) {
    if (rect.empty()) return;
    // The top and left strips stop one pixel short, so the top-right and bottom-left corner pixels
    // take the bottomRight colour.
    FillRect({rect.top, rect.left, rect.top + 1, rect.right - 1}, topLeft);
    FillRect({rect.top, rect.left, rect.bottom - 1, rect.left + 1}, topLeft);
    FillRect({rect.bottom - 1, rect.left, rect.bottom, rect.right}, bottomRight);
    FillRect({rect.top, rect.right - 1, rect.bottom, rect.right}, bottomRight);
}

void Canvas::InvertRect(const Rect& rect) {
    cairo_save(cr_);
    // DIFFERENCE with white turns each channel c into 1 − c, so inverting the same rectangle twice
    // restores it.
    cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_rectangle(cr_, rect.left, rect.top, rect.width(), rect.height());
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Canvas::DrawImage(const Image& image, const Rect& dest) {
    if (dest.empty() || image.Width() <= 0 || image.Height() <= 0) return;
    cairo_save(cr_);
    cairo_rectangle(cr_, dest.left, dest.top, dest.width(), dest.height());
    cairo_clip(cr_);
    cairo_translate(cr_, dest.left, dest.top);
    // A 16×16 image drawn into a 32×24 rectangle is scaled by 2 and 1.5. The clip set above keeps
    // filtered edge pixels inside dest.
    cairo_scale(cr_, dest.width() / double(image.Width()), dest.height() / double(image.Height()));
    cairo_set_source_surface(cr_, image.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::FillPattern(const Rect& rect, const Image& image) {
    if (rect.empty() || image.Width() <= 0 || image.Height() <= 0) return;
    cairo_save(cr_);
    cairo_rectangle(cr_, rect.left, rect.top, rect.width(), rect.height());
    cairo_clip(cr_);
    // The pattern is anchored at the current origin, so fills of separate rectangles line up.
    // TileImage anchors at dest's top-left instead.
    cairo_set_source_surface(cr_, image.Surface(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_REPEAT);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::DrawImage(const Image& image, int x, int y) {
    DrawImage(image, Rect::fromSize(y, x, image.Width(), image.Height()));
}

void Canvas::TileImage(const Image& image, const Rect& dest) {
    if (dest.empty() || image.Width() <= 0 || image.Height() <= 0) return;
    cairo_save(cr_);
    cairo_rectangle(cr_, dest.left, dest.top, dest.width(), dest.height());
    cairo_clip(cr_);
    cairo_set_source_surface(cr_, image.Surface(), dest.left, dest.top);
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_REPEAT);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

}  // namespace kx::kit
