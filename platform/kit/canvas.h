#pragma once
// A GDI-like device context over a Cairo context: text with the current font and colours, word-wrapped text
// with the DT_* flags, lines with the current pen, rectangles and polygons, fills, images with stretching and
// transparency, icons, clipping and a saved-state stack. Texts are CP1252; they become UTF-8 only here, when
// drawn. Coordinates are pixels from the current origin.

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/colour.h"
#include "platform/kit/geometry.h"

typedef struct _PangoContext PangoContext;

namespace kx::kit {

class TFont;
class Image;

// DrawText flags.
inline constexpr unsigned DT_TOP = 0x0;
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_BOTTOM = 0x8;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_EXPANDTABS = 0x40;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_CALCRECT = 0x400;
inline constexpr unsigned DT_NOPREFIX = 0x800;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_NULL = 5;

class Canvas {
  public:
    // Draws through `cr` (not owned); the state is saved now and restored when the canvas ends.
    explicit Canvas(cairo_t* cr);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cairo() const { return cr_; }
    // Every text drawn from now on is appended to `log` (for recordings); nullptr stops.
    void LogTextsTo(std::vector<std::string>* log) { textLog_ = log; }

    // State (SaveDC / RestoreDC): origin, clip, font, colours, pen.
    void Save();
    void Restore();
    void SetOrigin(int x, int y);  // moves the origin by (x, y)
    void IntersectClip(const Rect& rect);

    // Text.
    std::shared_ptr<TFont> SelectFont(std::shared_ptr<TFont> font);  // returns the previous font
    const std::shared_ptr<TFont>& Font() const;
    Colour SetTextColor(Colour colour);
    Colour SetBkColor(Colour colour);
    int SetBkMode(int mode);
    void TextOut(int x, int y, std::string_view text);
    Size GetTextExtent(std::string_view text) const;
    // Windows' DrawText: returns the height of the text; with DT_CALCRECT draws nothing and sets the
    // rectangle's right and bottom to what the text needs.
    int DrawText(std::string_view text, Rect& rect, unsigned flags);

    // Lines and shapes. The pen draws outlines, the brush colour fills.
    void SetPen(int style, int width, Colour colour);
    void SetBrush(std::optional<Colour> colour);  // nothing: hollow
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(const Rect& rect);
    void Ellipse(const Rect& rect);
    void Polygon(const std::vector<Point>& points);
    void FillRect(const Rect& rect, Colour colour);
    // Fills the rectangle with the picture repeated from the origin, as a pattern brush does.
    void FillPattern(const Rect& rect, const Image& image);
    void FrameRect(const Rect& rect, Colour colour);
    // The classic 3-D edge: two one-pixel lines, `topLeft` above and left, `bottomRight` below and right.
    void Edge(const Rect& rect, Colour topLeft, Colour bottomRight);
    void InvertRect(const Rect& rect);

    // Images, stretched to `dest`; its own transparency (alpha) is kept.
    void DrawImage(const Image& image, const Rect& dest);
    void DrawImage(const Image& image, int x, int y);
    // The image repeated over `dest` from its top left, as a pattern brush fills.
    void TileImage(const Image& image, const Rect& dest);

  private:
    struct State;
    cairo_t* cr_;
    std::vector<State> states_;
    std::vector<std::string>* textLog_ = nullptr;
    PangoContext* pango_ = nullptr;  // made at the first text drawn
    State& state();
    const State& state() const;
    void setSourceColour(Colour colour);
    void fillAndStrokePath();
    void drawLine(std::string_view text, int x, int y, int prefixAt);
};

}  // namespace kx::kit
