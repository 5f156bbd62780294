/*
 * TSayRef extends TSay with a link target. New and ReDefine store the target and the mail flag,
 * clear lWantClick, and hand the rest to the base. HandleEvent routes mouse messages to the
 * overrides below, and answers the hit test itself so that clicks reach the label. Most overrides
 * defer to the base while lDrag is set. Otherwise they run the user's block if one is set, or else
 * show the hand cursor. Left button-up also opens cHRef through the desktop.
 */
#include "errors/say_ref.h"

#include "platform/kit/backend.h"
#include "platform/kit/icon.h"
#include "platform/kit/messages.h"
#include "platform/kit/tooltip.h"
#include "platform/os/desktop.h"

namespace kx::errors {
namespace {

// A label answers the hit test itself, so that it receives the mouse clicks a static text lets through.
constexpr kit::LResult kHitClient = 1;

void showHandCursor() {
    // Made once on first use and shared by every link for the rest of the process.
    static const auto hand = kit::TCursor::Shape(kit::CursorShape::Hand);
    kit::CurrentBackend().SetCursor(hand.get());
}

}  // namespace

TSayRef& TSayRef::New(int nRow, int nCol, kit::TextBlock bText, kit::TWindow* oWnd,
                      const std::string& cNewHRef, bool lNewMailTo, std::shared_ptr<kit::TFont> oNewFont,
                      bool lCentered, bool lRight, bool lPixels, std::optional<kit::Colour> nNewClrText,
                      std::optional<kit::Colour> nNewClrBack, int nNewWidth, int nNewHeight, bool lDesign,
                      bool lNewUpdate) {
    cHRef = cNewHRef;
    lMailTo = lNewMailTo;
    // lWantClick starts false in both New and ReDefine, so mouse moves go to this class's
    // MouseMove until something sets it.
    lWantClick = false;
    TSay::New(nRow, nCol, std::move(bText), oWnd, "", std::move(oNewFont), lCentered, lRight, false, lPixels,
              nNewClrText, nNewClrBack, nNewWidth, nNewHeight, lDesign, lNewUpdate);
    return *this;
}

TSayRef& TSayRef::ReDefine(int nCtlId, kit::TextBlock bText, kit::TWindow* oWnd, const std::string& cNewHRef,
                           bool lNewMailTo, std::optional<kit::Colour> nNewClrText,
                           std::optional<kit::Colour> nNewClrBack, bool lNewUpdate,
                           std::shared_ptr<kit::TFont> oNewFont) {
    cHRef = cNewHRef;
    lMailTo = lNewMailTo;
    lWantClick = false;
    TSay::ReDefine(nCtlId, std::move(bText), oWnd, "", nNewClrText, nNewClrBack, lNewUpdate,
                   std::move(oNewFont));
    return *this;
}

kit::LResult TSayRef::HandleEvent(unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam) {
    // The position is taken from nLParam for every message, but only the mouse cases use it.
    int nRow = kit::YOf(nLParam);
    int nCol = kit::XOf(nLParam);
    auto nKeyFlags = static_cast<unsigned>(nWParam);
    switch (nMsg) {
        case kit::WM_MOUSEMOVE:
            // While dragging, or with lWantClick set, the base handles the move, and the
            // message-bar text and tooltip check are skipped.
            if (!lDrag && !lWantClick) return MouseMove(nRow, nCol, nKeyFlags);
            return TSay::MouseMove(nRow, nCol, nKeyFlags);
        case kit::WM_LBUTTONDOWN:
            return LButtonDown(nRow, nCol, nKeyFlags);
        case kit::WM_LBUTTONUP:
            return LButtonUp(nRow, nCol, nKeyFlags);
        case kit::WM_LBUTTONDBLCLK:
            return LDblClick(nRow, nCol, nKeyFlags);
        case kit::WM_RBUTTONDOWN:
            return RButtonDown(nRow, nCol, nKeyFlags);
        case kit::WM_RBUTTONUP:
            return RButtonUp(nRow, nCol, nKeyFlags);
        case kit::WM_NCHITTEST:
            return kHitClient;
        default:
            // Every message not listed above goes to the base unchanged.
            return TSay::HandleEvent(nMsg, nWParam, nLParam);
    }
}

kit::LResult TSayRef::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    if (lDrag) return TSay::LButtonDown(nRow, nCol, nKeyFlags);
    // A set block replaces the default: it runs, the cursor is left alone and the
    // default-constructed result is answered.
    if (bLClicked) {
        bLClicked(nRow, nCol, nKeyFlags);
        return kit::LResult();
    }
    showHandCursor();
    return 0;
}

kit::LResult TSayRef::LButtonUp(int nRow, int nCol, unsigned nKeyFlags) {
    if (lDrag) return TSay::LButtonUp(nRow, nCol, nKeyFlags);
    if (bLButtonUp) {
        bLButtonUp(nRow, nCol, nKeyFlags);
        return kit::LResult();
    }
    // With lMailTo set, a target T is opened as "mailto:T"; without it, T is opened as it is.
    showHandCursor();
    // The desktop's opener, never a shell command; a link without a target opens nothing.
    if (!cHRef.empty()) os::openWithDesktop((lMailTo ? "mailto:" : "") + cHRef, std::chrono::milliseconds(0));
    return 0;
}

// Unlike the single-click handlers, double clicks have no drag check.
kit::LResult TSayRef::LDblClick(int nRow, int nCol, unsigned nKeyFlags) {
    if (bLDblClick) {
        bLDblClick(nRow, nCol, nKeyFlags);
        return kit::LResult();
    }
    showHandCursor();
    return 0;
}

kit::LResult TSayRef::RButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    // The right-button handlers run their block and still show the hand cursor, and they always
    // answer 0.
    if (bRClicked) bRClicked(nRow, nCol, nKeyFlags);
    showHandCursor();
    return 0;
}

kit::LResult TSayRef::RButtonUp(int nRow, int nCol, unsigned nKeyFlags) {
    if (bRButtonUp) bRButtonUp(nRow, nCol, nKeyFlags);
    showHandCursor();
    return 0;
}

kit::LResult TSayRef::MouseMove(int nRow, int nCol, unsigned nKeyFlags) {
    // These run before the drag check, so they also happen when MouseMove is called during a drag.
    SetMsg(cMsg);
    kit::CheckToolTip(*this);
    if (lDrag) return TSay::MouseMove(nRow, nCol, nKeyFlags);
    if (bMMoved) {
        bMMoved(nRow, nCol, nKeyFlags);
        return kit::LResult();
    }
    showHandCursor();
    return 0;
}

}  // namespace kx::errors
