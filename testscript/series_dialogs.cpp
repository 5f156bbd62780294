// The series dialogs over series.h, and the value editor of a field's list.

#include "testscript/series_dialogs.h"

#include <algorithm>

#include "foundation/messages.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/date_pick.h"
#include "platform/kit/controls/get.h"
#include "platform/rt/dates.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "testscript/option_windows.h"
#include "testscript/series.h"

namespace kx::testscript {
namespace {

using rt::Value;
using rt::literals::operator""_cp;

// Up to ten digits, used for the count and for the number bounds.
constexpr char kCountPicture[] = "9999999999";
// Lines of a value the value editor lays out when the field sets no length (the memo functions' width).
constexpr int kDefaultLineWidth = 79;

// The sorted and descending boxes of a series dialog: descending only while sorted is ticked.
class OrderBoxes {
  public:
    // Follow, the sorted box's action, acts on descending_, so that box is bound first. The lambda
    // captures this, so the object must outlive the dialog run, which each dialog function keeps
    // by running the dialog before it returns.
    OrderBoxes(kit::TDialog& oDlg, int nSorted, int nDescending) {
        descending_->ReDefine(nDescending, kit::SetGetBlock(lDescending_), &oDlg);
        std::make_shared<kit::TCheckBox>()->ReDefine(nSorted, kit::SetGetBlock(lSorted_), &oDlg,
                                                     [this] { Follow(); });
    }
    void Follow() {
        // Unticking sorted also clears and disables descending, so descending is never left ticked
        // alone.
        if (lSorted_.asLogical()) return descending_->Enable();
        descending_->SetCheck(false);
        descending_->Disable();
    }
    SeriesOrder Order() const {
        if (lDescending_.asLogical()) return SeriesOrder::Descending;
        return lSorted_.asLogical() ? SeriesOrder::Ascending : SeriesOrder::Drawn;
    }

