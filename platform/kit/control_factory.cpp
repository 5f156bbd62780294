/*
 * Builds the kit control for one dialog resource item. makeFor picks a control class from the
 * item's window class name and its style bits. MakeControlForItem then copies the item's id,
 * styles and text into that control and marks it bare. Picture statics become a TBitmap filled
 * from a bitmap or icon resource named by the item's text. Any class not matched becomes a plain
 * TControl that keeps the item's class name.
 */
#include "platform/kit/control_factory.h"

#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/date_pick.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/scroll_bar.h"
#include "platform/kit/controls/tree_view.h"
#include "platform/kit/icon.h"
#include "platform/kit/image.h"

namespace kx::kit {
namespace {

// Class names are compared exactly as written, so a match depends on the case the resource gives
// them. The static and button types are values within a mask, not single bits, so they are masked
// once and compared whole.
std::shared_ptr<TControl> makeFor(const DialogItem& item) {
    unsigned staticType = item.nStyle & SS_TYPEMASK;
    unsigned buttonType = item.nStyle & BS_TYPEMASK;
    // Picture statics must be caught before the generic STATIC test below, which would otherwise
    // turn them into text.
    if (item.cClass == "STATIC" && (staticType == SS_BITMAP || staticType == SS_ICON)) {
        auto picture = std::make_shared<TBitmap>();
        if (staticType == SS_BITMAP) {
            picture->cResName = item.cText;
            picture->LoadImage();
        } else if (auto icon = TIcon::FromResource(ResourceName(std::string_view(item.cText)))) {
            picture->oImage = icon->oImage;
        }
        return picture;
    }
    if (item.cClass == "STATIC") return std::make_shared<TSay>();
    if (item.cClass == "BUTTON") {
        if (buttonType == BS_GROUPBOX) return std::make_shared<TGroup>();
        if (buttonType == BS_CHECKBOX || buttonType == BS_AUTOCHECKBOX || buttonType == BS_3STATE ||
            buttonType == BS_AUTO3STATE)
            return std::make_shared<TCheckBox>();
        if (buttonType == BS_RADIOBUTTON || buttonType == BS_AUTORADIOBUTTON)
            return std::make_shared<TRadio>();
        // Any other button type, push and default buttons included, becomes a plain button.
        return std::make_shared<TButton>();
    }
    if (item.cClass == "EDIT") {
        if (item.nStyle & ES_MULTILINE) return std::make_shared<TMultiGet>();
        return std::make_shared<TGet>();
    }
    if (item.cClass == "SCROLLBAR") return std::make_shared<TScrollBar>();
    if (item.cClass == "COMBOBOX") return std::make_shared<TComboBox>();
    if (item.cClass == "LISTBOX") return std::make_shared<TListBox>();
    if (item.cClass == "TMETER") return std::make_shared<TMeter>();
    if (item.cClass == "SYSTREEVIEW32") return std::make_shared<TTreeView>();
    if (item.cClass == "SYSDATETIMEPICK32") return std::make_shared<TDatePick>();
    // Unmatched classes keep their class name in cWinClass.
    auto bare = std::make_shared<TControl>();
    bare->cWinClass = item.cClass;
    return bare;
}

}  // namespace

std::shared_ptr<TControl> MakeControlForItem(const DialogItem& item) {
    auto control = makeFor(item);
    control->lBare = true;
    control->nId = item.nId;
    // WS_CHILD is added because every item lives inside its dialog.
    control->nStyle = item.nStyle | WS_CHILD;
    control->nExStyle = item.nExStyle;
    // A picture's text is its resource name, not a caption, so it is not copied into cCaption.
    if (!dynamic_cast<TBitmap*>(control.get())) control->cCaption = item.cText;
    // A control that is a TGet takes the system window colour as its background and starts with
    // the item's text in its buffer.
    if (dynamic_cast<TGet*>(control.get())) control->nClrPane = GetSysColor(COLOR_WINDOW);
    if (auto* get = dynamic_cast<TGet*>(control.get())) get->cBuffer = item.cText;
    return control;
}

}  // namespace kx::kit
