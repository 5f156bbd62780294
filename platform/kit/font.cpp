/*
 * Realises a Windows logical font as a Pango description. The face name is mapped to a free
 * family, and the Windows height rule is turned into an em size in pixels. At that size the
 * constructor measures ascent, descent, internal leading and average widths through the shared
 * measuring context. TextExtent lays out CP1252 text, converted to UTF-8, with the same
 * description. The description is owned by the font and freed with it.
 */
#include "platform/kit/font.h"

#include <cctype>
#include <cmath>
#include <map>

#include "platform/kit/pango_context.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

// A negative height, so by the sign rule the default is an 11-pixel em.
constexpr int kDefaultHeight = -11;

std::string upperAscii(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Ascent and descent in pixels of a description at its current size.
std::pair<double, double> ascentDescent(const PangoFontDescription* desc) {
    PangoFontMetrics* m = pango_context_get_metrics(MeasureContext(), desc, nullptr);
    double ascent = pango_font_metrics_get_ascent(m) / double(PANGO_SCALE);
    double descent = pango_font_metrics_get_descent(m) / double(PANGO_SCALE);
    pango_font_metrics_unref(m);
    return {ascent, descent};
}

}  // namespace

std::string TFont::MappedFamily(const std::string& cFaceName) {
    static const std::map<std::string, std::string> kFaces = {
        {"ARIAL", "Liberation Sans"},
        {"MS SHELL DLG", "Liberation Sans"},
        {"MS SHELL DLG 2", "Liberation Sans"},
        {"MS SANS SERIF", "Liberation Sans"},
        {"MICROSOFT SANS SERIF", "Liberation Sans"},
        {"TAHOMA", "Liberation Sans"},
        {"SEGOE UI", "Liberation Sans"},
        {"VERDANA", "Liberation Sans"},
        {"SYSTEM", "Liberation Sans"},
        {"ARIAL NARROW", "Liberation Sans Narrow"},
        {"TIMES NEW ROMAN", "Liberation Serif"},
        {"COURIER NEW", "Liberation Mono"},
        {"COURIER", "Liberation Mono"},
    };
    // The lookup upper-cases ASCII only, so "arial" and "Arial" both find "ARIAL".
    auto found = kFaces.find(upperAscii(cFaceName));
    if (found != kFaces.end()) return found->second;
    // An empty name falls back to Liberation Sans. Any other unknown name is passed on converted
    // from CP1252 to UTF-8.
    return cFaceName.empty() ? "Liberation Sans" : rt::toUtf8(cFaceName);
}

std::shared_ptr<TFont> TFont::New(const std::string& cFaceName, int nWidth, int nHeight, bool lBold,
                                  bool lItalic, bool lUnderline, bool lStrikeOut) {
    FontDesc desc;
    desc.cFaceName = cFaceName;
    desc.nWidth = nWidth;
    desc.nHeight = nHeight;
    // Bold maps to weight 700 and regular to 400. Between them, FontDesc::lBold counts 600 and
    // above as bold.
    desc.nWeight = lBold ? 700 : 400;
    desc.lItalic = lItalic;
    desc.lUnderline = lUnderline;
    desc.lStrikeOut = lStrikeOut;
    return FromDesc(desc);
}

std::shared_ptr<TFont> TFont::FromDesc(const FontDesc& desc) {
    return std::make_shared<TFont>(desc);
}

TFont::TFont(const FontDesc& desc) : desc_(desc) {
    pango_ = pango_font_description_new();
    pango_font_description_set_family(pango_, MappedFamily(desc.cFaceName).c_str());
    pango_font_description_set_weight(pango_,
                                      static_cast<PangoWeight>(desc.nWeight > 0 ? desc.nWeight : 400));
    pango_font_description_set_style(pango_, desc.lItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Windows' sign rule: a negative height is the em, a positive one the cell (ascent + descent).
    int height = desc.nHeight == 0 ? kDefaultHeight : desc.nHeight;
    if (height < 0) {
        em_ = -height;
    } else {
        // A cell height is converted by measuring the face at a 100-pixel em and scaling. For
        // example, height 16 with an ascent plus descent of 115 at 100 px gives an em of
        // 16*100/115, about 13.9.
        pango_font_description_set_absolute_size(pango_, 100.0 * PANGO_SCALE);
        auto [a, d] = ascentDescent(pango_);
        em_ = height * 100.0 / (a + d);
    }
    pango_font_description_set_absolute_size(pango_, em_ * PANGO_SCALE);
    auto [ascent, descent] = ascentDescent(pango_);
    // Subtracting 0.01 before ceil keeps float noise from adding a pixel. 11.004 stays 11, while
    // 11.3 becomes 12.
    metrics_.tmAscent = static_cast<int>(std::ceil(ascent - 0.01));
    metrics_.tmDescent = static_cast<int>(std::ceil(descent - 0.01));
    metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
    // The leading is the cell minus the rounded em, never below 0.
    metrics_.tmInternalLeading = std::max(0, metrics_.tmHeight - static_cast<int>(std::lround(em_)));
    // This must follow the final set_absolute_size and tmHeight, because TextExtent uses both.
    int letters = TextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").cx;
    // Adding 26 rounds to the nearest value. 338 gives 364/52 = 7, and 330 gives 356/52 = 6.
    averageLetterWidth_ = (letters + 26) / 52;
    metrics_.tmAveCharWidth = TextExtent("x").cx;
}

TFont::~TFont() {
    pango_font_description_free(pango_);
}

Size TFont::TextExtent(const std::string& cp1252) const {
    // Empty text needs no layout and has width 0 but the full cell height.
    if (cp1252.empty()) return {0, metrics_.tmHeight};
    PangoLayout* layout = pango_layout_new(MeasureContext());
    pango_layout_set_font_description(layout, pango_);
    std::string utf8 = rt::toUtf8(cp1252);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    // Only the width is measured. The height is always the single-line cell height, whatever the
    // text holds.
    return {static_cast<int>(std::lround(logical.width / double(PANGO_SCALE))), metrics_.tmHeight};
}

std::string GETDEFAULTFONTNAME() {
    return "MS Shell Dlg";
}

int GETDEFAULTFONTHEIGHT() {
    return kDefaultHeight;
}

std::shared_ptr<TFont> DefaultGuiFont() {
    // Built once on first use and then shared by every caller.
    static std::shared_ptr<TFont> font = TFont::New(GETDEFAULTFONTNAME(), 0, GETDEFAULTFONTHEIGHT());
    return font;
}

}  // namespace kx::kit
