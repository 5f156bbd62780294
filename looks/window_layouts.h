#pragma once
// Windows and lists made through the stored layout, and the layout saved when the window closes. Each
// wrapper takes the kit constructor's arguments in their order and the additions named: the window entry is
// read when the window is made, then one list entry for each list in the order the lists are made.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/actions.h"
#include "platform/kit/colour.h"
#include "platform/kit/resource_script.h"
#include "platform/rt/value.h"

namespace kx::kit {
class TBrush;
class TCursor;
class TDialog;
class TFont;
class TIcon;
class TMdiChild;
class TMenu;
class TWBrowse;
class TWindow;
struct WindowActions;
}  // namespace kx::kit

namespace kx::looks {

using LineBlock = std::function<std::vector<rt::Value>()>;

// The kit's MDI child constructor (the four coordinates, the title, then its 17 other arguments, the 9th the
// icon). A window entry stored neither minimised nor maximised gives the coordinates (in pixels, in the host
// main window's client area), except for the host's two windows. The icon is set after the window is made.
std::shared_ptr<kit::TMdiChild> CONFMDICHILDNEW(
    int nTop, int nLeft, int nBottom, int nRight, const std::string& cTitle,
    std::optional<std::uint32_t> nStyle = std::nullopt, std::shared_ptr<kit::TMenu> oMenu = nullptr,
    kit::TWindow* oWnd = nullptr, std::shared_ptr<kit::TIcon> oIcon = nullptr, bool lVScroll = false,
    std::optional<kit::Colour> nClrFore = std::nullopt, std::optional<kit::Colour> nClrBack = std::nullopt,
    std::shared_ptr<kit::TCursor> oCursor = nullptr, std::shared_ptr<kit::TBrush> oBrush = nullptr,
    bool lPixel = true, bool lHScroll = false, int nHelpId = 0, const std::string& cBorder = "",
    bool lSysMenu = true, bool lCaption = true, bool lMin = true, bool lMax = true);

// The kit's activation of an MDI child (the show state and its 18 actions): the window read last stored
// minimised is shown "ICONIZED", maximised "MAXIMIZED" (maximised wins); one of the host's two windows so
// stored first takes the whole client area. The buttons of its bar get the hand cursor.
void CONFACTIVMDICHILD(kit::TMdiChild& oWnd, std::string cShow, const kit::WindowActions& actions);

// The kit's dialog constructor (17 arguments, the title 5th) and an 18th that is ignored. The window entry of
// the title is read (it prepares the list reads) but a dialog keeps the caller's geometry.
std::shared_ptr<kit::TDialog> CONFDLGNEW(
    int nTop, int nLeft, int nBottom, int nRight, const std::string& cTitle,
    std::optional<kit::ResourceName> cResName = std::nullopt, int hResources = 0, bool lVbx = false,
    std::optional<std::uint32_t> nStyle = std::nullopt, std::optional<kit::Colour> nClrText = std::nullopt,
    std::optional<kit::Colour> nClrBack = std::nullopt, std::shared_ptr<kit::TBrush> oBrush = nullptr,
    kit::TWindow* oWnd = nullptr, bool lPixels = false, std::shared_ptr<kit::TIcon> oIco = nullptr,
    std::shared_ptr<kit::TFont> oFont = nullptr, int nHelpId = 0, const rt::Value& uIgnored = {});

// The kit's browse constructor (26 arguments: widths 7th, font 15th, text colour 17th), a 27th that is
// ignored and lCounting (the counting browse). The next list entry gives the widths and, when a face was
// stored, the font and the text colour; then the list takes the list look.
std::shared_ptr<kit::TWBrowse> CONFBRWNEW(
    int nRow, int nCol, int nWidth, int nHeight, LineBlock bLine, std::vector<std::string> aHeaders,
    std::vector<int> aColSizes, kit::TWindow* oWnd, const std::string& cField = "", rt::Value uVal1 = {},
    rt::Value uVal2 = {}, kit::Action bChange = nullptr, kit::MouseAction bLDblClick = nullptr,
    kit::MouseAction bRClick = nullptr, std::shared_ptr<kit::TFont> oFont = nullptr,
    std::shared_ptr<kit::TCursor> oCursor = nullptr, std::optional<kit::Colour> nClrFore = std::nullopt,
    std::optional<kit::Colour> nClrBack = std::nullopt, const std::string& cMsg = "", bool lUpdate = false,
    std::optional<std::string> cAlias = {}, bool lPixel = true, kit::Predicate bWhen = nullptr,
    bool lDesign = false, kit::Predicate bValid = nullptr, kit::MouseAction bLClick = nullptr,
    const rt::Value& uIgnored = {}, bool lCounting = false);

// The kit's browse redefinition (21 arguments: widths 5th, font 12th, text colour 14th), as CONFBRWNEW; the
// font is rebuilt without the pitch and family.
std::shared_ptr<kit::TWBrowse> CONFBRWREDEFINE(
    int nId, LineBlock bLine, kit::TWindow* oDlg, std::vector<std::string> aHeaders = {},
    std::vector<int> aColSizes = {}, const std::string& cField = "", rt::Value uVal1 = {},
    rt::Value uVal2 = {}, kit::Action bChange = nullptr, kit::MouseAction bLDblClick = nullptr,
    kit::MouseAction bRClick = nullptr, std::shared_ptr<kit::TFont> oFont = nullptr,
    std::shared_ptr<kit::TCursor> oCursor = nullptr, std::optional<kit::Colour> nClrFore = std::nullopt,
    std::optional<kit::Colour> nClrBack = std::nullopt, const std::string& cMsg = "", bool lUpdate = false,
    std::optional<std::string> cAlias = {}, kit::Predicate bWhen = nullptr, kit::Predicate bValid = nullptr,
    kit::MouseAction bLClick = nullptr);

// The window's layout and its lists' saved (the window's caption, its rectangle on the screen and state; each
// list's widths, font and text colour), the hand cursor taken off its first bar's buttons, and every list's
// alias emptied so that the lists no longer touch their tables.
void CONFBROWSE(kit::TWindow& oWnd, const std::vector<kit::TWBrowse*>& aLists);

}  // namespace kx::looks
