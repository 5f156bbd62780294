/*
 * Builds an underlined copy of a font by copying its description, setting the underline flag and
 * making a new font from that description.
 */
#include "users/underline_font.h"

#include "foundation/dialog_font.h"
#include "platform/kit/font.h"

namespace kx::users {

std::shared_ptr<kit::TFont> OCREATEFONTUNDERLINE(const std::shared_ptr<kit::TFont>& oFont) {
    // Without oFont, a dialog font is created only to read its description.
    kit::FontDesc desc =
        oFont ? oFont->Desc()
              : kit::TFont::New(foundation::CFONTNAME(), foundation::NFONTVSIZE(), foundation::NFONTHSIZE())
                    ->Desc();
    desc.lUnderline = true;
    return kit::TFont::FromDesc(desc);
}

}  // namespace kx::users
