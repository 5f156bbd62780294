/*
 * Edit fields that write a title into their bound variable while it is blank. They draw it in the
 * title colour and select all of it on focus. Typing, pasting or deleting clears the title first,
 * and losing focus puts it back when the value is blank again. TGet2 turns Up, Down and Tab into
 * Enter.
 */
#include "ui/get_title.h"

#include "platform/kit/binding.h"
#include "platform/kit/input.h"
#include "platform/rt/strings.h"

namespace kx::ui {
namespace {

constexpr unsigned kCtrlV = 22;

// An empty string also counts as blank.
bool isBlank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

TGetTitle& TGetTitle::New(int nRow, int nCol, rt::Value bNewSetGet, kit::TWindow* oWnd, int nNewWidth,
                          int nNewHeight, const std::string& cPict, kit::Predicate bNewValid,
                          std::optional<kit::Colour> nNewClrFore, std::optional<kit::Colour> nClrBack,
                          std::shared_ptr<kit::TFont> oNewFont, bool lDesign,
                          std::shared_ptr<kit::TCursor> oNewCursor, bool lPixel, const std::string& cNewMsg,
                          bool lNewUpdate, kit::Predicate bNewWhen, bool lCenter, bool lRight,
                          kit::KeyAction bChanged, std::optional<kit::Colour> nNewClrTitle,
                          const std::string& cNewTexto) {
    // The title's colour and text are stored before the base get is created, so PonTitulo below
    // finds them.
    takeTitle(nNewClrTitle, cNewTexto);
    TGet::New(nRow, nCol, std::move(bNewSetGet), oWnd, nNewWidth, nNewHeight, cPict, std::move(bNewValid),
              nNewClrFore, nClrBack, std::move(oNewFont), lDesign, std::move(oNewCursor), lPixel, cNewMsg,
              lNewUpdate, std::move(bNewWhen), lCenter, lRight, std::move(bChanged));
    // Both the current and the normal text colour take the colour the base get settled on.
    nClrFore = nClrText1 = nClrText;
    PonTitulo();
    return *this;
}

TGetTitle& TGetTitle::ReDefine(int nCtlId, rt::Value bNewSetGet, kit::TWindow* oWnd, int nNewHelpId,
                               const std::string& cPict, kit::Predicate bNewValid,
                               std::optional<kit::Colour> nNewClrFore, std::optional<kit::Colour> nClrBack,
                               std::shared_ptr<kit::TFont> oNewFont, std::shared_ptr<kit::TCursor> oNewCursor,
                               const std::string& cNewMsg, bool lNewUpdate, kit::Predicate bNewWhen,
                               kit::KeyAction bChanged, std::optional<kit::Colour> nNewClrTitle,
                               const std::string& cNewTexto) {
    takeTitle(nNewClrTitle, cNewTexto);
    TGet::ReDefine(nCtlId, std::move(bNewSetGet), oWnd, nNewHelpId, cPict, std::move(bNewValid), nNewClrFore,
                   nClrBack, std::move(oNewFont), std::move(oNewCursor), cNewMsg, lNewUpdate,
                   std::move(bNewWhen), std::move(bChanged));
    nClrFore = nClrText1 = nClrText;
    PonTitulo();
    return *this;
}

void TGetTitle::takeTitle(std::optional<kit::Colour> nNewClrTitle, const std::string& cNewTexto) {
    cTextoGet = cNewTexto;
    // Without a given colour the system highlight colour is used.
    nClrTitle = nNewClrTitle.value_or(kit::GetSysColor(kit::COLOR_HIGHLIGHT));
}

std::size_t TGetTitle::variableLength() const {
    // The bound value's text length sets the size of the title and of the blanks that replace it.
    return kit::ReadBound(bSetGet).text().size();
}

std::string TGetTitle::paddedTitle() const {
    return rt::padR(cTextoGet, variableLength());
}

void TGetTitle::PonTitulo() {
    bool empty = isBlank(kit::ReadBound(bSetGet).string());
    // While the title already shows, it is written again even if the value is not blank.
    if (lTitle || empty) {
        // The switch to the title colour happens only on the change from value to title.
        if (!lTitle) nClrFore = nClrTitle;
        lTitle = true;
        kit::WriteBound(bSetGet, rt::Value::string(paddedTitle()));
        SetColor(nClrFore, nClrPane);
        // Focus replaces any earlier got-focus action, so the title is selected whole and the
        // first key overwrites it.
        bGotFocus = [this] { SelTodo(); };
        Refresh();
    } else {
        nClrFore = nClrText1;
    }
}

void TGetTitle::SelTodo() {
    if (lTitle) SelectAll();
}

void TGetTitle::clearTitle() {
    // The edit buffer becomes blanks of the variable's length, with the cursor and anchor at the
    // start.
    cBuffer.assign(variableLength(), ' ');
    nPos = nAnchor = 0;
    lTitle = false;
    nClrFore = nClrText1;
    SetColor(nClrFore, nClrPane);
}

kit::LResult TGetTitle::KeyChar(unsigned nKey, unsigned nFlags) {
    // A paste starts from an empty value as typing does, so that the title never becomes data.
    if (lTitle && ((nKey >= 32 && nKey <= 255) || nKey == kCtrlV)) clearTitle();
    return TGet::KeyChar(nKey, nFlags);
}

kit::LResult TGetTitle::KeyDown(unsigned nKey, unsigned nFlags) {
    // Shift+Insert is the other paste key; Delete empties the field too.
    bool pasteOrDelete = nKey == kit::VK_DELETE || (nKey == kit::VK_INSERT && kit::IsKeyDown(kit::VK_SHIFT));
    if (lTitle && pasteOrDelete) {
        clearTitle();
        // The field is marked changed because its content was replaced even before the base
        // handles the key.
        lChanged = true;
    }
    return TGet::KeyDown(nKey, nFlags);
}

kit::LResult TGetTitle::LostFocus() {
    // The base handles the focus loss first, so PonTitulo judges the value the base left in the
    // variable.
    kit::LResult result = TGet::LostFocus();
    PonTitulo();
    Refresh();
    return result;
}

void TGetTitle::FilterTitle() {
    // Blanks, not the title, are what readers of the variable then see; nothing happens while a
    // real value shows.
    if (lTitle) kit::WriteBound(bSetGet, rt::Value::string(std::string(variableLength(), ' ')));
}

unsigned TGet2::GetDlgCode(unsigned nKey) {
    // Asking for Tab and arrows keeps the dialog from using them to move focus.
    return TGet::GetDlgCode(nKey) | kit::DLGC_WANTTAB | kit::DLGC_WANTARROWS;
}

kit::LResult TGet2::KeyDown(unsigned nKey, unsigned nFlags) {
    // Up and Down reach the base as Enter through KeyChar, so they confirm the edit like Enter.
    if (nKey == kit::VK_UP || nKey == kit::VK_DOWN) return TGet::KeyChar(kit::VK_RETURN, 0);
    return TGet::KeyDown(nKey, nFlags);
}

kit::LResult TGet2::KeyChar(unsigned nKey, unsigned nFlags) {
    if (nKey == kit::VK_TAB) return TGet::KeyChar(kit::VK_RETURN, 0);
    return TGet::KeyChar(nKey, nFlags);
}

void TGetTitle::ListDataMembers(kit::DataMembers& a) const {
    kit::TGet::ListDataMembers(a);
    a.Add("nClrTitle", nClrTitle);
    a.Add("nClrFore", nClrFore);
    a.Add("nClrText1", nClrText1);
    a.Add("cTextoGet", cTextoGet);
    a.Add("lTitle", lTitle);
}

}  // namespace kx::ui
