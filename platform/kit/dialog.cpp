/*
 * Builds and runs TDialog windows. The factories take geometry from a resource template or from
 * the caller and convert dialog units to pixels with base sizes measured from a font. Activate
 * resets the run state and sends WM_INITDIALOG, which makes the resource's controls and runs the
 * on-init action. It then creates and shows the window, focuses the first tab stop, and for a
 * modal dialog disables the owner and loops until End sets ended_. close runs from End for a
 * modeless dialog and from Activate's Finish guard for a modal one; it sends WM_DESTROY to the
 * dialog, then to its descendants, before the back end drops the window.
 */
#include "platform/kit/dialog.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/backend.h"
#include "platform/kit/canvas.h"
#include "platform/kit/control_factory.h"
#include "platform/kit/event_hooks.h"
#include "platform/kit/focus.h"
#include "platform/kit/font.h"
#include "platform/kit/image.h"
#include "platform/kit/look.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/resources.h"
#include "platform/kit/window_actions.h"

namespace kx::kit {
namespace {

// Private message: run the start action queued by the first paint.
constexpr unsigned kRunStart = WM_USER + 0x3F00;

// Climbs through parents only while the window is a child, so a popup owned by the dialog is not
// inside it; a null window gives false.
bool isInside(TWindow* window, TWindow* top) {
    for (TWindow* w = window; w; w = w->IsChild() ? w->oWnd : nullptr)
        if (w == top) return true;
    return false;
}

// The first child in child order that is a control, a tab stop, visible and enabled; nullptr when
// there is none.
TWindow* firstTabStop(TWindow& dialog) {
    for (auto& child : dialog.Children()) {
        auto* control = dynamic_cast<TControl*>(child.get());
        if (control && control->IsTabStop() && control->IsVisible() && control->IsEnabled()) return control;
    }
    return nullptr;
}

// Every window inside the dialog hears of its end after the dialog, as under Windows.
void destroyChildren(TWindow& window) {
    // Iterates a copy of the child list, so a WM_DESTROY handler that changes the children cannot
    // invalidate the loop.
    for (const auto& child : std::vector(window.Children())) {
        child->SendMsg(WM_DESTROY);
        destroyChildren(*child);
    }
}

}  // namespace

int MulDiv(int a, int b, int c) {
    // A zero divisor answers -1.
    if (c == 0) return -1;
    // Double arithmetic keeps a * b from overflowing int; lround then rounds halves away from
    // zero: MulDiv(10, 3, 4) is 7.5, giving 8, and MulDiv(-10, 3, 4) gives -8.
    double exact = static_cast<double>(a) * b / c;
    return static_cast<int>(std::lround(exact));
}

std::shared_ptr<TDialog> TDialog::New(const ResourceName& cResName, TWindow* oWnd,
                                      std::shared_ptr<TFont> oFont) {
    auto tpl = FindDialog(cResName);
    if (!tpl) throw ResourceError("dialog resource " + cResName.Describe() + " not found");
    auto dialog = std::make_shared<TDialog>();
    dialog->template_ = tpl;
    dialog->oWnd = oWnd;
    // The window becomes visible only in Activate, and a dialog is never made a child.
    dialog->nStyle = tpl->nStyle & ~WS_VISIBLE & ~WS_CHILD;
    dialog->nExStyle = tpl->nExStyle;
    dialog->cCaption = tpl->cCaption;
    dialog->nHelpId = tpl->nHelpId;
    if (!LookIsClassic()) dialog->nClrPane = kHouseDialogColour;
    if (tpl->nPointSize > 0) {
        // Points become pixels at 96 per inch, negated: 8 points give -MulDiv(8, 96, 72) = -11. A
        // weight of 600 or more asks for bold.
        dialog->templateFont_ = TFont::New(tpl->cFaceName, 0, -MulDiv(tpl->nPointSize, 96, 72),
                                           tpl->nWeight >= 600, tpl->lItalic);
        // Without a point size, the defaults baseX_ 8 and baseY_ 16 stay.
        dialog->baseX_ = dialog->templateFont_->AverageLetterWidth();
        dialog->baseY_ = dialog->templateFont_->Metrics().tmHeight;
    }
    // A caller's font replaces the template's for drawing, but the units were already measured
    // with the template font.
    dialog->oFont = oFont ? std::move(oFont) : dialog->templateFont_;
    Rect insets = FrameInsets(dialog->nStyle, dialog->nExStyle);
    dialog->nTop = dialog->UnitsToPixelsY(tpl->y);
    dialog->nLeft = dialog->UnitsToPixelsX(tpl->x);
    // Template cx and cy give the client size, and frame insets are added to bound the whole
    // window: with baseX_ 7, cx 100 gives 175 pixels plus the left and right insets.
    dialog->nBottom = dialog->nTop + dialog->UnitsToPixelsY(tpl->cy) + insets.top + insets.bottom;
    dialog->nRight = dialog->nLeft + dialog->UnitsToPixelsX(tpl->cx) + insets.left + insets.right;
    RunLinkHook(*dialog);
    return dialog;
}

std::shared_ptr<TDialog> TDialog::NewInMemory(int nTop, int nLeft, int nBottom, int nRight,
                                              const std::string& cTitle, std::shared_ptr<TFont> oFont,
                                              bool lPixels, std::uint32_t nNewStyle, TWindow* oWnd) {
    auto dialog = std::make_shared<TDialog>();
    dialog->oWnd = oWnd;
    dialog->nStyle = nNewStyle & ~WS_VISIBLE & ~WS_CHILD;
    dialog->cCaption = cTitle;
    dialog->oFont = std::move(oFont);
    if (!LookIsClassic()) dialog->nClrPane = kHouseDialogColour;
    // Here dialog units are measured with the font the dialog draws with, before any coordinate is
    // converted.
    if (!lPixels) {
        auto font = dialog->Font();
        dialog->baseX_ = font->AverageLetterWidth();
        dialog->baseY_ = font->Metrics().tmHeight;
        nTop = dialog->UnitsToPixelsY(nTop);
        nBottom = dialog->UnitsToPixelsY(nBottom);
        nLeft = dialog->UnitsToPixelsX(nLeft);
        nRight = dialog->UnitsToPixelsX(nRight);
    }
    dialog->nTop = nTop;
    dialog->nLeft = nLeft;
    dialog->nBottom = nBottom;
    dialog->nRight = nRight;
    RunLinkHook(*dialog);
    return dialog;
}

std::shared_ptr<TDialog> TDialog::New(int nTop, int nLeft, int nBottom, int nRight, const std::string& cTitle,
                                      std::optional<ResourceName> cResName, int, bool,
                                      std::optional<std::uint32_t> nStyle, std::optional<Colour> nClrText,
                                      std::optional<Colour> nClrBack, std::shared_ptr<TBrush> oBrush,
                                      TWindow* oWnd, bool lPixels, std::shared_ptr<TIcon> oIco,
                                      std::shared_ptr<TFont> oFont, int nHelpId) {
    std::shared_ptr<TDialog> dialog;
    if (cResName) {
        dialog = New(*cResName, oWnd, std::move(oFont));
        // For a resource dialog, only a non-empty title and a given style override the template.
        if (!cTitle.empty()) dialog->cCaption = cTitle;
        if (nStyle) dialog->nStyle = *nStyle & ~WS_VISIBLE & ~WS_CHILD;
    } else {
        dialog = NewInMemory(nTop, nLeft, nBottom, nRight, cTitle, std::move(oFont), lPixels,
                             nStyle.value_or(kMemoryDialogStyle), oWnd);
    }
    // The house look keeps its own background; the classic look takes the caller's colours.
    if (nClrText) dialog->nClrText = *nClrText;
    if (nClrBack && LookIsClassic()) dialog->nClrPane = *nClrBack;
    dialog->oBrush = std::move(oBrush);
    dialog->oIcon = std::move(oIco);
    // A help id of 0 keeps the template's.
    if (nHelpId) dialog->nHelpId = nHelpId;
    return dialog;
}

int TDialog::UnitsToPixelsX(int units) const {
    // With baseX_ 6, 10 units give MulDiv(10, 6, 4) = 15 pixels.
    return MulDiv(units, baseX_, 4);
}

int TDialog::UnitsToPixelsY(int units) const {
    // With baseY_ 16, 10 units give MulDiv(10, 16, 8) = 20 pixels.
    return MulDiv(units, baseY_, 8);
}

Rect TDialog::ItemRect(const DialogItem& item) const {
    return Rect::fromSize(UnitsToPixelsY(item.y), UnitsToPixelsX(item.x), UnitsToPixelsX(item.cx),
                          UnitsToPixelsY(item.cy));
}

LResult TDialog::HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) {
    // An installed hook takes every message in place of mdHandleEvent.
    if (const EventHook& hook = DialogHook()) return hook(*this, nMsg, nWParam, nLParam);
    return mdHandleEvent(nMsg, nWParam, nLParam);
}

