/*
 * Lets the user pick a subaccount or employee code from an incremental search dialog. LSCPUSH
 * opens UDBLFSUBCTA on '+' and puts the chosen code into the caller's get. The dialog shows the
 * host table in its own list or in the caller's list. It feeds each keystroke to LKEYPUSHSUB,
 * which seeks as the user types, and lets three radios switch the search through CHGGETSUB. Order
 * 1 is by code and order 2 by name. Enter, the list's mouse handler or Seleccionar stores the code
 * and ends the dialog; otherwise the result stays empty.
 */
#include "agenda/code_search.h"

#include <memory>

#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/user_font.h"
#include "looks/window_layouts.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/messages.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/records.h"
#include "ui/list_layout.h"

namespace kx::agenda {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr kit::Colour kDarkBlue = 8388608;

struct SearchKind {
    const char* cCodeField;
    const char* cNameField;
    int nLenCode;
    std::string cTitle;
};

// Field names and code width for each kind: employee codes take 5 characters, subaccount codes 12.
SearchKind kindOf(bool lEmployees) {
    if (lEmployees) return {"CCODTRA", "CAPETRA", 5, " Búsqueda incremental trabajadores"_cp};
    return {"COD", "TITULO", 12, " Búsqueda incremental subcuenta"_cp};
}

void setOrder(const std::string& cAlias, int nOrder) {
    // Does nothing when the alias is not open.
    if (db::WorkArea* area = db::workspace().area(cAlias)) db::setOrder(*area, Value::integer(nOrder));
}

// The control after oControl in its dialog that can take the focus.
void focusNext(kit::TDialog& oDlg, kit::TWindow& oControl) {
    // Walks the controls in dialog order and focuses the first enabled, visible TGet after
    // oControl. If there is none, the focus stays where it is.
    bool passed = false;
    for (const auto& control : oDlg.aControls) {
        if (passed && control->IsEnabled() && control->IsVisible() &&
            dynamic_cast<kit::TGet*>(control.get())) {
            control->SetFocus();
            return;
        }
        passed = passed || control.get() == &oControl;
    }
}

}  // namespace

bool LSCPUSH(unsigned nKey, kit::TGet& oGet, kit::TDialog& oDlg, const std::string& cAlias, bool lNext,
             bool lEmployees) {
    // Keys other than '+' return true and are left alone.
    if (nKey != '+') return true;
    const Value code = UDBLFSUBCTA(&oDlg, cAlias, nullptr, lEmployees);
    // A cancelled search returns an empty value, which is not a string, so the get keeps its text.
    // False is returned either way.
    if (code.isString()) {
        oGet.VarPut(code);
        oGet.Refresh();
        if (lNext) focusNext(oDlg, oGet);
    }
    return false;
}

