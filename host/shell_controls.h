#pragma once
// What the default hooks make for the product shell's windows: a browser embedded in a window, the browser
// host bound to a dialog's control, a transparent label and a horizontal rule. Each is kept by the window
// it belongs to; the functions answer it (or its handle), nothing when the window or control is missing.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/kit/colour.h"

namespace kx::kit {
class TFont;
class TWindow;
}  // namespace kx::kit

namespace kx::host {

std::uint32_t EmbedBrowser(std::uint32_t hOwner, const std::string& cUrl, int nLeft, int nTop, int nWidth,
                           int nHeight, std::uint32_t nStyle);
kit::TWindow* BindBrowser(int nId, kit::TWindow* oDlg);
kit::TWindow* BindTransparentSay(int nId, kit::TWindow* oDlg, const std::string& cText,
                                 std::shared_ptr<kit::TFont> oFont, kit::Colour nClrText);
kit::TWindow* BindRule(int nId, kit::TWindow* oDlg, kit::Colour nColour);

}  // namespace kx::host
