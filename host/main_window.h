#pragma once
// The host's main window as the library's look switch sees it: an MDI frame that may have a favourites bar
// (groups of items, the second of which takes over the actions of the window's own bar's buttons in the
// dark look), the bar it holds back while the favourites bar shows, and the colour of its menu bar.

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/actions.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/mdi/mdi_frame.h"

namespace kx::host {

struct FavouriteItem {
    int nIdBtn = 0;  // the id of the own bar's button it stands for
    kit::Action bAction{};
    std::string cToolTip{};
    std::string cToolTipEx{};
    std::string cFoot{};  // the text under the item
};

struct FavouriteGroup {
    std::vector<std::shared_ptr<FavouriteItem>> aItems{};
};

class FavouritesBar : public kit::TBar {
  public:
    std::vector<FavouriteGroup> aItems;  // the groups
};

class MainWindow : public kit::TMdiFrame {
  public:
    std::shared_ptr<FavouritesBar> oFavorBar;
    std::shared_ptr<kit::TBar> oBarSec;  // the window's own bar while the favourites bar shows
    kit::Colour nClrPaneMenuBar = 0;
};

}  // namespace kx::host
