#pragma once
// TFont: a logical font with its realised metrics. Windows face names map to metric-compatible free fonts:
// "Arial" (and the dialog faces "MS Shell Dlg", "MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Segoe
// UI", "Verdana", "System") -> Liberation Sans, "Arial Narrow" -> Liberation Sans Narrow, "Times New Roman"
// -> Liberation Serif, "Courier New" and "Courier" -> Liberation Mono. Other names go to fontconfig as they
// are. Heights follow Windows' sign rule (FontDesc::nHeight).

#include <memory>
#include <string>

#include "platform/kit/font_desc.h"
#include "platform/kit/geometry.h"

typedef struct _PangoFontDescription PangoFontDescription;

namespace kx::kit {

struct TextMetrics {
    int tmHeight = 0;  // ascent + descent
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmAveCharWidth = 0;
};

class TFont {
  public:
    // New(cFaceName, nWidth, nHeight, lBold, lItalic, lUnderline, ...)
    static std::shared_ptr<TFont> New(const std::string& cFaceName, int nWidth, int nHeight,
                                      bool lBold = false, bool lItalic = false, bool lUnderline = false,
                                      bool lStrikeOut = false);
    static std::shared_ptr<TFont> FromDesc(const FontDesc& desc);
    explicit TFont(const FontDesc& desc);
    ~TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    const FontDesc& Desc() const { return desc_; }
    const std::string& cFaceName() const { return desc_.cFaceName; }
    int nHeight() const { return desc_.nHeight; }
    int nWidth() const { return desc_.nWidth; }
    bool lBold() const { return desc_.lBold(); }
    bool lItalic() const { return desc_.lItalic; }
    bool lUnderline() const { return desc_.lUnderline; }
    void End() {}

    const TextMetrics& Metrics() const { return metrics_; }
    // The em size in pixels that the height rule gives.
    double EmPixels() const { return em_; }
    // Average width of the 52 Latin letters, rounded: the horizontal dialog base unit of this font.
    int AverageLetterWidth() const { return averageLetterWidth_; }
    Size TextExtent(const std::string& cp1252) const;
    const PangoFontDescription* Pango() const { return pango_; }
    // The free family a Windows face name maps to.
    static std::string MappedFamily(const std::string& cFaceName);

  private:
    FontDesc desc_;
    PangoFontDescription* pango_ = nullptr;
    double em_ = 0;
    TextMetrics metrics_;
    int averageLetterWidth_ = 0;
};

// The system's default GUI font ("MS Shell Dlg", -11 pixels).
std::string GETDEFAULTFONTNAME();
int GETDEFAULTFONTHEIGHT();
std::shared_ptr<TFont> DefaultGuiFont();

}  // namespace kx::kit