LResult TDialog::mdHandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) {
    switch (nMsg) {
        case WM_INITDIALOG:
            return Initiate(nWParam, nLParam);
        case WM_PAINT:
            return Display();
        case kRunStart: {
            // Moved out and cleared first, so the action runs at most once per posted message,
            // even if it repaints.
            Action start = std::move(bStart);
            bStart = nullptr;
            if (start) start();
            return 0;
        }
        case WM_CLOSE:
            // Closing counts as a cancel and goes through End, so the valid action can refuse it.
            End(IDCANCEL);
            return 0;
        default:
            return TWindow::HandleEvent(nMsg, nWParam, nLParam);
    }
}

LResult TDialog::Initiate(WParam, LParam) {
    initiate();
    return 1;
}

LResult TDialog::Display() {
    LResult result = mHandleEvent(WM_PAINT, 0, 0);
    // startQueued_ keeps later paints from posting again until Activate resets it. Posting rather
    // than sending runs the start action after this paint has finished.
    if (bStart && !startQueued_) {
        startQueued_ = true;
        PostMsg(kRunStart);
    }
    return result;
}

void TDialog::EraseBackground(Canvas& canvas) {
    TWindow::EraseBackground(canvas);
    // The picture is tiled over the client rectangle after the plain background has been painted.
    if (auto picture = HouseBackground()) canvas.TileImage(*picture, GetCliRect());
}

