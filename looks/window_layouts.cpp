/*
 * Wraps the kit's constructors for MDI children, dialogs and browses so that each first reads the
 * stored layout, and saves that layout when a window is finished. The window constructors call
 * ReadWindowLayout with the title before any list is made. Each browse constructor then calls
 * ReadListLayout through nextList, which takes no title and so reads whatever entry comes next.
 * After a browse is built, takeListLook applies the look settings over it and keeps any stored
 * text colour. CONFBROWSE gathers the window's rectangle and state and each list's widths, font
 * and colour, hands them to SaveLayout, then clears the lists' aliases.
 */
#include "looks/window_layouts.h"

#include "foundation/hand_cursor.h"
#include "host/hooks.h"
#include "looks/layout_reading.h"
#include "looks/layout_saving.h"
#include "looks/look_settings.h"
#include "platform/kit/colour.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/messages.h"
#include "platform/kit/window_actions.h"
#include "ui/list_layout.h"
#include "ui/wbrowse_ex.h"

namespace kx::looks {
namespace {

// The stored font of the next list, when a face was stored: the caller's font and text colour give way to
// it.
std::optional<StoredListFont> nextList(std::vector<int>& aColSizes, std::shared_ptr<kit::TFont>& oFont,
                                       std::optional<kit::Colour>& nClrFore, bool lPitchAndFamily) {
    // aColSizes goes to ReadListLayout by reference, so any widths it writes reach the constructor
    // even when this function then returns nothing.
    std::optional<StoredListFont> stored = ReadListLayout(aColSizes);
    // An entry whose face is empty counts as no stored font. The caller's font and colour stay,
    // and takeListLook keeps the look's text colour.
    if (!stored || stored->font.cFaceName.empty()) return std::nullopt;
    // The caller's font is ended before oFont is pointed at the rebuilt one.
    if (oFont) oFont->End();
    kit::FontDesc desc = stored->font;
    // With lPitchAndFamily false (CONFBRWREDEFINE), the pitch and family byte is zeroed, so the
    // font is rebuilt from the other stored attributes.
    if (!lPitchAndFamily) desc.nPitchFamily = 0;
    oFont = kit::TFont::FromDesc(desc);
    // The stored colour replaces the caller's text colour even when one was passed.
    nClrFore = kit::Colour(stored->nColor);
    return stored;
}

// The list look over the colours the list was made with; a stored text colour is kept over the look's.
void takeListLook(kit::TWBrowse& list, const std::optional<StoredListFont>& stored) {
    list.nLineStyle = int(NLINESTYLE());
    // The pane colour is the system button face when LCOLORBRW() is true, otherwise the system
    // window colour.
    list.SetColor(0, kit::GetSysColor(LCOLORBRW() ? kit::COLOR_BTNFACE : kit::COLOR_WINDOW));
    // LoadLook runs after the base colours are set, so its settings win over them.
    list.LoadLook();
    // The stored text colour goes on last. It is paired with the pane colour that LoadLook left in
    // nClrPane, so only the text colour changes.
    if (stored) list.SetColor(kit::Colour(stored->nColor), list.nClrPane);
}

// The host main window's MDI client, which MDI children are placed in.
kit::TWindow* mdiClient() {
    kit::TWindow* main = host::hooks().OWND();
    // With no host main window there is no client, and callers get null.
    if (!main) return nullptr;
    if (auto* frame = dynamic_cast<kit::TMdiFrame*>(main)) return frame->oWndClient().get();
    // For a main window that is not an MDI frame, its oClient is used, or the window itself when
    // it has none.
    return main->oClient ? main->oClient.get() : main;
}

// The buttons of the window's first bar that has controls: its top bar, else a side bar of the class TBAR.
std::vector<kit::TWindow*> barButtons(kit::TWindow& oWnd) {
    std::vector<kit::TWindow*> buttons;
    kit::TWindow* bars[] = {oWnd.oBar.get(), oWnd.oLeft.get(), oWnd.oRight.get(), oWnd.oBottom.get()};
    for (kit::TWindow* bar : bars) {
        // The top bar qualifies whatever its class. Side and bottom bars count only when their
        // class is "TBAR". Bars with no controls are skipped.
        if (!bar || bar->aControls.empty() || (bar != oWnd.oBar.get() && bar->ClassName() != "TBAR"))
            continue;
        for (const std::shared_ptr<kit::TWindow>& control : bar->aControls)
            buttons.push_back(control.get());
        // Only the first qualifying bar contributes, even when later bars also have controls.
        break;
    }
    return buttons;
}

}  // namespace

std::shared_ptr<kit::TMdiChild> CONFMDICHILDNEW(
    int nTop, int nLeft, int nBottom, int nRight, const std::string& cTitle,
    std::optional<std::uint32_t> nStyle, std::shared_ptr<kit::TMenu> oMenu, kit::TWindow* oWnd,
    std::shared_ptr<kit::TIcon> oIcon, bool lVScroll, std::optional<kit::Colour> nClrFore,
    std::optional<kit::Colour> nClrBack, std::shared_ptr<kit::TCursor> oCursor,
    std::shared_ptr<kit::TBrush> oBrush, bool lPixel, bool lHScroll, int nHelpId, const std::string& cBorder,
    bool lSysMenu, bool lCaption, bool lMin, bool lMax) {
    kit::Rect coors{nTop, nLeft, nBottom, nRight};
    // ReadWindowLayout may overwrite coors with the stored rectangle, which is relative to the
    // host's MDI client.
    ReadWindowLayout(cTitle, coors, mdiClient());
    // Stored coordinates are pixels, whatever units the caller's are.
    if (coors != kit::Rect{nTop, nLeft, nBottom, nRight}) lPixel = true;
    auto child = std::make_shared<kit::TMdiChild>();
    // The icon is not given to New, so New builds the window without one.
    child->New(coors.top, coors.left, coors.bottom, coors.right, cTitle, nStyle, std::move(oMenu), oWnd,
               nullptr, lVScroll, nClrFore, nClrBack, std::move(oCursor), std::move(oBrush), lPixel, lHScroll,
               nHelpId, cBorder, lSysMenu, lCaption, lMin, lMax);
    // The icon is assigned after construction, and only when one was passed, so a null icon leaves
    // whatever New set.
    if (oIcon) child->oIcon = std::move(oIcon);
    return child;
}

void CONFACTIVMDICHILD(kit::TMdiChild& oWnd, std::string cShow, const kit::WindowActions& actions) {
    // Zoomed is tested after iconic. When both are true, "MAXIMIZED" overrides "ICONIZED".
    if (LastWindowIconic()) cShow = "ICONIZED";
    if (LastWindowZoomed()) cShow = "MAXIMIZED";
    // This applies only to a host window last stored minimised or maximised: it is first moved to
    // fill the MDI area.
    if ((LastWindowIconic() || LastWindowZoomed()) && LastWindowIsHostWindow())
        oWnd.Move(0, 0, ui::NMDIRIGHT(), ui::NMDIBOTTOM(), false);
    // The hand cursor is set only when a qualifying bar has buttons.
    if (const std::vector<kit::TWindow*> buttons = barButtons(oWnd); !buttons.empty())
        foundation::OCURSORHAND(buttons);
    oWnd.Activate(cShow, actions);
}

std::shared_ptr<kit::TDialog> CONFDLGNEW(int nTop, int nLeft, int nBottom, int nRight,
                                         const std::string& cTitle, std::optional<kit::ResourceName> cResName,
                                         int hResources, bool lVbx, std::optional<std::uint32_t> nStyle,
                                         std::optional<kit::Colour> nClrText,
                                         std::optional<kit::Colour> nClrBack,
                                         std::shared_ptr<kit::TBrush> oBrush, kit::TWindow* oWnd,
                                         bool lPixels, std::shared_ptr<kit::TIcon> oIco,
                                         std::shared_ptr<kit::TFont> oFont, int nHelpId, const rt::Value&) {
    kit::Rect stored{nTop, nLeft, nBottom, nRight};
    // The stored rectangle is read and then thrown away, so New gets the caller's coordinates. The
    // read is still made so that later list reads follow this window's entry.
    ReadWindowLayout(cTitle, stored);
    return kit::TDialog::New(nTop, nLeft, nBottom, nRight, cTitle, std::move(cResName), hResources, lVbx,
                             nStyle, nClrText, nClrBack, std::move(oBrush), oWnd, lPixels, std::move(oIco),
                             std::move(oFont), nHelpId);
}

std::shared_ptr<kit::TWBrowse> CONFBRWNEW(
    int nRow, int nCol, int nWidth, int nHeight, LineBlock bLine, std::vector<std::string> aHeaders,
    std::vector<int> aColSizes, kit::TWindow* oWnd, const std::string& cField, rt::Value uVal1,
    rt::Value uVal2, kit::Action bChange, kit::MouseAction bLDblClick, kit::MouseAction bRClick,
    std::shared_ptr<kit::TFont> oFont, std::shared_ptr<kit::TCursor> oCursor,
    std::optional<kit::Colour> nClrFore, std::optional<kit::Colour> nClrBack, const std::string& cMsg,
    bool lUpdate, std::optional<std::string> cAlias, bool lPixel, kit::Predicate bWhen, bool lDesign,
    kit::Predicate bValid, kit::MouseAction bLClick, const rt::Value&, bool lCounting) {
    // The read comes before construction so that the stored widths, font and colour reach New.
    // Pitch and family are kept here.
    const std::optional<StoredListFont> stored = nextList(aColSizes, oFont, nClrFore, true);
    // lCounting picks the TWBrowseEx subclass, which is returned through the base pointer.
    std::shared_ptr<kit::TWBrowse> list =
        lCounting ? std::make_shared<ui::TWBrowseEx>() : std::make_shared<kit::TWBrowse>();
    list->New(nRow, nCol, nWidth, nHeight, std::move(bLine), std::move(aHeaders), std::move(aColSizes), oWnd,
              cField, std::move(uVal1), std::move(uVal2), std::move(bChange), std::move(bLDblClick),
              std::move(bRClick), std::move(oFont), std::move(oCursor), nClrFore, nClrBack, cMsg, lUpdate,
              std::move(cAlias), lPixel, std::move(bWhen), lDesign, std::move(bValid), std::move(bLClick));
    // The look is applied after New, so it overrides the colours New set from nClrFore and
    // nClrBack.
    takeListLook(*list, stored);
    return list;
}

std::shared_ptr<kit::TWBrowse> CONFBRWREDEFINE(
    int nId, LineBlock bLine, kit::TWindow* oDlg, std::vector<std::string> aHeaders,
    std::vector<int> aColSizes, const std::string& cField, rt::Value uVal1, rt::Value uVal2,
    kit::Action bChange, kit::MouseAction bLDblClick, kit::MouseAction bRClick,
    std::shared_ptr<kit::TFont> oFont, std::shared_ptr<kit::TCursor> oCursor,
    std::optional<kit::Colour> nClrFore, std::optional<kit::Colour> nClrBack, const std::string& cMsg,
    bool lUpdate, std::optional<std::string> cAlias, kit::Predicate bWhen, kit::Predicate bValid,
    kit::MouseAction bLClick) {
    // The same read as CONFBRWNEW, except that the font loses its pitch and family.
    const std::optional<StoredListFont> stored = nextList(aColSizes, oFont, nClrFore, false);
    auto list = std::make_shared<kit::TWBrowse>();
    list->ReDefine(nId, std::move(bLine), oDlg, std::move(aHeaders), std::move(aColSizes), cField,
                   std::move(uVal1), std::move(uVal2), std::move(bChange), std::move(bLDblClick),
                   std::move(bRClick), std::move(oFont), std::move(oCursor), nClrFore, nClrBack, cMsg,
                   lUpdate, std::move(cAlias), std::move(bWhen), std::move(bValid), std::move(bLClick));
    takeListLook(*list, stored);
    return list;
}

void CONFBROWSE(kit::TWindow& oWnd, const std::vector<kit::TWBrowse*>& aLists) {
    // The minimised and maximised flags come from the style bits, and the rectangle is in screen
    // coordinates.
    WindowLayout window{oWnd.cCaption, kit::WindowRectOnScreen(oWnd), (oWnd.nStyle & kit::WS_MINIMIZE) != 0,
                        (oWnd.nStyle & kit::WS_MAXIMIZE) != 0};
    std::vector<ListLayout> lists;
    for (const kit::TWBrowse* list : aLists)
        lists.push_back({list->GetColSizes(), list->Font()->Desc(), list->nClrText});
    SaveLayout(window, lists);
    // The aliases are cleared only after SaveLayout, and only on the lists passed in.
    for (kit::TWBrowse* list : aLists)
        list->cAlias.clear();
}

}  // namespace kx::looks