  private:
    Value lSorted_ = Value::logical(false);
    Value lDescending_ = Value::logical(false);
    // Kept as a member so that Follow can enable and disable it after the constructor returns.
    std::shared_ptr<kit::TCheckBox> descending_ = std::make_shared<kit::TCheckBox>();
};

void bindCheck(kit::TDialog& oDlg, int nId, Value& lValue) {
    std::make_shared<kit::TCheckBox>()->ReDefine(nId, kit::SetGetBlock(lValue), &oDlg);
}

void bindNumber(kit::TDialog& oDlg, int nId, Value& nValue, const std::string& cPicture = "") {
    std::make_shared<kit::TGet>()->ReDefine(nId, kit::SetGetBlock(nValue), &oDlg, 0, cPicture);
}

// Runs a series dialog centred; on accept the series is made, and a refused one keeps the dialog open.
std::string runSeriesDialog(kit::TDialog& oDlg, int nAccept, int nCancel,
                            const std::function<Series()>& bMake, const std::function<void()>& bInit) {
    // bMake runs on each accept; a refusal shows its reason and answers false, keeping the dialog
    // open. cText is set only for an accepted series, so a cancel returns empty.
    std::string cText;
    RunOptionsDialog(
        oDlg, std::nullopt, nAccept, {nCancel},
        [&] {
            Series series = bMake();
            if (!series.cRefusal.empty()) {
                foundation::MSGSTOP(Value::string(series.cRefusal));
                return false;
            }
            cText = seriesText(series.values);
            return true;
        },
        bInit);
    return cText;
}

// The fields are locals bound by reference, and the make lambda reads them only when accept is
// pressed, so it sees what the user typed.
std::string numberSeriesDialog() {
    Value nCount = Value::integer(1), nFrom = Value::integer(0), nTo = Value::integer(0);
    Value nDec = Value::integer(0), nStep = Value::integer(1);
    Value lRandom = Value::logical(false), lNoRepeat = Value::logical(false);
    auto oDlg = kit::TDialog::New("nserie");
    bindNumber(*oDlg, 101, nCount, kCountPicture);
    bindNumber(*oDlg, 102, nFrom, kCountPicture);
    bindNumber(*oDlg, 103, nTo, kCountPicture);
    bindNumber(*oDlg, 104, nDec, "99");
    bindNumber(*oDlg, 105, nStep);
    bindCheck(*oDlg, 106, lRandom);
    bindCheck(*oDlg, 112, lNoRepeat);
    // The init block calls Follow, so descending starts disabled while sorted is unticked.
    OrderBoxes order(*oDlg, 107, 108);
    return runSeriesDialog(
        *oDlg, 109, 110,
        [&] {
            return numberSeries({.nCount = nCount.asInteger(),
                                 .nFrom = nFrom.asDouble(),
                                 .nTo = nTo.asDouble(),
                                 .nDec = static_cast<int>(nDec.asInteger()),
                                 .nStep = nStep.asDouble(),
                                 .lRandom = lRandom.asLogical(),
                                 .lNoRepeat = lNoRepeat.asLogical(),
                                 .order = order.Order()});
        },
        [&] { order.Follow(); });
}

std::string textSeriesDialog(int nLen) {
    // The length starts at nLen, the field's own length.
    Value nCount = Value::integer(1), nLength = Value::integer(nLen);
    Value lUpper = Value::logical(true), lLower = Value::logical(false), lDigits = Value::logical(false);
    Value lSymbols = Value::logical(false), lEnye = Value::logical(false), lCedilla = Value::logical(false);
    Value lBlanks = Value::logical(false), lAccents = Value::logical(false),
          lNoRepeat = Value::logical(false);
    auto oDlg = kit::TDialog::New("cserie");
    bindNumber(*oDlg, 101, nCount, kCountPicture);
    // The valid block refuses a length above nLen, and the make step clamps it again with
    // std::min.
    std::make_shared<kit::TGet>()->ReDefine(102, kit::SetGetBlock(nLength), oDlg.get(), 0, "999",
                                            [&] { return nLength.asInteger() <= nLen; });
    bindCheck(*oDlg, 105, lUpper);
    bindCheck(*oDlg, 106, lLower);
    bindCheck(*oDlg, 107, lDigits);
    bindCheck(*oDlg, 112, lSymbols);
    bindCheck(*oDlg, 108, lEnye);
    bindCheck(*oDlg, 109, lCedilla);
    bindCheck(*oDlg, 110, lBlanks);
    bindCheck(*oDlg, 111, lAccents);
    bindCheck(*oDlg, 120, lNoRepeat);
    OrderBoxes order(*oDlg, 103, 104);
    return runSeriesDialog(
        *oDlg, 117, 118,
        [&] {
            return textSeries({.nCount = nCount.asInteger(),
                               .nLen = static_cast<int>(std::min<std::int64_t>(nLength.asInteger(), nLen)),
                               .kinds = {.lUpper = lUpper.asLogical(),
                                         .lLower = lLower.asLogical(),
                                         .lDigits = lDigits.asLogical(),
                                         .lSymbols = lSymbols.asLogical(),
                                         .lEnye = lEnye.asLogical(),
                                         .lCedilla = lCedilla.asLogical(),
                                         .lBlanks = lBlanks.asLogical(),
                                         .lAccents = lAccents.asLogical()},
                               .lNoRepeat = lNoRepeat.asLogical(),
                               .order = order.Order()});
        },
        [&] { order.Follow(); });
}

std::string dateSeriesDialog() {
    // Both bounds start at today, a one-day range.
    Value nCount = Value::integer(1), dFrom = Value::date(rt::today()), dTo = Value::date(rt::today());
    // nYear 2 picks the second radio, the date format in force; 1 means "dd-mm-yy".
    Value lNoRepeat = Value::logical(false), nYear = Value::integer(2);
    auto oDlg = kit::TDialog::New("dserie");
    bindNumber(*oDlg, 101, nCount, kCountPicture);
    std::make_shared<kit::TDatePick>()->ReDefine(102, kit::SetGetBlock(dFrom), oDlg.get());
    std::make_shared<kit::TDatePick>()->ReDefine(103, kit::SetGetBlock(dTo), oDlg.get());
    bindCheck(*oDlg, 110, lNoRepeat);
    // Both radios share nYear, each writing its own number, 1 or 2.
    std::make_shared<kit::TRadio>()->ReDefine(111, kit::SetGetBlock(nYear), 1, oDlg.get());
    std::make_shared<kit::TRadio>()->ReDefine(112, kit::SetGetBlock(nYear), 2, oDlg.get());
    OrderBoxes order(*oDlg, 105, 106);
    return runSeriesDialog(
        *oDlg, 107, 108,
        [&] {
            return dateSeries({.nCount = nCount.asInteger(),
                               .dFrom = dFrom.dayNumber(),
                               .dTo = dTo.dayNumber(),
                               .lTwoDigitYear = nYear.asInteger() == 1,
                               .lNoRepeat = lNoRepeat.asLogical(),
                               .order = order.Order()});
        },
        [&] { order.Follow(); });
}

// Any kind other than "N" or "C" is taken as dates, as in GENSERIES.
std::string editorCaption(const std::string& cKind) {
    if (cKind == "N") return "Edición de números"_cp;
    if (cKind == "C") return "Edición de cadenas"_cp;
    return "Edición de fechas"_cp;
}

}  // namespace

std::vector<std::string> ListItems(kit::TListBox& oList) {
    std::vector<std::string> items;
    // List positions are 1-based.
    for (int n = 1; n <= oList.Len(); ++n)
        items.push_back(oList.GetItem(n));
    return items;
}

void MoveSelected(kit::TListBox& oList, int nBy) {
    int nAt = oList.GetPos();
    // Only a positive position is moved; 0 leaves the list as it is.
    if (nAt > 0) oList.MoveItem(nAt, nAt + nBy);
}

std::string GENSERIES(const std::string& cKind, int nLen) {
    if (cKind == "N") return numberSeriesDialog();
    if (cKind == "C") return textSeriesDialog(nLen);
    return dateSeriesDialog();
}

std::vector<std::string> EDITSTR(kit::TListBox& oList, const std::string& cKind, int nLen) {
    std::string cShown;
    // Each item is trimmed on the right and ended with CR LF, the same form seriesText gives a
    // series.
    for (const std::string& value : ListItems(oList))
        cShown += std::string(rt::rtrim(value)) + "\r\n";
    // The text is padded with blanks to kEditorCapacity; the trimming after accept drops that
    // padding again.
    Value cText = Value::string(rt::padR(cShown, kEditorCapacity));
    auto oDlg = kit::TDialog::New("D8");
    oDlg->SetText(editorCaption(cKind));
    auto edit = std::make_shared<kit::TMultiGet>();
    edit->ReDefine(101, kit::SetGetBlock(cText), oDlg.get());
    std::make_shared<kit::TButton>()->ReDefine(
        105,
        [&] {
            std::string cSeries = GENSERIES(cKind, nLen);
            // An empty answer from a cancelled series dialog leaves the editor's text untouched;
            // an accepted series replaces the whole text rather than adding to it.
            if (!cSeries.empty()) edit->VarPut(Value::string(rt::padR(cSeries, kEditorCapacity)));
        },
        oDlg.get());
    // When the dialog is not accepted, the list's items are returned unchanged and nothing is
    // written back.
    if (!RunOptionsDialog(*oDlg, std::nullopt, 102, {103}, nullptr, [&] { edit->SetFocus(); }))
        return ListItems(oList);
    // Counted at the values' own width, so no line is left out when they wrap.
    const int nWidth = nLen > 0 ? nLen : kDefaultLineWidth;
    std::vector<std::string> values;
    // Each laid-out line is cut to nWidth characters and right-trimmed, and blank lines are
    // dropped, so an all-blank text empties the list.
    for (const std::string& line : rt::memoLines(rt::alltrim(cText.text()), nWidth)) {
        std::string value(rt::rtrim(line.substr(0, static_cast<std::size_t>(nWidth))));
        if (!value.empty()) values.push_back(value);
    }
    // The list is replaced even when values is empty.
    oList.SetItems(values);
    return values;
}

}  // namespace kx::testscript
