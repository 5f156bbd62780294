/*
 * Switches the host's main window between the dark and light looks. SetBlackLook leaves full
 * screen, records the new state, resets the menu metrics, then calls darkLook or lightLook,
 * redraws the menu bar and stores the choice in the user's Usuarios row. darkLook puts the
 * favourites bar in place of the window's own bar, keeping the own bar in oBarSec and lending it
 * its actions. lightLook puts oBarSec back when it is set. Both hide or show the left panel and
 * splitter and resize the main window.
 */
#include "ui/look_switch.h"

#include "foundation/late_calls.h"
#include "foundation/settings.h"
#include "host/hooks.h"
#include "host/main_window.h"
#include "platform/db/engine.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/remote_messages.h"
#include "platform/kit/window_actions.h"
#include "platform/kit/window_publication.h"
#include "platform/rt/object.h"
#include "tables/locks.h"
#include "tables/table_open.h"
#include "ui/dark_look.h"
#include "ui/menu_bar_colour.h"

namespace kx::ui {
namespace {

constexpr kit::Colour kDark = 0x353535;
constexpr kit::Colour kLight = 0xFFFFFF;
constexpr kit::Colour kProductBase = 0x698400;
constexpr int kDarkMenuHeight = 32;
// The id of the menu item that the light look removes from the window's menu.
constexpr int kHostMenuItem = 99999;

// The favourites bar's second group takes the own bar's buttons' actions, tooltips and "Alt" messages.
void lendActions(kit::TBar& oOwnBar, host::FavouriteGroup& oGroup) {
    // Each control of the own bar is matched with the first favourites item of the same button id;
    // the break skips later items with that id.
    for (const auto& control : oOwnBar.aControls) {
        for (const auto& item : oGroup.aItems) {
            if (item->nIdBtn != control->nId) continue;
            // The action and extended tooltip come only from bitmap buttons, while every matched
            // control gives its plain tooltip.
            if (auto* button = dynamic_cast<kit::TBtnBmp*>(control.get())) {
                item->bAction = button->bAction;
                item->cToolTipEx = button->cToolTipEx;
            }
            item->cToolTip = control->cToolTip;
            if (control->cMsg.find("Alt") != std::string::npos) item->cFoot = control->cMsg;
            break;
        }
    }
}

void showPanels(bool lShow) {
    for (kit::TWindow* panel : {host::hooks().OPANELLEFT(), host::hooks().OSPLIT()})
        if (panel) lShow ? panel->Show() : panel->Hide();
}

void resizeMainWindow() {
    if (kit::TWindow* main = host::hooks().OWND()) main->Resize();
}

void darkLook(kit::TWindow& oWnd) {
    host::hooks().ACTIVATECOLOR(kDark);
    if (oWnd.oMenu) {
        oWnd.oMenu->SetHeightMenuBar(kDarkMenuHeight);
        SETCOLORMENUBAR(oWnd.hWnd, oWnd.oMenu->hMenu, kDark, false);
        oWnd.oMenu->nClrPane = kDark;
        oWnd.oMenu->nClrText = 0xFFFFFF;
    }
    // A host without a favourites bar, or without its second group, keeps its own bar.
    auto* main = dynamic_cast<host::MainWindow*>(&oWnd);
    auto favourites = main ? main->oFavorBar : nullptr;
    // A window whose bar already is the favourites bar is not swapped again, so oBarSec keeps the
    // own bar on a forced second dark switch.
    if (oWnd.oBar && favourites && favourites->aItems.size() >= 2 && oWnd.oBar != favourites) {
        oWnd.oBar->Hide();
        main->oBarSec = oWnd.oBar;
        oWnd.oBar = favourites;
        // The second group is aItems[1], which is why at least two groups are required.
        lendActions(*main->oBarSec, favourites->aItems[1]);
        favourites->GetCoors();
        favourites->Show();
    }
    showPanels(false);
    resizeMainWindow();
}

void lightLook(kit::TWindow& oWnd) {
    rt::Value colour = host::hooks().OCOLOR();
    if (colour.isObject()) {
        // A host colour that is an object is set to use the product colour with kProductBase as
        // its base.
        rt::send(colour, "_LPORPRODUCTO", {rt::Value::logical(true)});
        rt::send(colour, "_NCOLORBASE", {rt::Value::integer(kProductBase)});
    }
    if (auto* frame = dynamic_cast<kit::TMdiFrame*>(host::hooks().OWND()); frame && frame->oWndClient()) {
        // The loop walks a copy of the child list, so ending a child cannot disturb it. Only the
        // first cover-flow child is closed.
        for (const auto& child : std::vector(frame->oWndClient()->aWnd))
            if (child->oClient && child->oClient->ClassName() == "TCOVERFLOW") {
                child->End();
                break;
            }
    }
    if (oWnd.oMenu) {
        oWnd.oMenu->DelMenuItem(kHostMenuItem);
        SETCOLORMENUBAR(oWnd.hWnd, oWnd.oMenu->hMenu, kLight, false);
        oWnd.oMenu->nClrPane = kLight;
        oWnd.oMenu->nClrText = 0;
    }
    // When oBarSec was never filled, the current bar stays.
    if (auto* main = dynamic_cast<host::MainWindow*>(&oWnd); main && main->oBarSec) {
        if (oWnd.oBar) oWnd.oBar->Hide();
        oWnd.oBar = main->oBarSec;
        oWnd.oBar->Show();
    }
    showPanels(true);
    resizeMainWindow();
}

// The choice goes into the user's row of Usuarios when the table has the field.
void storeChoice(bool lOn) {
    tables::NetUseOptions options;
    options.nSeconds = 3;
    options.cAlias = "_Usuarios";
    // When Usuarios cannot be opened under the alias _Usuarios, the choice is not stored.
    if (!tables::LNETUSE(foundation::CPATHSTART() + "Usuarios", options)) return;
    db::setOrder(rt::Value::integer(1));
    // Without the users' library there is no user, and so no row.
    rt::Value code = foundation::callIfRegistered("CCODUSUARIO", {});
    // The row is written only when the user code is a string, its row is found and the record lock
    // is taken.
    if (code.isString() && db::seek(code) && tables::LNETRECLOCK()) {
        // fieldPos answers 0 when the field is missing, so a table without LOOK2010 is not
        // written, but its locks are still released.
        if (std::size_t field = db::fieldPos("LOOK2010")) db::fieldPut(field, rt::Value::logical(lOn));
        if (db::WorkArea* area = db::workspace().currentArea()) area->unlockAll();
    }
    // The table is closed whether or not the row was found.
    db::workspace().closeCurrent();
}

}  // namespace

rt::Value SetBlackLook(kit::TWindow& oWnd, bool lOn, bool lForce) {
    // Asking for the current look returns 0 with nothing changed, unless lForce.
    if (LBLACKLOOK() == lOn && !lForce) return rt::Value::integer(0);
    // Only a full-screen frame whose class is exactly TMDIFRAME has FullScreen called on it first.
    if (auto* frame = dynamic_cast<kit::TMdiFrame*>(&oWnd);
        frame && frame->lFullScreen && frame->ClassName() == "TMDIFRAME")
        frame->FullScreen();
    setBlackLookFlag(lOn);
    if (oWnd.oMenu) RESETMENUMETRICS(oWnd.oMenu->hMenu);
    if (lOn)
        darkLook(oWnd);
    else
        lightLook(oWnd);
    if (oWnd.oMenu) oWnd.oMenu->DrawMenuBar();
    storeChoice(lOn);
    return rt::Value::logical(lOn);
}

int SetMenuBarInfo(kit::TWindow& oWnd, kit::Colour nColor, std::optional<int> nHeight) {
    if (!oWnd.oMenu) return 0;
    // A host MainWindow also keeps the colour in nClrPaneMenuBar.
    if (auto* main = dynamic_cast<host::MainWindow*>(&oWnd)) main->nClrPaneMenuBar = nColor;
    SETCOLORMENUBAR(oWnd.hWnd, oWnd.oMenu->hMenu, nColor, false);
    if (nHeight) oWnd.oMenu->SetHeightMenuBar(*nHeight);
    return 0;
}

// While a window is being activated, the look is left alone. Otherwise, through SetBlackLook,
// asking for the current look changes nothing.
int _SETLOOK(std::int64_t n) {
    if (!kit::IsActivating())
        if (kit::TWindow* main = host::hooks().OWND()) SetBlackLook(*main, n == 2);
    // The window is found by title alone and hidden whether or not the look changed.
    if (kit::Handle extended = kit::FindWindow(std::nullopt, std::string("INFORMACIONEXTENDIDA")))
        kit::ShowWindow(extended, 0);
    return 0;
}

}  // namespace kx::ui
