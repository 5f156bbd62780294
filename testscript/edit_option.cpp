// An item's options window, chosen by what the item is, and the helpers the windows name.

#include "testscript/edit_option.h"

#include "platform/kit/controls/button.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/coordinates.h"
#include "platform/rt/text.h"
#include "testscript/option_windows.h"

namespace kx::testscript {
namespace {

using rt::literals::operator""_cp;

// How far below the current cell's top-left corner the window's own goes.
constexpr int kBelowCell = 14;

// Statements that end a block; items holding one of these open no options window.
bool closesBlock(const std::string& cType) {
    return cType == "NEXT" || cType == "ELSE" || cType == "ENDIF" || cType == "LOOP";
}

}  // namespace

// accented and plain line up by position, one CP1252 byte each, so a found index maps a letter to
// its plain form. With lCamel a blank is dropped and only sets the flag, and the next character is
// upper-cased before the accent mapping. Without lCamel a blank is dropped as a non-letter, so
// "Nombre cliente" gives "Nombrecliente". Any other character that is neither a letter nor a digit
// is dropped as well.
std::string CLEANSYMBOLS(std::string_view cText, bool lCamel) {
    static const std::string accented = "áéíóúÁÉÍÓÚäëïöüÄËÏÖÜñÑ"_cp;
    static const std::string plain = "aeiouAEIOUaeiouAEIOUnN";
    std::string clean;
    bool lUpNext = false;
    for (char c : cText) {
        if (lCamel && c == ' ') {
            lUpNext = true;
            continue;
        }
        if (lUpNext) {
            c = static_cast<char>(rt::upperChar(static_cast<unsigned char>(c)));
            lUpNext = false;
        }
        if (std::size_t at = accented.find(c); at != std::string::npos) c = plain[at];
        if (rt::isLetter(static_cast<unsigned char>(c)) || rt::isDigit(static_cast<unsigned char>(c)))
            clean += c;
    }
    return clean;
}

// The keys replace any the item held before.
void GETSERIE(TTPItem& oItem, std::vector<std::string> aKeys) {
    oItem.aTeclas = std::move(aKeys);
}

// The options window opens kBelowCell below the selected row's top-left corner, in screen
// coordinates. Only the statement and click windows report whether the list must be repainted.
// Items of any other class open nothing.
void TTPItem::EditOption(kit::TWBrowse& oList) {
    kit::Rect cell = oList.SelectedRowRect();
    kit::Point at = kit::ClientToScreen(oList, {cell.left, cell.top + kBelowCell});
    bool lRepaint = false;
    if (lBucle) {
        if (!closesBlock(cType)) lRepaint = EditStatementOptions(*this, at);
    } else if (cxClassName == "TBITMAP" || cxClassName == "TBTNBMP" || cxClassName == "TBUTTON") {
        lRepaint = EditClickOptions(*this, at);
    } else if (cxClassName == "TGET") {
        EditFieldOptions(*this, at);
    } else if (cxClassName == "TWBROWSE") {
        EditBrowseOptions(*this, at);
    }
    if (lRepaint) oList.Refresh();
}

// The accept button ends the dialog with IDOK only when bAccept is absent or returns true. The
// close buttons end it without setting lAccepted. The dialog is centred only when no position is
// given; otherwise it is moved there before the caller's bInit runs, and Move takes the top first,
// then the left. lAccepted is read once Activate returns.
bool RunOptionsDialog(kit::TDialog& oDlg, std::optional<kit::Point> at, int nAccept,
                      std::initializer_list<int> aClose, const std::function<bool()>& bAccept,
                      const std::function<void()>& bInit) {
    bool lAccepted = false;
    std::make_shared<kit::TButton>()->ReDefine(
        nAccept,
        [&] {
            if (bAccept && !bAccept()) return;
            lAccepted = true;
            oDlg.End(kit::IDOK);
        },
        &oDlg);
    for (int nClose : aClose)
        std::make_shared<kit::TButton>()->ReDefine(
            nClose, [&] { oDlg.End(); }, &oDlg);
    oDlg.Activate({.lCentered = !at, .bInit = [&] {
                       if (at) oDlg.Move(at->y, at->x);
                       if (bInit) bInit();
                   }});
    return lAccepted;
}

}  // namespace kx::testscript