LResult TDialog::Command(WParam nWParam, LParam) {
    unsigned id = LoWord(nWParam);
    // OK and Cancel end the dialog with their id as the result; any other command answers nullopt,
    // unhandled.
    if (id == IDOK || id == IDCANCEL) {
        End(static_cast<int>(id));
        return 0;
    }
    return std::nullopt;
}

void TDialog::buildResourceChildren() {
    std::vector<std::shared_ptr<TWindow>> children;
    for (const DialogItem& item : template_->aItems) {
        std::shared_ptr<TWindow> bound;
        // An existing control with the item's id is used instead of making a new one. Id -1 never
        // matches, and the last match wins.
        for (auto& control : aControls)
            if (control->nId == item.nId && item.nId != -1) bound = control;
        if (!bound) {
            auto bare = MakeControlForItem(item);
            bare->oWnd = this;
            Rect r = ItemRect(item);
            bare->nTop = r.top;
            bare->nLeft = r.left;
            bare->nBottom = r.bottom;
            bare->nRight = r.right;
            bare->TakeResourceItem(item);
            bound = bare;
        }
        children.push_back(bound);
    }
    // Controls made in memory on top of a resource dialog come after its template's.
    for (auto& control : aControls)
        if (std::find(children.begin(), children.end(), control) == children.end())
            children.push_back(control);
    // Template items come first in child order, so firstTabStop follows the template.
    SetChildren(std::move(children));
}

void TDialog::initiate() {
    if (template_) buildResourceChildren();
    // Iterates a copy of the child list, so a control's Initiate can change the children safely
    // for the loop.
    for (const auto& child : std::vector<std::shared_ptr<TWindow>>(Children()))
        if (auto* control = dynamic_cast<TControl*>(child.get())) control->Initiate(hWnd);
    // Centring comes after the controls exist and before the on-init action runs.
    if (lCentered) Center();
    if (bInit) bInit();
}

