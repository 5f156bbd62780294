// "D7", "D9", "D10": an edit field's script variable, its test values and the checks of numbers, texts or
// dates the script makes of it. The windows open with what the item holds; the date window switches
// four-digit years on while it is open.

#include <optional>

#include "foundation/messages.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/date_pick.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/list_box.h"
#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "testscript/edit_option.h"
#include "testscript/option_windows.h"
#include "testscript/series_dialogs.h"
#include "testscript/test_values.h"

namespace kx::testscript {
namespace {

using rt::Value;
using rt::literals::operator""_cp;

// Ids shared by the number, text and date windows: the range's two ends, the new value, its add
// button, the values list and the remove button. 119 is the variable name.
constexpr int kVarName = 119, kFrom = 101, kTo = 102, kNewValue = 103, kAdd = 104, kValues = 105;
constexpr int kRemove = 106;
// The variable name is padded to this many characters before it is bound to its field.
constexpr std::size_t kVarNameWidth = 30;
constexpr std::size_t kNewTextWidth = 100;
// The editing length EDITSTR gets for dates. It is used in place of the field's own length while
// four-digit years are on.
constexpr int kDateLength = 10;

// A control id paired with a pointer to a bool member of TTPItem. One loop can then load and store
// the boxes of any window.
struct CheckBox {
    int nId;
    bool TTPItem::*pFlag;
};

// Per kind of field: the dialog, the title prefix and the ids that differ between D10 and the
// other two. The number and text windows share their up, down, edit, accept and close ids.
struct FieldWindow {
    const char* cDialog;
    char cKind;  // 'N', 'C', 'D': the kind of values EDITSTR edits
    const char* cTitle;
    int nUp, nDown, nEdit, nAccept, nClose1, nClose2;
    std::vector<CheckBox> aChecks;
};

// The number window has six check boxes, each kept in its own flag of the item.
const FieldWindow kNumbers{"D7",
                           'N',
                           "Números - Tamaño: ",
                           117,
                           118,
                           116,
                           113,
                           114,
                           115,
                           {{107, &TTPItem::lNegativos},
                            {108, &TTPItem::lDecimales},
                            {109, &TTPItem::lLetras},
                            {110, &TTPItem::lMin},
                            {111, &TTPItem::lMay},
                            {112, &TTPItem::lSimb}}};
// The text window reuses the number window's button ids but keeps only four boxes.
const FieldWindow kTexts{
    "D9",
    'C',
    "Cadenas - Tamaño: ",
    117,
    118,
    116,
    113,
    114,
    115,
    {{108, &TTPItem::lMin}, {110, &TTPItem::lMay}, {111, &TTPItem::lNum}, {112, &TTPItem::lSimb}}};
// Its check box 110 is not kept in the item.
const FieldWindow kDates{"D10", 'D', nullptr, 107, 108, 109, 111, 112, 113, {}};

// The item's variable, else one made from its label: the type letter and the label's words run together.
std::string variableName(const TTPItem& oItem, char cType) {
    // Blanks around the stored name are dropped. A stored name such as " nTotal " is offered as
    // "nTotal".
    std::string cName(rt::alltrim(oItem.cVarName));
    // A blank name is kept blank when the item also has no label to build one from.
    if (!cName.empty() || oItem.cLabel.empty()) return cName;
    // cType is the window kind ('N', 'C' or 'D'), lowered. A text field's built name therefore
    // starts with 'c'.
    return std::string(1, static_cast<char>(rt::lowerChar(static_cast<unsigned char>(cType)))) +
           CLEANSYMBOLS(oItem.cLabel, true);
}

// Binds button nId of the dialog to bAction, which runs each time it is pressed.
void button(kit::TDialog& oDlg, int nId, kit::Action bAction) {
    std::make_shared<kit::TButton>()->ReDefine(nId, std::move(bAction), &oDlg);
}

// The range and the new value of each kind: bound here, kept in the item on accept.
struct NumberRange {
    // The new value starts at 0 with three decimals, matching the picture "99999999.999" it is
    // bound to.
    Value nMin, nMax, nNew = Value::decimal(0, 3);
    // A bound that is not a number in the item starts at 0.
    explicit NumberRange(const TTPItem& oItem)
        : nMin(oItem.nMin.isNumber() ? oItem.nMin : Value::integer(0)),
          nMax(oItem.nMax.isNumber() ? oItem.nMax : Value::integer(0)) {}
    void Bind(kit::TDialog& oDlg, kit::TListBox& oList) {
        std::make_shared<kit::TGet>()->ReDefine(kFrom, kit::SetGetBlock(nMin), &oDlg, 0, "999999999999");
        std::make_shared<kit::TGet>()->ReDefine(kTo, kit::SetGetBlock(nMax), &oDlg, 0, "999999999999");
        auto get = std::make_shared<kit::TGet>();
        get->ReDefine(kNewValue, kit::SetGetBlock(nNew), &oDlg, 0, "99999999.999");
        // The lambda holds this and oList by reference. Both are locals of EditFieldOptions, which
        // runs the dialog to its end before they go.
        button(oDlg, kAdd, [this, get, &oList] {
            // A value of 0 is never added. After an add the field is reset to 0.000, so pressing
            // again adds nothing until a new value is typed.
            if (nNew.asDouble() == 0) return;
            oList.Add(rt::str(nNew));
            get->VarPut(Value::decimal(0, 3));
        });
    }
    // Only numbers and dates keep a range; texts have no Keep.
    void Keep(TTPItem& oItem) const {
        oItem.nMin = nMin;
        oItem.nMax = nMax;
    }
};

struct TextValue {
    // The new text starts as 100 blanks. Trailing blanks are trimmed on add, so an all-blank entry
    // adds nothing.
    Value cNew = Value::string(std::string(kNewTextWidth, ' '));
    void Bind(kit::TDialog& oDlg, kit::TListBox& oList) {
        auto get = std::make_shared<kit::TGet>();
        get->ReDefine(kNewValue, kit::SetGetBlock(cNew), &oDlg);
        button(oDlg, kAdd, [this, get, &oList] {
            std::string cValue(rt::rtrim(cNew.text()));
            if (cValue.empty()) return;
            oList.Add(cValue);
            get->VarPut(Value::string(std::string(kNewTextWidth, ' ')));
        });
    }
};

struct DateRange {
    Value dMin, dMax, dNew = Value::date(rt::today());
    // A bound that is not a date in the item starts as today.
    explicit DateRange(const TTPItem& oItem)
        : dMin(oItem.dMin.typeLetter() == 'D' ? oItem.dMin : Value::date(rt::today())),
          dMax(oItem.dMax.typeLetter() == 'D' ? oItem.dMax : Value::date(rt::today())) {}
    void Bind(kit::TDialog& oDlg, kit::TListBox& oList) {
        std::make_shared<kit::TDatePick>()->ReDefine(kFrom, kit::SetGetBlock(dMin), &oDlg);
        std::make_shared<kit::TDatePick>()->ReDefine(kTo, kit::SetGetBlock(dMax), &oDlg);
        auto picker = std::make_shared<kit::TDatePick>();
        picker->ReDefine(kNewValue, kit::SetGetBlock(dNew), &oDlg);
        button(oDlg, kAdd, [this, picker, &oList] {
            // Day number 0 counts as no date. The picker is set to 0 after each add, which this
            // check then refuses.
            if (dNew.dayNumber() == 0) return;
            oList.Add(rt::dtoc(dNew.dayNumber()));
            picker->SetDate(0);
        });
    }
    // A range only when the two dates differ.
    void Keep(TTPItem& oItem) const {
        // Equal ends, such as the two default todays, leave the item's previous range untouched.
        if (dMin.dayNumber() == dMax.dayNumber()) return;
        oItem.dMin = dMin;
        oItem.dMax = dMax;
    }
};

}  // namespace

bool EditFieldOptions(TTPItem& oItem, kit::Point at) {
    // Only an item whose control is a TGet has this window. Any other returns false, as a closed
    // window would.
    auto* field = dynamic_cast<kit::TGet*>(oItem.KitObject());
    if (field == nullptr) return false;
    // The type letter of the value the field is bound to picks the window: 'N' numbers, 'D' dates,
    // any other letter texts.
    const char cType = kit::ReadBound(field->bSetGet).typeLetter();
    const FieldWindow& w = cType == 'N' ? kNumbers : cType == 'D' ? kDates : kTexts;
    const int nLen = static_cast<int>(field->maxLength());
    std::optional<SavedSetting> century;
    // The setting object stays in the optional until this function returns. That span covers the
    // whole dialog run and the dates DateRange::Bind formats.
    if (w.cKind == 'D') century.emplace(rt::SetOption::Century, Value::logical(true));

    Value cVarName = Value::string(rt::padR(variableName(oItem, w.cKind), kVarNameWidth));
    // aChecks is parallel to w.aChecks by index. It is filled completely before any box binds
    // aChecks[n], so no later push_back can move a bound element.
    std::vector<Value> aChecks;
    for (const CheckBox& check : w.aChecks)
        aChecks.push_back(Value::logical(oItem.*check.pFlag));
    // All three kinds are built, but only the one matching w.cKind is bound and kept.
    NumberRange numbers(oItem);
    TextValue texts;
    DateRange dates(oItem);

    auto oDlg = kit::TDialog::New(w.cDialog);
    if (w.cTitle) oDlg->SetText(rt::toCp1252(w.cTitle) + std::to_string(nLen));
    std::make_shared<kit::TGet>()->ReDefine(kVarName, kit::SetGetBlock(cVarName), oDlg.get());
    auto values = std::make_shared<kit::TListBox>();
    values->ReDefine(kValues, Value(), oItem.aSerie, oDlg.get());
    button(*oDlg, kRemove, [values] {
        if (values->GetPos() > 0) values->Del();
    });
    button(*oDlg, w.nUp, [values] { MoveSelected(*values, -1); });
    button(*oDlg, w.nDown, [values] { MoveSelected(*values, 1); });
    // The edit button reads w, nLen and values by reference. They stay alive because the dialog
    // runs within this call.
    button(*oDlg, w.nEdit,
           [&] { EDITSTR(*values, std::string(1, w.cKind), w.cKind == 'D' ? kDateLength : nLen); });
    for (std::size_t n = 0; n < w.aChecks.size(); ++n)
        std::make_shared<kit::TCheckBox>()->ReDefine(w.aChecks[n].nId, kit::SetGetBlock(aChecks[n]),
                                                     oDlg.get());
    if (w.cKind == 'N') numbers.Bind(*oDlg, *values);
    if (w.cKind == 'C') texts.Bind(*oDlg, *values);
    if (w.cKind == 'D') dates.Bind(*oDlg, *values);

    // The check callback refuses the accept while the values list is empty, with an alert.
    bool lAccepted = RunOptionsDialog(*oDlg, at, w.nAccept, {w.nClose1, w.nClose2}, [&] {
        if (values->Len() > 0) return true;
        foundation::MSGALERT(Value::string("Debe introducir un valor, por lo menos"));
        return false;
    });
    if (!lAccepted) return false;
    // The list's lines replace the item's whole series, even lines the window left unchanged.
    oItem.aSerie = ListItems(*values);
    oItem.cVarName = cVarName.string();
    for (std::size_t n = 0; n < w.aChecks.size(); ++n)
        oItem.*w.aChecks[n].pFlag = aChecks[n].asLogical();
    if (w.cKind == 'N') numbers.Keep(oItem);
    if (w.cKind == 'D') dates.Keep(oItem);
    return true;
}

}  // namespace kx::testscript
