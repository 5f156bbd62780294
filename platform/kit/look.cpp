/*
 * Keeps one look provider for the whole process and answers the look questions from it. Each query
 * reads the provider's function fields at the moment of asking, so a provider installed later
 * changes the answers at once, and an empty field falls back to the defaults. The classic flag
 * comes first: when it is set, the list look and background come from the classic rules whatever
 * the house functions say.
 */
#include "platform/kit/look.h"

#include <utility>

namespace kx::kit {
namespace {

LookProvider& provider() {
    // A function-local static is created on first use, so callers during static initialisation
    // still find a valid provider.
    static LookProvider installed;
    return installed;
}

}  // namespace

LookProvider SetLookProvider(LookProvider newProvider) {
    // The old provider is returned, so a caller can put it back once finished.
    return std::exchange(provider(), std::move(newProvider));
}

bool LookIsClassic() {
    // An unset function counts as not classic, so with no provider the house look applies.
    return provider().lClassic && provider().lClassic();
}

ListLook ClassicListLook() {
    ListLook look;
    look.nLineStyle = kLineRaised;
    look.nClrLine = 0;
    look.nClrForeHead = GetSysColor(COLOR_BTNTEXT);
    look.nClrBackHead = GetSysColor(COLOR_BTNFACE);
    look.nClrText = GetSysColor(COLOR_BTNTEXT);
    look.nClrPane = GetSysColor(COLOR_BTNFACE);
    // Both row pairs share one text and one pane colour and lAlterClr is off, so rows do not
    // alternate, and nHLine 0 adds no extra height.
    look.nClrTRow1 = look.nClrTRow2 = look.nClrText;
    look.nClrPRow1 = look.nClrPRow2 = look.nClrPane;
    look.lAlterClr = false;
    look.nHLine = 0;
    look.nClrBackFocus = GetSysColor(COLOR_ACTIVECAPTION);
    look.nClrForeFocus = GetSysColor(COLOR_CAPTIONTEXT);
    return look;
}

ListLook CurrentListLook() {
    if (LookIsClassic()) return ClassicListLook();
    // Without a house function the defaults of ListLook apply.
    return provider().houseListLook ? provider().houseListLook() : ListLook{};
}

std::shared_ptr<Image> HouseBackground() {
    if (LookIsClassic() || !provider().background) return nullptr;
    return provider().background();
}

}  // namespace kx::kit
