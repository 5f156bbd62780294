/*
 * Binds buttons to a list. BuildListBar makes a bar's buttons through the host and wires the
 * list's double click, right click and keys to them. BindDialogListButtons does the same with
 * picture buttons defined on a dialog. OnRow wraps an action so it runs only while the alias's
 * table stands on a row.
 */
#include "agenda/list_bar.h"

#include "host/hooks.h"
#include "platform/db/engine.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "ui/hot_keys.h"
#include "ui/popup_menu.h"

namespace kx::agenda {

kit::Action OnRow(kit::TWBrowse* oBrw, std::function<std::string()> cAlias,
                  std::function<void(kit::TWBrowse&)> action) {
    return [oBrw, cAlias = std::move(cAlias), action = std::move(action)] {
        // The alias is asked for on each press; no work area or end of file means the action does
        // nothing.
        db::WorkArea* area = db::workspace().area(cAlias());
        if (area && !area->eof()) action(*oBrw);
    };
}

void BuildListBar(kit::TBar& oBar, kit::TWBrowse& oList, const std::vector<ListButton>& aButtons, bool lFull,
                  const std::string& cKeys) {
    kit::TWindow* modify = nullptr;
    for (const ListButton& b : aButtons) {
        kit::TWindow* made = host::hooks().NEWBAR2010(
            {.cBitmap = b.cBitmap,
             .cToolTip = b.cToolTip,
             .bAction = b.bAction,
             .lGroup = b.lGroup,
             .oBar = &oBar,
             .bWhen = b.lDataChange ? kit::Predicate([lFull] { return lFull; }) : kit::Predicate(),
             .cCaption = b.cCaption,
             .cAction = b.cAction});
        // If several buttons are captioned "Modificar" the last wins; with none, the double click
        // does nothing.
        if (b.cCaption == "Modificar") modify = made;
    }
    oList.bLDblClick = [modify, lFull](int, int, unsigned) {
        if (lFull && modify) ui::ClickControl(*modify);
    };
    oList.bRClicked = [oBrw = &oList, bar = &oBar, cKeys](int nRow, int nCol, unsigned) {
        ui::POPUPMENU(nRow, nCol, oBrw, bar->aControls, cKeys, true);
    };
    oList.bKeyDown = [bar = &oBar, cKeys](unsigned nKey, unsigned) {
        ui::ACTKEYS(nKey, *bar, cKeys);
        // Returns true for every key, after ACTKEYS has had it.
        return true;
    };
}

ui::Controls BindDialogListButtons(kit::TDialog& oDlg, kit::TWBrowse& oList,
                                   const std::vector<DialogListButton>& aButtons, const std::string& cKeys,
                                   std::size_t nDoubleClick) {
    ui::Controls buttons;
    for (const DialogListButton& b : aButtons) {
        auto button = std::make_shared<kit::TBtnBmp>();
        button->ReDefine(b.nId, &oDlg,
                         {.cResName1 = b.cBitmap1,
                          .cResName2 = b.cBitmap2,
                          .bAction = b.bAction,
                          .cToolTip = b.cToolTip,
                          .cPrompt = b.cCaption});
        buttons.push_back(button);
    }
    // at() throws std::out_of_range when nDoubleClick is not below the number of buttons.
    oList.bLDblClick = [pressed = buttons.at(nDoubleClick)](int, int, unsigned) {
        ui::ClickControl(*pressed);
    };
    // The lambdas hold copies of buttons, whose shared pointers keep the buttons alive with the
    // list's handlers.
    oList.bKeyDown = [buttons, cKeys](unsigned nKey, unsigned) {
        ui::ACTKEYS(nKey, buttons, cKeys);
        return true;
    };
    oList.bRClicked = [oBrw = &oList, buttons, cKeys](int nRow, int nCol, unsigned) {
        ui::POPUPMENU(nRow, nCol, oBrw, buttons, cKeys, false);
    };
    return buttons;
}

}  // namespace kx::agenda
