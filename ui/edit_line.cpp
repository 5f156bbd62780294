/*
 * Builds a borderless or captioned popup dialog over a browse's selected row. It makes one label
 * per say and the fields from a maker, then lays them out on the browse's column widths with an
 * "&A" button at the end and runs the dialog. The result reports whether that button accepted.
 */
#include "ui/edit_line.h"

#include <algorithm>

#include "foundation/dialog_font.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/font.h"
#include "platform/kit/system_metrics.h"
#include "platform/rt/array.h"

namespace kx::ui {
namespace {

constexpr kit::Colour kLabelBlue = 0x800000;

}  // namespace

bool LEDITLINE(kit::TWBrowse& oBrw, const rt::Value& aCols, FieldMaker bCreate1, FieldMaker bCreate2,
               const std::string& cCaption, kit::Predicate bWhen, kit::Predicate bValid,
               const std::vector<std::string>& aSays, std::optional<int> nTop, bool lAbove) {
    // A refused when-condition builds nothing and returns false.
    if (bWhen && !bWhen()) return false;
    // Anything other than an array means no columns, so no fields are placed.
    std::size_t count = aCols.isArray() ? aCols.array().size() : 0;
    kit::Rect row = oBrw.SelectedRowRect();
    int rowHeight = row.height();
    std::vector<int> widths = oBrw.GetColSizes();
    // Zero widths are added when the browse has fewer column sizes than edited columns, so
    // widths[i] stays in range.
    widths.resize(std::max(widths.size(), count), 0);

    std::uint32_t style =
        kit::WS_POPUP | (cCaption.empty() ? kit::WS_BORDER : kit::WS_CAPTION | kit::WS_SYSMENU);
    auto buttonFont = kit::TFont::New("Ms Sans Serif", foundation::NFONTVSIZE(), foundation::NFONTHSIZE());
    auto browseFont = oBrw.Font();
    auto fieldFont =
        kit::TFont::New("Ms Sans Serif", browseFont->nWidth(), browseFont->nHeight(), browseFont->lBold());
    auto editor = kit::TDialog::NewInMemory(0, 0, 10, 10, cCaption, fieldFont, true, style,
                                            oBrw.oWnd ? oBrw.oWnd->TopLevel() : oBrw.TopLevel());
    std::vector<std::shared_ptr<kit::TSay>> labels;
    for (const std::string& text : aSays) {
        labels.push_back(std::make_shared<kit::TSay>());
        labels.back()->New(0, 0, kit::Text(text), editor.get(), "", fieldFont, false, false, false, true,
                           kLabelBlue);
    }
    std::vector<std::shared_ptr<kit::TGet>> gets(count);
    // bCreate2 is used only when bCreate1 is empty; with neither, gets stays all null.
    if (FieldMaker make = bCreate1 ? bCreate1 : bCreate2) make(*editor, gets, fieldFont);
    bool accepted = false;
    auto accept = std::make_shared<kit::TButton>();
    accept->New(
        0, 0, "&A", editor.get(),
        [&] {
            if (!FieldsValid(gets)) return;
            accepted = true;
            editor->End(kit::IDOK);
        },
        20, rowHeight + 8, 0, buttonFont);

    // Labels on the first line, the fields below them; each on its column, the button after the last.
    int labelHeight = fieldFont->Metrics().tmHeight;
    // Fields sit at row 1 without labels, otherwise below the label line plus 5 pixels.
    int start = aSays.empty() ? 1 : labelHeight + 5;
    int x = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i < labels.size()) labels[i]->Move(1, x, widths[i], labelHeight);
        if (gets[i]) gets[i]->Move(start, x, widths[i], rowHeight + 8);
        x += widths[i] + 2;
    }
    // Labels beyond the edited columns have no place, so they stay hidden.
    for (std::size_t i = count; i < labels.size(); ++i)
        labels[i]->Hide();
    // Drops the last 2-pixel gap and adds 13. Widths 50 and 30 give x = 84 and buttonLeft = 95; no
    // columns give 13.
    int buttonLeft = std::max(0, x - 2) + 13;
    accept->Move(start, buttonLeft, 20, rowHeight + 8);
    int height =
        rowHeight + 19 + start + (cCaption.empty() ? 0 : kit::GetSystemMetrics(kit::SM_CYCAPTION) - 1);
    kit::Point corner = kit::ClientToScreen(oBrw, {row.left, nTop.value_or(row.top)});
    // With lAbove the top becomes corner.y minus the height, so the editor's bottom meets the row.
    int top = corner.y - 4 - (lAbove ? height - 4 : 0);
    editor->Move(top, corner.x, buttonLeft + 20 + 10, height);
    editor->Activate({.bValid = bValid});
    return accepted;
}

}  // namespace kx::ui
