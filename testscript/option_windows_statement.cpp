// "D1": a statement's variable, start, end and step (a For), its condition (an If, a Do While) or the free
// statement itself.

#include "platform/kit/binding.h"
#include "platform/kit/controls/get.h"
#include "platform/rt/strings.h"
#include "testscript/option_windows.h"

namespace kx::testscript {
namespace {

using rt::Value;

// Field ids 101–105 have labels at 201–205, in the same order. kVarLabel + 3 is therefore the
// step's label.
constexpr int kVar = 101, kIni = 102, kFin = 103, kSteps = 104, kCondicion = 105;
constexpr int kVarLabel = 201, kCondicionLabel = 205;
constexpr int kAccept = 106, kClose1 = 107, kClose2 = 108;
// Each string is padded to its width before binding. A free statement gets 255 characters in the
// condition field.
constexpr std::size_t kVarWidth = 20, kBoundWidth = 30, kStatementWidth = 255;

void hide(kit::TDialog& oDlg, int nFrom, int nTo) {
    for (int nId = nFrom; nId <= nTo; ++nId)
        if (kit::TWindow* control = oDlg.ControlById(nId)) control->Hide();
}

}  // namespace

bool EditStatementOptions(TTPItem& oItem, kit::Point at) {
    // A free statement has no For parts or condition of its own. It uses the condition field for
    // the whole statement.
    const bool lFree = oItem.cType == "SENTENCIA";
    const bool lFor = oItem.cType == "FOR";
    Value cVar = Value::string(rt::padR(oItem.cVar, kVarWidth));
    Value cIni = Value::string(rt::padR(oItem.cIni, kBoundWidth));
    Value cFin = Value::string(rt::padR(oItem.cFin, kBoundWidth));
    Value cSteps = Value::string(rt::padR(oItem.cSteps, kBoundWidth));
    Value cCondicion = Value::string(rt::padR(oItem.cCondicion, lFree ? kStatementWidth : kBoundWidth));
    auto oDlg = kit::TDialog::New("D1");
    std::make_shared<kit::TGet>()->ReDefine(kVar, kit::SetGetBlock(cVar), oDlg.get());
    std::make_shared<kit::TGet>()->ReDefine(kIni, kit::SetGetBlock(cIni), oDlg.get());
    std::make_shared<kit::TGet>()->ReDefine(kFin, kit::SetGetBlock(cFin), oDlg.get());
    std::make_shared<kit::TGet>()->ReDefine(kSteps, kit::SetGetBlock(cSteps), oDlg.get());
    std::make_shared<kit::TGet>()->ReDefine(kCondicion, kit::SetGetBlock(cCondicion), oDlg.get());
    // The callback runs once the dialog exists. A For hides the condition and its label. Every
    // other kind hides fields 101–104 and labels 201–204, leaving only the condition.
    bool lAccepted = RunOptionsDialog(*oDlg, at, kAccept, {kClose1, kClose2}, nullptr, [&] {
        if (lFor) {
            hide(*oDlg, kCondicion, kCondicion);
            hide(*oDlg, kCondicionLabel, kCondicionLabel);
            return;
        }
        hide(*oDlg, kVar, kSteps);
        hide(*oDlg, kVarLabel, kVarLabel + 3);
        if (kit::TWindow* label = oDlg->ControlById(kCondicionLabel); label && lFree)
            label->SetText("Sentencia");
    });
    if (!lAccepted) return false;
    // All five values are written back, including the hidden ones, which return as the padded
    // copies of what the item held.
    oItem.cVar = cVar.string();
    oItem.cIni = cIni.string();
    oItem.cFin = cFin.string();
    oItem.cSteps = cSteps.string();
    oItem.cCondicion = cCondicion.string();
    return true;
}

}  // namespace kx::testscript
