// The grid's editors: one cell in an editor laid over it, or the whole selected row.

#include <algorithm>
#include <cstdlib>

#include "foundation/dialog_font.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/font.h"
#include "platform/rt/array.h"
#include "ui/get_title.h"
#include "ui/kx_browse.h"

namespace kx::ui {
namespace {

// The editor's font: the grid's face, width and boldness, at least 14 pixels high, weight 500 unless bold.
std::shared_ptr<kit::TFont> editorFont(const kit::TWindow& oBrw) {
    // A grid without a font, or with one of zero height, gives null as the editor's font.
    if (!oBrw.oFont || oBrw.oFont->nHeight() == 0) return nullptr;
    kit::FontDesc desc = oBrw.oFont->Desc();
    // The sign of the height is kept. For example, -11 becomes -14, 12 becomes 14, and -20 stays
    // -20.
    if (std::abs(desc.nHeight) < 14) desc.nHeight = desc.nHeight < 0 ? -14 : 14;
    desc.lUnderline = false;
    // A bold face keeps its own weight.
    if (!desc.lBold()) desc.nWeight = 500;
    return kit::TFont::FromDesc(desc);
}

// A default push button nobody sees: Enter presses it.
void addHiddenDefault(kit::TDialog& oDlg, kit::Action bAction) {
    auto button = std::make_shared<kit::TButton>();
    button->New(20, 0, "", &oDlg, std::move(bAction), 0, 0, 0, nullptr, true);
    button->Hide();
}

// The lookup picture beside an edit field: its click calls the field's change action with "+".
std::shared_ptr<kit::TBitmap> lookupPicture(kit::TDialog& oDlg, kit::Rect at, std::function<void()> bLookup) {
    auto picture = std::make_shared<kit::TBitmap>();
    picture->New(
        at.top, at.left, at.width(), at.height(), "Lupa", "", true, &oDlg,
        [bLookup = std::move(bLookup)](int, int, unsigned) { bLookup(); }, true, true);
    return picture;
}

// A rectangle of a window's client area on the screen.
kit::Rect onScreen(kit::TWindow& oWnd, const kit::Rect& client) {
    // Only the top-left corner is converted. Width and height carry over unchanged.
    kit::Point corner = kit::ClientToScreen(oWnd, {client.left, client.top});
    // fromSize takes the top before the left, so y comes first.
    return kit::Rect::fromSize(corner.y, corner.x, client.width(), client.height());
}

}  // namespace

// Nothing is edited when the grid's length (bLogicLen's answer when set, else nLen) is zero or
// less, or when nCol lies outside 1..ColumnCount(). The answer is then false and uValue is left as
// it was.
bool TKXBrowse::lEditCol(int nCol, rt::Value& uValue, const std::string& cPicture, kit::Predicate bValidEdit,
                         std::optional<kit::Colour> nClrFore, std::optional<kit::Colour> nClrBack,
                         const std::string& cMsgEdit, const std::string&) {
    if ((bLogicLen ? bLogicLen() : nLen) <= 0 || nCol < 1 || nCol > ColumnCount()) return false;
    kit::TColumn& col = *aColumns[static_cast<std::size_t>(nCol - 1)];
    // A colour that is not given falls back to the grid's editing colours nEClrFore and nEClrBack,
    // which may themselves be empty.
    if (!nClrFore) nClrFore = nEClrFore;
    if (!nClrBack) nClrBack = nEClrBack;
    // A memo skips the in-cell editor and is edited in MemoEdit with the column heading in the
    // title. It stays a memo when the edit is accepted.
    if (uValue.isMemo()) {
        std::string text = uValue.string();
        if (!MemoEdit(text, "Editar: " + col.cHeading, TopLevel())) return false;
        uValue = rt::Value::memo(text);
        return true;
    }
    std::shared_ptr<kit::TFont> font = editorFont(*this);
    // The editor dialog covers the cell's screen rectangle, moved one pixel down and one to the
    // right.
    kit::Rect cell = onScreen(*this, CellRect(nCol)).offset(1, 1);
    auto editor = kit::TDialog::NewInMemory(cell.top, cell.left, cell.bottom, cell.right, "", font, true,
                                            kit::WS_POPUP, oWnd ? oWnd->TopLevel() : TopLevel());
    int width = cell.width();
    int height = cell.height();
    // A logical cell with the drop-down is edited as "Si" or "No".
    bool drop = uValue.isLogical() && lLogicDrop;
    // The combo or field binds to edited, a copy. uValue changes only after acceptance.
    rt::Value edited = drop ? rt::Value::string(uValue.asLogical() ? "Si" : "No") : uValue;
    std::shared_ptr<kit::TControl> control;
    std::shared_ptr<TGet2> get;
    if (drop) {
        auto combo = std::make_shared<kit::TComboBox>();
        combo->New(0, 0, kit::SetGetBlock(edited), {"Si", "No"}, editor.get(), width, 64, nullptr,
                   kit::CBS_DROPDOWNLIST, font, cMsgEdit);
        combo->bValid = bValidEdit;
        if (nClrFore) combo->nClrText = *nClrFore;
        if (nClrBack) combo->nClrPane = *nClrBack;
        control = combo;
    } else {
        get = std::make_shared<TGet2>();
        kit::KeyAction change;
        int left = 0;
        if (col.bChange) {
            change = [&col, get](unsigned nKey, unsigned nFlags) { return col.bChange(nKey, nFlags, *get); };
            // The lookup picture is a square two pixels smaller than the cell's height, and the
            // field starts after it. For example, a cell 20 high gets an 18x18 picture, and the
            // field starts at 20 and is 20 narrower.
            lookupPicture(*editor, kit::Rect::fromSize(0, 0, height - 2, height - 2),
                          [&col, get] { col.bChange('+', 0, *get); });
            left = height;
        }
        get->New(0, left, kit::SetGetBlock(edited), editor.get(), width - left, height, cPicture, bValidEdit,
                 nClrFore, nClrBack, font, false, nullptr, true, cMsgEdit, false, nullptr, false, false,
                 change);
        // The field is drawn without a border so that it fills the cell.
        get->nStyle &= ~kit::WS_BORDER;
        control = get;
    }
    // bPostGet gets the finished control before the dialog is shown: the combo for a logical
    // drop-down, the field otherwise.
    if (col.bPostGet) col.bPostGet(*control);
    bool accepted = false;
    // Enter presses the hidden default. Typed text is first assigned into edited so that the
    // validator and the result see it. A failing bValidEdit keeps the dialog open.
    addHiddenDefault(*editor, [&] {
        if (get && get->lChanged) get->Assign();
        if (get) get->lChanged = false;
        if (bValidEdit && !bValidEdit()) return;
        accepted = true;
        editor->End(kit::IDOK);
    });
    editor->Activate();
    // Only an accepted edit writes back. For the drop-down, the text "Si" becomes true and
    // anything else becomes false.
    if (accepted) uValue = drop ? rt::Value::logical(edited.string() == "Si") : edited;
    return accepted;
}

bool TKXBrowse::lEditLine(const rt::Value& aCols, FieldMaker bCreate1, FieldMaker bCreate2,
                          kit::Predicate bValid) {
    // When aCols is not an array there are no fields. Otherwise gets has one slot per entry, and
    // slots the maker leaves null are skipped below.
    std::size_t count = aCols.isArray() ? aCols.array().size() : 0;
    kit::Rect row = SelectedRowRect();
    int height = row.height();
    // The row editor uses the dialog font from foundation, not the grid's font.
    auto font = kit::TFont::New(foundation::CFONTNAME(), foundation::NFONTVSIZE(), foundation::NFONTHSIZE());
    auto editor = kit::TDialog::NewInMemory(0, 0, height, row.width(), "", font, true, kit::WS_POPUP,
                                            oWnd ? oWnd->TopLevel() : TopLevel());
    std::vector<std::shared_ptr<kit::TGet>> gets(count);
    // bCreate1 is used when set. bCreate2 is used only when bCreate1 is empty.
    if (FieldMaker make = bCreate1 ? bCreate1 : bCreate2) make(*editor, gets, font);
    // Each field sits on its column as the grid shows it now (frozen columns and the scroll counted).
    int right = 0;
    for (std::size_t i = 0; i < gets.size(); ++i) {
        std::shared_ptr<kit::TGet> get = gets[i];
        if (!get) continue;
        int nCol = static_cast<int>(i + 1);
        // The cell is made relative to the row. For example, with row.left 10 and a cell from 110
        // to 190, the cell becomes 100..180 and the field sits at 101..179.
        kit::Rect cell = CellRect(nCol).offset(-row.left, 0);
        kit::Rect place{0, cell.left + 1, height, cell.right - 1};
        // Columns scrolled out of sight (empty rectangle) and entries past the last column are
        // hidden and do not widen the row.
        if (cell.empty() || nCol > ColumnCount()) {
            get->Hide();
            continue;
        }
        // right keeps the farthest field edge, so the "&A" button lands just after the last
        // visible field.
        right = std::max(right, place.right);
        get->Move(place.top, place.left, place.width(), place.height());
        // A column not marked lEdit gets a bWhen that always refuses entry.
        if (!aColumns[i]->lEdit) get->bWhen = [] { return false; };
        if (!get->bChange) continue;
        auto picture = lookupPicture(*editor, kit::Rect::fromSize(0, place.left, height, height),
                                     [get] { get->bChange('+', 0); });
        picture->Hide();
        // On focus, the field shifts right by one row height to make room for the picture. Losing
        // focus puts it back at its full place.
        get->bGotFocus = [get, picture, place, height] {
            picture->Show();
            get->Move(place.top, place.left + height, place.width() - height, place.height());
        };
        get->bLostFocus = [get, picture, place] {
            picture->Hide();
            get->Move(place.top, place.left, place.width(), place.height());
        };
    }
    bool accepted = false;
    auto accept = std::make_shared<kit::TButton>();
    accept->New(
        0, right + 1, "&A", editor.get(),
        [&] {
            // When any field fails FieldsValid, the dialog stays open and nothing is accepted.
            if (!FieldsValid(gets)) return;
            accepted = true;
            editor->End(kit::IDOK);
        },
        height, height);
    kit::Rect shown = onScreen(*this, row).offset(1, 1);
    // The dialog is only now moved onto the selected row's screen position and sized to the fields
    // plus the square button: right + 1 + height wide.
    editor->Move(shown.top, shown.left, right + 1 + height, height);
    // bValid goes to Activate. accepted still turns true only through the button.
    editor->Activate({.bValid = bValid});
    return accepted;
}

}  // namespace kx::ui
