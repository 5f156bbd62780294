/*
 * Drives a search dialog over a users alias. UDBLUSER builds the dialog around one LocateState
 * that every callback captures by reference. The edit's bChange hands each key to LKEYPUSHUSER,
 * and the two radio buttons set nOrder and call CHGGET. nOrder is also the work area's index
 * order, 1 by code and 2 by name, so switching the radio reorders the list. Each key performs an
 * incremental seek and the list is refreshed onto the row found.
 */
#include "users/user_locate.h"

#include <memory>

#include "looks/dialog_parts.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/records.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kLabel = 99, kEdit = 100, kByCode = 102, kByName = 103, kExit = 105;
constexpr std::size_t kEditLength = 30;

std::size_t widthOf(int nOrder) {
    // Width of the edit's text: 2 characters for a code and 25 for a name, matching the pictures
    // set at the first key.
    return nOrder == 1 ? 2 : 25;
}

std::string labelOf(int nOrder) {
    return nOrder == 1 ? "Código"_cp : "Nombre";
}

void showOrder(LocateState& s) {
    if (s.oLabel) s.oLabel->SetText(labelOf(s.nOrder));
    if (s.style.lLoginVariant && s.oDlg)
        s.oDlg->SetText("Búsqueda de usuario por "_cp + (s.nOrder == 1 ? "código "_cp : "nombre"));
}

db::WorkArea* areaOf(const LocateState& s) {
    return db::workspace().area(s.cAlias);
}

}  // namespace

void CHGGET(LocateState& s) {
    if (s.oGet) {
        s.oGet->VarPut(Value::string(std::string(widthOf(s.nOrder), ' ')));
        s.oGet->Refresh();
    }
    showOrder(s);
    if (db::WorkArea* area = areaOf(s)) db::setOrder(*area, Value::integer(s.nOrder));
    if (s.oList) s.oList->Refresh();
    if (s.oGet) s.oGet->SetFocus();
}

bool LKEYPUSHUSER(LocateState& s, unsigned nKey) {
    // Control keys (below 32) and a dialog without an edit are let through untouched.
    if (nKey < 32 || !s.oGet) return true;
    // Only the login variant's code search keeps the key's case; every other search upper-cases
    // the key and the seek text.
    const bool lCodeAsTyped = s.style.lLoginVariant && s.nOrder == 1;
    const char cKey = char(lCodeAsTyped ? nKey : rt::upperChar((unsigned char)nKey));
    const int nPos = s.oGet->nPos;
    // The search text is the characters before nPos followed by this key.
    const std::string cTyped = s.oGet->cText().substr(0, std::size_t(nPos)) + cKey;
    db::WorkArea* area = areaOf(s);
    if (!area) return false;
    // At the first position the index order and the picture are set again, so each new search
    // follows whichever order the radio chose.
    if (nPos == 0) {
        db::setOrder(*area, Value::integer(s.nOrder));
        s.oGet->cPicture = s.nOrder == 1 ? (s.style.lLoginVariant ? "X!X!" : "!!") : std::string(25, 'X');
        showOrder(s);
    }
    // The position is saved first so that a failed seek puts the list back on its previous row.
    const tables::PositionSnapshot saved = tables::ASETSTATUS(s.cAlias);
    const std::string cKeyText = lCodeAsTyped ? cTyped : rt::upper(cTyped);
    if (!db::seek(*area, Value::string(cKeyText), false)) {
        tables::GETSTATUS(s.cAlias, saved);
        return false;
    }
    if (s.oList) s.oList->Refresh();
    s.oGet->VarPut(Value::string(rt::padR(cTyped, widthOf(s.nOrder))));
    s.oGet->Refresh();
    s.oGet->SetPos(int(cTyped.size()) + 1);  // positions count from 1: the caret goes after the search text
    // False is returned even on a hit, so the get does not insert the key itself; the text was
    // already put by VarPut.
    return false;
}

void UDBLUSER(const std::string& cAlias, kit::TWBrowse* oList, const LocateStyle& style) {
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return;
    // The dialog starts on the name order only when the area is already on index 2; any other
    // order starts by code.
    LocateState s{cAlias, oList, nullptr, nullptr, nullptr, style, area->orderNumber() == 2 ? 2 : 1};
    Value cSearch = Value::string(std::string(kEditLength, ' '));
    Value nChoice = Value::integer(s.nOrder);
    auto dialog = looks::LookDialog(style.nResource, oList ? oList->TopLevel() : nullptr);
    s.oDlg = dialog.get();
    std::shared_ptr<kit::TSay> label;
    if (!style.lLoginVariant) {
        label = std::make_shared<kit::TSay>();
        label->ReDefine(kLabel, kit::Text(labelOf(s.nOrder)), dialog.get());
        s.oLabel = label.get();
    }
    auto get = std::make_shared<kit::TGet>();
    get->ReDefine(kEdit, kit::SetGetBlock(cSearch), dialog.get());
    get->bChange = [&s](unsigned nKey, unsigned) { return LKEYPUSHUSER(s, nKey); };
    s.oGet = get.get();
    // Both radios share nChoice, and their values 1 and 2 become nOrder directly.
    for (int i = 0; i < 2; ++i)
        std::make_shared<kit::TRadio>()->ReDefine(i == 0 ? kByCode : kByName, kit::SetGetBlock(nChoice),
                                                  i + 1, dialog.get(), [&] {
                                                      s.nOrder = int(nChoice.asInteger());
                                                      CHGGET(s);
                                                  });
    looks::BindButton(*dialog, kExit, [&] { dialog->End(); });
    // bInit shows the title or label for the starting order once the dialog exists.
    dialog->Activate({.lCentered = true, .bInit = [&] { showOrder(s); }});
    // Focus returns to the list when the dialog ends.
    if (oList) oList->SetFocus();
}

}  // namespace kx::users
