/*
 * Connects the kit's look hook to the look settings. It answers the classic flag, a list look
 * built from the current settings on each call, and a background picture loaded once from the
 * resources.
 */
#include "looks/look_provider.h"

#include "looks/look_settings.h"
#include "platform/kit/image.h"
#include "platform/kit/look.h"
#include "platform/kit/resources.h"

namespace kx::looks {
namespace {

// Settings are held as 64-bit numbers, and the kit takes Colour values.
kit::Colour colour(std::int64_t n) {
    return kit::Colour(n);
}

// Rebuilt on every call, so a settings change shows in the next list that asks for the look.
kit::ListLook houseListLook() {
    kit::ListLook look;
    look.nLineStyle = int(NLINESTYLE());
    look.nClrLine = colour(NXCLRLINE());
    look.nClrForeHead = colour(NCLRFHDR());
    look.nClrBackHead = colour(NCLRBHDR());
    look.nClrText = colour(NCLRTEXT());
    look.nClrPane = colour(NCLRPANE());
    look.nClrTRow1 = colour(NCLRTROW1());
    look.nClrPRow1 = colour(NCLRPROW1());
    look.nClrTRow2 = colour(NCLRTROW2());
    look.nClrPRow2 = colour(NCLRPROW2());
    look.lAlterClr = LALTERCLR();
    look.nHLine = int(NHLINE());
    look.nClrBackFocus = colour(NCLRBACKFOCUS());
    look.nClrForeFocus = colour(NCLRFOREFOCUS());
    return look;
}

// Decoded once: dialogs ask for it at every paint.
std::shared_ptr<kit::Image> houseBackground() {
    // A function-local static, loaded on the first call and shared afterwards. A null result from
    // the load is kept as well.
    static const std::shared_ptr<kit::Image> picture =
        kit::LoadResourceImage("BITMAP", kit::ResourceName(kHouseBackground));
    return picture;
}

}  // namespace

void InstallLookProvider() {
    // Each hook reads the settings only when the kit calls it.
    kit::SetLookProvider({.lClassic = [] { return LCLASSIC(); },
                          .houseListLook = houseListLook,
                          .background = houseBackground});
}

}  // namespace kx::looks