int TDialog::Activate(const ActivateOptions& options) {
    // Activating from here until just before the loop.
    std::optional<ActivatingGuard> activating(std::in_place);
    lCentered = options.lCentered;
    if (options.bValid) bValid = options.bValid;
    if (options.bInit) bInit = options.bInit;
    if (options.bPainted) bPainted = options.bPainted;
    if (options.bLClicked) bLClicked = options.bLClicked;
    lModal = options.lModal;
    // Reset so that a dialog which has ended can be activated again.
    ended_ = false;
    startQueued_ = false;
    nResult = 0;
    SendMsg(WM_INITDIALOG);
    if (ended_) {  // ended from its own on-init action
        close();
        return nResult;
    }
    nStyle |= WS_VISIBLE;
    lCreated = true;
    CurrentBackend().CreateWindow(*this);
    CurrentBackend().ShowWindow(*this, true);
    // Focus goes to the first tab stop unless the on-init action already put it inside the dialog.
    if (!isInside(FocusedWindow(), this))
        if (TWindow* first = firstTabStop(*this)) first->SetFocus();
    Refresh();
    if (!lModal) return 0;

    // The owner is re-enabled at the end only if this dialog disabled it.
    bool ownerWasEnabled = oWnd && oWnd->IsEnabled();
    if (ownerWasEnabled) oWnd->Disable();
    CurrentBackend().ModalStarted(*this);
    // Holds a reference for the whole loop, so the dialog outlives its callers dropping theirs.
    auto self = std::static_pointer_cast<TDialog>(shared_from_this());
    // The destructor closes the dialog, re-enables the owner and reports the end of the modal run,
    // also when the loop leaves by an exception.
    struct Finish {
        TDialog& dialog;
        bool reenableOwner;
        ~Finish() {
            dialog.close();
            if (reenableOwner && dialog.oWnd) dialog.oWnd->Enable();
            CurrentBackend().ModalEnded(dialog);
        }
    } finish{*this, ownerWasEnabled};
    activating.reset();
    RunModalLoop(*this, [this] { return ended_; });
    return nResult;
}

bool TDialog::End(int nNewResult) {
    // A request after the end succeeds without asking the valid action again.
    if (ended_) return true;
    if (bValid && !bValid()) return false;
    nResult = nNewResult;
    ended_ = true;
    // A modal dialog is closed by Activate's Finish once the loop sees ended_; a modeless one
    // closes here at once.
    if (!lModal) close();
    return true;
}

void TDialog::close() {
    // Focus is cleared even when the window was never created.
    if (isInside(FocusedWindow(), this)) ClearFocus();
    // A second close does nothing more.
    if (!lCreated) return;
    SendMsg(WM_DESTROY);
    destroyChildren(*this);
    CurrentBackend().DestroyWindow(*this);
    lCreated = false;
    nStyle &= ~WS_VISIBLE;
}

void TDialog::Center() {
    Rect area;
    // Centres over the owner's top-level window when it is visible, otherwise over the screen: an
    // owner at left 100, width 600, and a dialog of width 200 give left 300.
    if (oWnd && oWnd->TopLevel() && oWnd->TopLevel()->IsVisible()) {
        area = oWnd->TopLevel()->GetRect();
    } else {
        Size screen = CurrentBackend().ScreenSize();
        area = {0, 0, screen.cy, screen.cx};
    }
    Move(area.top + (area.height() - nHeight()) / 2, area.left + (area.width() - nWidth()) / 2);
}

void TDialog::ListDataMembers(DataMembers& a) const {
    TWindow::ListDataMembers(a);
    a.Add("bStart", bStart);
    a.Add("bInit", bInit);
    a.Add("lCentered", lCentered);
    a.Add("lModal", lModal);
    a.Add("nResult", nResult);
    a.Add("cKind", cKind);
    a.AddObject("oIcon", oIcon, "TICON");
}

}  // namespace kx::kit