Value UDBLFSUBCTA(kit::TWindow* oWnd, const std::string& cAlias, kit::TWBrowse* oBrw, bool lEmployees) {
    const SearchKind kind = kindOf(lEmployees);
    constexpr int nLenName = 30;
    // The field's pictures: twelve 9s for subaccount codes and thirty Xs for names.
    const std::string cPicCode(std::size_t(kind.nLenCode), '9');
    const std::string cPicName(std::size_t(nLenName), 'X');
    Value result;
    Value cText = Value::string(std::string(nLenName, ' '));
    Value nMode = Value::integer(1);
    // Uses dialog 20020 when the caller gives a list, and 20019 with its own list at control 106.
    auto dialog = looks::LookDialog(oBrw ? 20020 : 20019, oWnd);
    dialog->SetText(kind.cTitle);
    dialog->nHelpId = 999000001;
    auto say = std::make_shared<kit::TSay>();
    say->ReDefine(99, kit::Text("NOMBRE"), dialog.get());
    say->SetColor(kDarkBlue, say->nClrPane);
    // The search starts by name.
    setOrder(cAlias, 2);
    std::shared_ptr<kit::TWBrowse> ownList;
    kit::TWBrowse* list = oBrw;
    const std::string cCodeField = kind.cCodeField, cNameField = kind.cNameField;
    // Takes the code of the current row and ends the dialog with IDOK.
    auto choose = [&] {
        result = looks::FieldOf(cAlias, cCodeField);
        dialog->End(kit::IDOK);
    };
    if (!list) {
        ownList = looks::CONFBRWREDEFINE(
            106,
            [cAlias, cCodeField, cNameField] {
                return std::vector<Value>{looks::FieldOf(cAlias, cCodeField),
                                          looks::FieldOf(cAlias, cNameField)};
            },
            dialog.get(), {"Código"_cp, "Nombre"}, {90, 350}, "", {}, {}, nullptr,
            [&](int, int, unsigned) { choose(); }, nullptr, looks::OUSERFONT(), nullptr, std::nullopt,
            std::nullopt, "", false, cAlias);
        list = ownList.get();
    }
    // Replaces the list's key handler, including a caller's list: Enter chooses, and other keys
    // pass on.
    list->bKeyDown = [&](unsigned nKey, unsigned) {
        if (nKey != kit::VK_RETURN) return true;
        choose();
        return false;
    };
    auto get = std::make_shared<kit::TGet>();
    get->ReDefine(100, kit::SetGetBlock(cText), dialog.get());
    // Each keystroke reads the radios' mode as it stands at that moment.
    get->bChange = [&, kind](unsigned nKey, unsigned) {
        return LKEYPUSHSUB(nKey, *get, *list, kind.nLenCode, nLenName, cPicCode, cPicName, *say,
                           int(nMode.asInteger()), cAlias);
    };
    // Radio 102 sets mode 1, 103 sets mode 2 and 101 sets mode 3. Mode 1 picks code or name from
    // the first key, mode 2 is by code and mode 3 by name.
    const int modeIds[] = {102, 103, 101};
    for (int n = 0; n < 3; ++n)
        std::make_shared<kit::TRadio>()->ReDefine(
            modeIds[n], kit::SetGetBlock(nMode), n + 1, dialog.get(),
            [&] { CHGGETSUB(int(nMode.asInteger()), *get, *say, *list, cAlias, kind.nLenCode, nLenName); });
    struct Button {
        int nId;
        const char* cBitmap;
        const char* cCaption;
        kit::Action bAction;
    };
    // Buttons with no action are disabled.
    const Button buttons[] = {{109, "PBMPADD1", "Añadir", nullptr},
                              {108, "PBMPMOD1", "Modificar", nullptr},
                              {110, "PBMPDEL1", "Eliminar", nullptr},
                              {111, "PBMPFIN1", "Localizar", nullptr},
                              {104, "PBMPSEL1", "Seleccionar", choose},
                              {107, "PBMPFON1", "Fuente", [&] { ui::SELFON(*list); }},
                              {105, "PBMPEND1", "Salir", [&] { dialog->End(); }}};
    for (const Button& b : buttons) {
        auto button = std::make_shared<kit::TBtnBmp>();
        button->ReDefine(b.nId, dialog.get(),
                         {.cResName1 = b.cBitmap, .bAction = b.bAction, .cPrompt = rt::toCp1252(b.cCaption)});
        if (!b.bAction) button->Disable();
    }
    dialog->Activate({.lCentered = true});
    return result;
}

bool LKEYPUSHSUB(unsigned nKey, kit::TGet& oGet, kit::TWBrowse& oBrw, int nLenCode, int nLenName,
                 const std::string& cPicCode, const std::string& cPicName, kit::TSay& oSay, int nMode,
                 const std::string& cAlias) {
    // Control keys and values above 255 pass through untouched.
    if (nKey <= 31 || nKey > 255) return true;
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return false;
    // The position is kept so a failed seek can put it back.
    const tables::PositionSnapshot saved = tables::ASETSTATUS(cAlias);
    const std::string cSoFar = oGet.cBuffer.substr(0, std::size_t(std::max(0, oGet.nPos)));
    const char cKey = char(nKey);
    // The order is chosen only on the first key of an empty field. In mode 1 a digit means code:
    // '4' sets order 1, the 9s picture and CODIGO, while 'g' sets order 2 and NOMBRE.
    if (rt::rtrim(cSoFar).empty() && oGet.nPos == 0) {
        const bool byCode = nMode == 2 || (nMode == 1 && cKey >= '0' && cKey <= '9');
        db::setOrder(*area, Value::integer(byCode ? 1 : 2));
        oGet.cPicture = byCode ? cPicCode : cPicName;
        oSay.SetText(byCode ? "CODIGO" : "NOMBRE");
    }
    const bool byCode = area->orderNumber() == 1;
    // Seeks the text before the cursor plus the new key, upper-cased: after "GA", typing 'r' seeks
    // "GAR".
    if (db::seek(*area, Value::string(rt::upper(cSoFar + cKey)), false)) {
        oBrw.Refresh();
        // On a hit the buffer is cut back to the text before the cursor and padded to the width of
        // the order in use.
        oGet.cBuffer = rt::padR(cSoFar, byCode ? nLenCode : nLenName);
        return true;
    }
    // On a miss the old position is restored and false is returned.
    tables::GETSTATUS(cAlias, saved);
    return false;
}

void CHGGETSUB(int nMode, kit::TGet& oGet, kit::TSay& oSay, kit::TWBrowse& oBrw, const std::string& cAlias,
               int nLenCode, int nLenName) {
    // Only mode 2 means code. Modes 1 and 3 reset to name, order 2 and a blank field of nLenName.
    const bool byCode = nMode == 2;
    oGet.VarPut(Value::string(std::string(std::size_t(byCode ? nLenCode : nLenName), ' ')));
    oSay.SetText(byCode ? "CODIGO" : "NOMBRE");
    setOrder(cAlias, byCode ? 1 : 2);
    oSay.Refresh();
    oGet.Refresh();
    oBrw.Refresh();
    oGet.SetFocus();
}

}  // namespace kx::agenda
