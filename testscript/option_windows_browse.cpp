// "D11": a browse's start and end flags, its record number and the keys the script presses in it.

#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/list_box.h"
#include "testscript/edit_option.h"
#include "testscript/option_windows.h"
#include "testscript/series_dialogs.h"

namespace kx::testscript {
namespace {

using rt::Value;

// Control ids in dialog "D11". Each ReDefine below binds one of them to a control of that dialog,
// so an id must match the dialog's own control.
constexpr int kIni = 101, kFin = 102, kRec = 103, kKeys = 104, kAdd = 105, kRemove = 106, kChosen = 107;
constexpr int kAccept = 108, kClose1 = 109, kClose2 = 110, kUp = 111, kDown = 112;

// These key names fill the left list. Add copies the selected name's text, so the item's key list
// ends up holding these texts as they are.
const std::vector<std::string> kKeyNames = {"Enter",  "Abajo",       "Derecha",  "Arriba", "Izquierda",
                                            "Escape", "Ctrl+Inicio", "Ctrl+Fin", "Pg Up",  "Pg Down"};

}  // namespace

bool EditBrowseOptions(TTPItem& oItem, kit::Point at) {
    // The controls edit these copies, not the item. The item changes only after an accept, so
    // closing the window leaves it as it was.
    Value lIni = Value::logical(oItem.lIni), lFin = Value::logical(oItem.lFin);
    Value nRec = Value::integer(oItem.nRec);
    auto oDlg = kit::TDialog::New("D11");
    std::make_shared<kit::TCheckBox>()->ReDefine(kIni, kit::SetGetBlock(lIni), oDlg.get());
    std::make_shared<kit::TCheckBox>()->ReDefine(kFin, kit::SetGetBlock(lFin), oDlg.get());
    std::make_shared<kit::TGet>()->ReDefine(kRec, kit::SetGetBlock(nRec), oDlg.get(), 0, "9999999999");
    auto keys = std::make_shared<kit::TListBox>();
    keys->ReDefine(kKeys, Value(), kKeyNames, oDlg.get());
    auto chosen = std::make_shared<kit::TListBox>();
    // The chosen list starts with the keys the item already has, in their stored order.
    chosen->ReDefine(kChosen, Value(), oItem.aTeclas, oDlg.get());
    auto button = [&oDlg](int nId, kit::Action bAction) {
        std::make_shared<kit::TButton>()->ReDefine(nId, std::move(bAction), oDlg.get());
    };
    button(kAdd, [keys, chosen] {
        // A position of 0 is taken as no line selected, so nothing is added.
        if (keys->GetPos() > 0) chosen->Add(keys->GetSelText());
    });
    button(kRemove, [chosen] {
        if (chosen->GetPos() > 0) chosen->Del();
    });
    button(kUp, [chosen] { MoveSelected(*chosen, -1); });
    button(kDown, [chosen] { MoveSelected(*chosen, 1); });
    // The init callback selects the first key name. Add then has a selection without a click
    // first.
    if (!RunOptionsDialog(*oDlg, at, kAccept, {kClose1, kClose2}, nullptr, [keys] { keys->Select(1); }))
        return false;
    // The chosen list's lines go back into the item through GETSERIE, in the order the up and down
    // buttons left them.
    GETSERIE(oItem, ListItems(*chosen));
    oItem.lIni = lIni.asLogical();
    oItem.lFin = lFin.asLogical();
    oItem.nRec = static_cast<int>(nRec.asInteger());
    return true;
}

}  // namespace kx::testscript
