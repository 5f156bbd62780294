/*
 * Implements how a control is placed and bound. A control joins its parent either through
 * CreateIn, with pixel geometry, or through BindResource, which takes id, styles, rectangle and
 * text from the dialog template's item. Both register the control with the parent and then call
 * Link. ReplaceWindow swaps the window behind the control for another child of the same parent.
 */
#include "platform/kit/control.h"

#include <algorithm>

#include "platform/kit/dialog.h"
#include "platform/kit/font.h"

namespace kx::kit {

TControl::TControl() {
    nStyle = WS_CHILD | WS_VISIBLE;
}

unsigned TControl::GetDlgCode(unsigned) {
    return 0;
}

Point TControl::TextCellToPixels(int nRow, int nCol, const TFont& font) {
    return {nCol * font.AverageLetterWidth(), nRow * font.Metrics().tmHeight};
}

void TControl::CreateIn(TWindow* oParent, int nRow, int nCol, int nNewWidth, int nNewHeight,
                        std::uint32_t nNewStyle) {
    nStyle = nNewStyle | WS_CHILD;
    // Controls made in memory are numbered from 100 in their window, as the class library numbers them.
    if (nId == 0) nId = 100 + (oParent ? static_cast<int>(oParent->Children().size()) : 0);
    nTop = nRow;
    nLeft = nCol;
    nBottom = nRow + nNewHeight;
    nRight = nCol + nNewWidth;
    if (oParent) oParent->AddControl(shared_from_this());
    Link(false);
}

void TControl::BindResource(int nCtlId, TWindow* oDlg) {
    auto* dialog = dynamic_cast<TDialog*>(oDlg);
    // Binding needs a TDialog that has a template; any other window throws.
    if (!dialog || !dialog->Template())
        throw ResourceError("control " + std::to_string(nCtlId) +
                            " is bound to a window that has no resource");
    const DialogItem* item = dialog->Template()->Item(nCtlId);
    if (!item)
        throw ResourceError("dialog " + dialog->Template()->name.Describe() + " has no control " +
                            std::to_string(nCtlId));
    nId = nCtlId;
    // WS_CHILD is forced on whatever the template says.
    nStyle = item->nStyle | WS_CHILD;
    nExStyle = item->nExStyle;
    Rect r = dialog->ItemRect(*item);
    nTop = r.top;
    nLeft = r.left;
    nBottom = r.bottom;
    nRight = r.right;
    TakeResourceItem(*item);
    oDlg->AddControl(shared_from_this(), true);
    Link(false);
}

void TControl::Initiate(Handle) {}

bool TControl::ReplaceWindow(Handle hNew) {
    TWindow* other = WindowFromHandle(hNew);
    // hNew must be a different, known window with the same parent.
    if (!other || other == this || !oWnd || other->oWnd != oWnd) return false;
    std::shared_ptr<TWindow> replacement = other->shared_from_this();
    std::vector<std::shared_ptr<TWindow>> children = oWnd->Children();
    // The replacement is removed first so that it cannot end up listed twice. It then takes this
    // control's slot, or goes last when this control is not among the children.
    std::erase(children, replacement);
    auto own = std::find(children.begin(), children.end(), shared_from_this());
    if (own != children.end())
        *own = replacement;
    else
        children.push_back(replacement);
    oWnd->SetChildren(std::move(children));
    // The replacement leaves aControls, because this object now stands for its window.
    std::erase(oWnd->aControls, replacement);
    hWnd = hNew;
    Link(true);
    return true;
}

void TControl::TakeResourceItem(const DialogItem& item) {
    cCaption = item.cText;
}

void TControl::ListDataMembers(DataMembers& a) const {
    TWindow::ListDataMembers(a);
    a.Add("lBare", lBare);
    a.Add("cWinClass", cWinClass);
}

}  // namespace kx::kit
