#pragma once
// The look that each user's settings give the kit's windows, through a hook the settings subsystem installs.
// Lists load their list look when created and when asked; dialogs read the classic flag when created, labels
// and dialogs when painted. Without a provider the hook answers what the settings answer before any load:
// the house look (not classic) with the house list look and no background picture.

#include <functional>
#include <memory>

#include "platform/kit/colour.h"

namespace kx::kit {

class Image;

// List line styles: none, the classic raised cells, dotted and solid grid lines.
inline constexpr int kLineNone = 0;
inline constexpr int kLineRaised = 3;
inline constexpr int kLineDotted = 4;
inline constexpr int kLineSolid = 5;
// A dialog's background in the house look.
inline constexpr Colour kHouseDialogColour = 13292503;

struct ListLook {
    int nLineStyle = kLineSolid;
    Colour nClrLine = 0;
    Colour nClrForeHead = 0;
    Colour nClrBackHead = 13292503;
    Colour nClrText = 0;
    Colour nClrPane = 15396845;
    Colour nClrTRow1 = 0;
    Colour nClrPRow1 = 16777215;
    Colour nClrTRow2 = 0;
    Colour nClrPRow2 = 15396845;
    bool lAlterClr = true;
    int nHLine = 5;  // extra height of a row
    Colour nClrBackFocus = 8750724;
    Colour nClrForeFocus = 16777215;
    bool operator==(const ListLook&) const = default;
};

struct LookProvider {
    std::function<bool()> lClassic{};
    std::function<ListLook()> houseListLook{};
    std::function<std::shared_ptr<Image>()> background{};  // the house background picture, or nothing
};

// Installs the provider (an empty one: the defaults); returns the previous one.
LookProvider SetLookProvider(LookProvider provider);
bool LookIsClassic();
// The classic list look in the classic look (system colours, raised cells), the house list look otherwise.
ListLook CurrentListLook();
ListLook ClassicListLook();
// The picture behind dialogs in the house look; nothing in the classic look or without one.
std::shared_ptr<Image> HouseBackground();

}  // namespace kx::kit
