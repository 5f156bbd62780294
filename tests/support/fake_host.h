#pragma once
// A host program for the tests of the library's look switch: its main window (an MDI frame with a menu bar,
// its own button bar of three buttons and a favourites bar whose second group stands for them), a left
// panel and a splitter, the product colour object, and the colours it was asked to activate.

#include <memory>
#include <vector>

#include "host/hooks.h"
#include "host/main_window.h"
#include "platform/kit/controls/btn_bmp.h"

namespace kxtest {

class FakeHost final : public kx::host::Hooks {
  public:
    // Without lFavourites the main window has no favourites bar.
    explicit FakeHost(bool lFavourites = true);
    ~FakeHost() override;
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    std::shared_ptr<kx::host::MainWindow> oWnd;
    std::shared_ptr<kx::kit::TBar> oOwnBar;
    std::vector<std::shared_ptr<kx::kit::TBtnBmp>> aOwnButtons;
    std::vector<int> aClicked;  // the own buttons' actions run (1, 2, 3)
    std::shared_ptr<kx::host::FavouritesBar> oFavorBar;
    std::shared_ptr<kx::kit::TWindow> oPanel;
    std::shared_ptr<kx::kit::TWindow> oSplit;
    kx::rt::Value oColor;  // lPorProducto, nColorBase
    std::vector<std::int64_t> aActivated;

    kx::kit::TWindow* OWND() override;
    void ACTIVATECOLOR(std::int64_t nColor) override;
    kx::rt::Value OCOLOR() override;
    kx::kit::TWindow* OPANELLEFT() override;
    kx::kit::TWindow* OSPLIT() override;
};

}  // namespace kxtest
