/*
 * Implements the host hooks for tests with real kit objects: the constructor builds a main window
 * with a menu, a bar of three buttons and, when asked, a hidden favourites bar that mirrors those
 * buttons, then registers itself through SetHooks, and the destructor unregisters it. The hook
 * methods only hand out the built objects or record the colours given to ACTIVATECOLOR, so a test
 * reads aClicked and aActivated afterwards.
 */
#include "tests/support/fake_host.h"

#include "platform/kit/controls/bar.h"
#include "platform/kit/menu/menu_builder.h"
#include "platform/rt/object.h"

namespace kxtest {

using kx::rt::Value;
namespace kit = kx::kit;

namespace {

// The class is made on the first call and kept for the process, so every FakeHost instantiates the
// same class, whose two data start as false and 0.
const kx::rt::Class& colourClass() {
    static kx::rt::Class cls("TCOLORPRODUCTO");
    static bool made = false;
    if (!made) {
        made = true;
        cls.addData("lPorProducto", Value::logical(false));
        cls.addData("nColorBase", Value::integer(0));
    }
    return cls;
}

}  // namespace

FakeHost::FakeHost(bool lFavourites) : oColor(colourClass().instantiate()) {
    kit::MenuBuilder menu;
    menu.Begin();
    menu.Item("&Archivo");
    menu.Begin();
    menu.Item("&Salir");
    menu.End();
    menu.Item("Favoritos", {.nId = 99999});
    oWnd = std::make_shared<kx::host::MainWindow>();
    oWnd->New(0, 0, 400, 600, "Principal", menu.End());
    oOwnBar = std::make_shared<kit::TBar>();
    oOwnBar->New(oWnd.get());
    const char* messages[] = {"Nuevo registro (Alt+N)", "Borrar el registro", "Buscar (Alt+B)"};
    for (int n = 1; n <= 3; ++n) {
        auto button = std::make_shared<kit::TBtnBmp>();
        // Each action captures this and its own n, so clicking the second button appends 2 to
        // aClicked; FakeHost cannot be copied, which keeps this pointing at the live object.
        button->NewBar(*oOwnBar, {.bAction = [this, n] { aClicked.push_back(n); },
                                  .cMsg = messages[n - 1],
                                  .cToolTip = "Boton " + std::to_string(n),
                                  .cToolTipEx = "Ayuda " + std::to_string(n)});
        aOwnButtons.push_back(button);
    }
    oWnd->oBar = oOwnBar;
    if (lFavourites) {
        oFavorBar = std::make_shared<kx::host::FavouritesBar>();
        oFavorBar->New(oWnd.get());
        oFavorBar->Hide();
        // Two groups, but only the second (index 1) gets items: one per own button, linked by the
        // button's nId.
        oFavorBar->aItems.resize(2);
        for (const auto& button : aOwnButtons) {
            auto item = std::make_shared<kx::host::FavouriteItem>();
            item->nIdBtn = button->nId;
            oFavorBar->aItems[1].aItems.push_back(item);
        }
        oWnd->oFavorBar = oFavorBar;
        oWnd->oBar = oOwnBar;
    }
    oPanel = std::make_shared<kit::TWindow>();
    oSplit = std::make_shared<kit::TWindow>();
    // Registration comes after every member is set, so the hooks never hand out an empty pointer.
    kx::host::SetHooks(this);
}

FakeHost::~FakeHost() {
    kx::host::SetHooks(nullptr);
}

kit::TWindow* FakeHost::OWND() {
    return oWnd.get();
}

void FakeHost::ACTIVATECOLOR(std::int64_t nColor) {
    aActivated.push_back(nColor);
}

Value FakeHost::OCOLOR() {
    return oColor;
}

kit::TWindow* FakeHost::OPANELLEFT() {
    return oPanel.get();
}

kit::TWindow* FakeHost::OSPLIT() {
    return oSplit.get();
}

}  // namespace kxtest
