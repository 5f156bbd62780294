/*
 * Finds the family Pango actually loads for a font and writes a warning to standard error when it
 * differs from the mapped family that was asked for.
 */
#include "platform/kit/print/font_substitution.h"

#include <iostream>
#include <map>

#include "platform/kit/font.h"
#include "platform/kit/pango_context.h"
#include "platform/rt/text.h"

namespace kx::print {

std::string NoteFontFace(const kit::TFont& oFont) {
    // Results are cached by mapped family, so each face is loaded and reported at most once per
    // process.
    static std::map<std::string, std::string> known;
    std::string wanted = kit::TFont::MappedFamily(oFont.cFaceName());
    auto found = known.find(wanted);
    if (found != known.end()) return found->second;
    std::string used = wanted;
    if (PangoFont* font = pango_font_map_load_font(kit::KitFontMap(), kit::MeasureContext(), oFont.Pango())) {
        PangoFontDescription* description = pango_font_describe(font);
        if (const char* family = pango_font_description_get_family(description)) used = family;
        pango_font_description_free(description);
        g_object_unref(font);
    }
    // The comparison ignores case, so a load that differs only in capitals is not reported.
    if (rt::upper(used) != rt::upper(wanted)) {
        std::cerr << "La fuente " << rt::toUtf8(oFont.cFaceName()) << " no está instalada; se usa " << used
                  << ".\n";
    }
    known.emplace(wanted, used);
    return used;
}

}  // namespace kx::print
