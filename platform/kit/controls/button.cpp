/*
 * Push buttons, check boxes, radio buttons and group boxes, each drawn by its own Paint in the
 * classic look. A mouse press latches lPressed and repaints; the release clears it and calls Click
 * only when it ends inside the client area. The space key and BM_CLICK call Click too, so every
 * way in passes the same enabled and when-condition checks. A check box or radio button keeps no
 * state of its own: it reads and writes its bound get/set value on each Paint and Click.
 * RunAcceptOrRefuse uses two push buttons to end a dialog.
 */
#include "platform/kit/controls/button.h"

#include <utility>
#include "platform/kit/binding.h"
#include "platform/kit/canvas.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"

namespace kx::kit {
namespace {

// Side in pixels of the check or radio box; the side caption starts 5 pixels after it, at x = 18.
constexpr int kBoxSize = 13;

// A dotted one-pixel outline kept inside r by using right - 1 and bottom - 1; Save and Restore
// give the caller back its pen.
void drawFocus(Canvas& canvas, const Rect& r) {
    canvas.Save();
    canvas.SetPen(PS_DOT, 1, 0);
    canvas.MoveTo(r.left, r.top);
    canvas.LineTo(r.right - 1, r.top);
    canvas.LineTo(r.right - 1, r.bottom - 1);
    canvas.LineTo(r.left, r.bottom - 1);
    canvas.LineTo(r.left, r.top);
    canvas.Restore();
}

// The caption beside a check box or radio button.
void drawSideCaption(TButton& button, Canvas& canvas) {
    // Rect is {top, left, bottom, right}: the full client height, from x = 18 to the right edge.
    Rect text{0, kBoxSize + 5, button.GetCliRect().bottom, button.GetCliRect().right};
    canvas.SetBkMode(TRANSPARENT);
    canvas.SetTextColor(button.IsEnabled() ? button.nClrText : GetSysColor(COLOR_GRAYTEXT));
    canvas.DrawText(button.cCaption, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (button.HasFocus()) {
        Rect need = text;
        // DT_CALCRECT only measures. Centring the measured height gives the focus box, e.g. client
        // 20 high and text 14 high gives top 3 and a box from row 2 to row 18.
        canvas.DrawText(button.cCaption, need, DT_CALCRECT | DT_SINGLELINE);
        int top = (text.height() - need.height()) / 2;
        drawFocus(canvas, {top - 1, text.left - 1, top + need.height() + 1, need.right + 1});
    }
}

Rect boxRect(const TWindow& w) {
    // Centres the box vertically, e.g. a client 21 high gives top 4 and rows 4 to 17.
    int top = (w.GetCliRect().height() - kBoxSize) / 2;
    return {top, 0, top + kBoxSize, kBoxSize};
}

// White inside when enabled, the face colour when disabled; two nested edges one pixel apart give
// the sunken border.
void sunkenBox(Canvas& canvas, const Rect& box, bool enabled) {
    canvas.FillRect(box, enabled ? 0xFFFFFF : GetSysColor(COLOR_BTNFACE));
    canvas.Edge(box, GetSysColor(COLOR_BTNSHADOW), 0xFFFFFF);
    canvas.Edge({box.top + 1, box.left + 1, box.bottom - 1, box.right - 1}, GetSysColor(COLOR_3DDKSHADOW),
                GetSysColor(COLOR_3DLIGHT));
}

}  // namespace

TButton& TButton::New(int nRow, int nCol, const std::string& cNewCaption, TWindow* oWnd, Action bNewAction,
                      int nNewWidth, int nNewHeight, int nNewHelpId, std::shared_ptr<TFont> oNewFont,
                      bool lNewDefault) {
    // The fields are set before CreateIn, because the style it gets depends on lDefault.
    cCaption = cNewCaption;
    bAction = std::move(bNewAction);
    nHelpId = nNewHelpId;
    oFont = std::move(oNewFont);
    lDefault = lNewDefault;
    nClrText = GetSysColor(COLOR_BTNTEXT);
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight,
             WS_VISIBLE | WS_TABSTOP | (lDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
    return *this;
}

TButton& TButton::ReDefine(int nCtlId, Action bNewAction, TWindow* oWnd, int nNewHelpId,
                           const std::string& cNewMsg, Predicate bNewWhen) {
    // BindResource comes first: lDefault is read from nStyle, the style of the bound resource
    // control.
    BindResource(nCtlId, oWnd);
    bAction = std::move(bNewAction);
    nHelpId = nNewHelpId;
    cMsg = cNewMsg;
    bWhen = std::move(bNewWhen);
    lDefault = (nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    nClrText = GetSysColor(COLOR_BTNTEXT);
    return *this;
}

std::string TButton::GetText() const {
    std::string out;
    // Each "&" drops out and the next character is kept as is, so "Save &As" gives "Save As" and
    // "&&" gives "&". A lone "&" at the end stays.
    for (std::size_t i = 0; i < cCaption.size(); ++i) {
        if (cCaption[i] == '&' && i + 1 < cCaption.size()) ++i;
        out += cCaption[i];
    }
    return out;
}

LResult TButton::HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) {
    // A BM_CLICK sent to the button goes through Click and its checks.
    if (nMsg == BM_CLICK) {
        Click();
        return 0;
    }
    return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

LResult TButton::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    // The button is drawn pushed in at once.
    lPressed = true;
    Refresh();
    return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

LResult TButton::LButtonUp(int nRow, int nCol, unsigned nKeyFlags) {
    // Reads and clears the latch together. A release outside the client area only redraws the
    // button unpressed; a release inside after a press on it clicks it. The point is {x, y}, hence
    // {nCol, nRow}.
    bool wasPressed = std::exchange(lPressed, false);
    Refresh();
    TControl::LButtonUp(nRow, nCol, nKeyFlags);
    if (wasPressed && GetCliRect().contains({nCol, nRow})) Click();
    return 0;
}

LResult TButton::KeyChar(unsigned nKey, unsigned nFlags) {
    if (nKey == VK_SPACE) {
        Click();
        return 0;
    }
    return TControl::KeyChar(nKey, nFlags);
}

// Repaints so the focus outline is drawn.
LResult TButton::GotFocus() {
    Refresh();
    return TControl::GotFocus();
}

// Repaints so the focus outline is erased.
LResult TButton::LostFocus() {
    Refresh();
    return TControl::LostFocus();
}

void TButton::Click() {
    if (!IsEnabled() || (bWhen && !bWhen())) return;
    // Holds an owning reference until Click returns, so the button stays alive even if the action
    // lets go of every other one.
    auto keep = shared_from_this();
    if (bAction)
        bAction();
    else if (oWnd)
        oWnd->SendMsg(WM_COMMAND, MakeLong(static_cast<unsigned>(nId), BN_CLICKED), hWnd);
}

void TButton::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    // The default look follows the style bits, not lDefault.
    bool isDefault = (nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    canvas.FillRect(r, GetSysColor(COLOR_BTNFACE));
    // A default or focused button gets a black outer frame, and everything else moves in by one
    // pixel.
    if (isDefault || HasFocus()) {
        canvas.FrameRect(r, 0);
        r = {r.top + 1, r.left + 1, r.bottom - 1, r.right - 1};
    }
    // Pressed: a flat shadow frame. Not pressed: two raised edges.
    if (lPressed) {
        canvas.FrameRect(r, GetSysColor(COLOR_BTNSHADOW));
    } else {
        canvas.Edge(r, 0xFFFFFF, GetSysColor(COLOR_3DDKSHADOW));
        canvas.Edge({r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}, GetSysColor(COLOR_3DLIGHT),
                    GetSysColor(COLOR_BTNSHADOW));
    }
    // Pressed text moves one pixel right and down.
    Rect text = r.offset(lPressed ? 1 : 0, lPressed ? 1 : 0);
    canvas.SetBkMode(TRANSPARENT);
    if (IsEnabled()) {
        canvas.SetTextColor(nClrText);
        canvas.DrawText(cCaption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        // Disabled: a white copy one pixel down and right, under a shadow-coloured copy, so the
        // caption looks engraved.
        Rect shadow = text.offset(1, 1);
        canvas.SetTextColor(0xFFFFFF);
        canvas.DrawText(cCaption, shadow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        canvas.SetTextColor(GetSysColor(COLOR_BTNSHADOW));
        canvas.DrawText(cCaption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (HasFocus()) drawFocus(canvas, {r.top + 3, r.left + 3, r.bottom - 3, r.right - 3});
}

TCheckBox& TCheckBox::New(int nRow, int nCol, const std::string& cNewCaption, rt::Value bNewSetGet,
                          TWindow* oWnd, int nNewWidth, int nNewHeight, Action bNewChange) {
    cCaption = cNewCaption;
    bSetGet = std::move(bNewSetGet);
    bChange = std::move(bNewChange);
    // Takes the parent's pane colour, because the side caption is drawn with a transparent
    // background.
    if (oWnd) nClrPane = oWnd->nClrPane;
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX);
    return *this;
}

TCheckBox& TCheckBox::ReDefine(int nCtlId, rt::Value bNewSetGet, TWindow* oWnd, Action bNewChange) {
    BindResource(nCtlId, oWnd);
    bSetGet = std::move(bNewSetGet);
    bChange = std::move(bNewChange);
    nClrPane = oWnd->nClrPane;
    return *this;
}

bool TCheckBox::GetCheck() const {
    rt::Value value = ReadBound(bSetGet);
    // Only a logical true counts as checked; nil or any other type reads as unchecked.
    return value.isLogical() && value.asLogical();
}

void TCheckBox::SetCheck(bool lOn) {
    WriteBound(bSetGet, rt::Value::logical(lOn));
    Refresh();
}

void TCheckBox::Click() {
    if (!IsEnabled() || (bWhen && !bWhen())) return;
    // The toggle is written through the binding before bChange runs, so bChange sees the new
    // value.
    SetCheck(!GetCheck());
    if (bChange) bChange();
}

void TCheckBox::Paint() {
    Canvas& canvas = *hDC;
    Rect box = boxRect(*this);
    sunkenBox(canvas, box, IsEnabled());
    if (GetCheck()) {
        canvas.SetPen(PS_SOLID, 1, IsEnabled() ? 0 : GetSysColor(COLOR_BTNSHADOW));
        // Three strokes, each one pixel lower than the last, make a three-pixel-thick tick. With
        // the box at (0, 4) the first stroke runs (3,9), (5,11), (10,6).
        for (int d = 0; d < 3; ++d) {
            canvas.MoveTo(box.left + 3, box.top + 5 + d);
            canvas.LineTo(box.left + 5, box.top + 7 + d);
            canvas.LineTo(box.left + 10, box.top + 2 + d);
        }
    }
    drawSideCaption(*this, canvas);
}

TRadio& TRadio::New(int nRow, int nCol, const std::string& cNewCaption, rt::Value bNewSetGet, int nNewOption,
                    TWindow* oWnd, int nNewWidth, int nNewHeight, Action bNewChange) {
    cCaption = cNewCaption;
    bSetGet = std::move(bNewSetGet);
    nOption = nNewOption;
    bChange = std::move(bNewChange);
    if (oWnd) nClrPane = oWnd->nClrPane;
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON);
    return *this;
}

TRadio& TRadio::ReDefine(int nCtlId, rt::Value bNewSetGet, int nNewOption, TWindow* oWnd, Action bNewChange) {
    BindResource(nCtlId, oWnd);
    bSetGet = std::move(bNewSetGet);
    nOption = nNewOption;
    bChange = std::move(bNewChange);
    nClrPane = oWnd->nClrPane;
    return *this;
}

bool TRadio::lChecked() const {
    rt::Value value = ReadBound(bSetGet);
    // Checked when the bound number equals nOption, e.g. 2.0 with nOption 2.
    return value.isNumber() && value.asDouble() == nOption;
}

void TRadio::Click() {
    // Only a block binding can be written, so any other binding leaves the click without effect.
    if (!IsEnabled() || (bWhen && !bWhen()) || !bSetGet.isBlock()) return;
    WriteBound(bSetGet, rt::Value::integer(nOption));
    // The other options of the group show the change as well.
    if (oWnd) oWnd->Refresh();
    if (bChange) bChange();
}

void TRadio::Paint() {
    Canvas& canvas = *hDC;
    Rect box = boxRect(*this);
    canvas.SetPen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    canvas.SetBrush(IsEnabled() ? 0xFFFFFF : GetSysColor(COLOR_BTNFACE));
    // The ring uses a one-pixel shadow pen. The dot is inset 4 pixels and drawn with no pen.
    canvas.Ellipse({box.top, box.left, box.bottom - 1, box.right - 1});
    if (lChecked()) {
        canvas.SetPen(PS_NULL, 1, 0);
        canvas.SetBrush(IsEnabled() ? 0 : GetSysColor(COLOR_BTNSHADOW));
        canvas.Ellipse({box.top + 4, box.left + 4, box.bottom - 5, box.right - 5});
    }
    drawSideCaption(*this, canvas);
}

TGroup& TGroup::New(int nNewTop, int nNewLeft, int nNewBottom, int nNewRight, const std::string& cLabel,
                    TWindow* oWnd) {
    cCaption = cLabel;
    if (oWnd) nClrPane = oWnd->nClrPane;
    // Takes corners and passes a size, e.g. top 10 and bottom 110 give a height of 100.
    CreateIn(oWnd, nNewTop, nNewLeft, nNewRight - nNewLeft, nNewBottom - nNewTop, WS_VISIBLE | BS_GROUPBOX);
    return *this;
}

TGroup& TGroup::ReDefine(int nCtlId, TWindow* oWnd) {
    BindResource(nCtlId, oWnd);
    nClrPane = oWnd->nClrPane;
    return *this;
}

void TGroup::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    // The frame starts half a text height down, so the caption line crosses its top edge.
    int half = Font()->Metrics().tmHeight / 2;
    Rect frame{r.top + half, r.left, r.bottom, r.right};
    canvas.Edge(frame, GetSysColor(COLOR_BTNSHADOW), 0xFFFFFF);
    canvas.Edge({frame.top + 1, frame.left + 1, frame.bottom - 1, frame.right - 1}, 0xFFFFFF,
                GetSysColor(COLOR_BTNSHADOW));
    if (cCaption.empty()) return;
    Rect text{0, 8, Font()->Metrics().tmHeight, r.right - 8};
    Rect need = text;
    canvas.DrawText(cCaption, need, DT_CALCRECT | DT_SINGLELINE);
    // Paints the pane colour behind the caption, from x = 6 to two pixels past its measured end,
    // so the frame line does not show through the text.
    canvas.FillRect({0, 6, need.bottom, need.right + 2}, nClrPane);
    canvas.SetBkMode(TRANSPARENT);
    canvas.SetTextColor(IsEnabled() ? nClrText : GetSysColor(COLOR_GRAYTEXT));
    canvas.DrawText(cCaption, text, DT_LEFT | DT_SINGLELINE);
}

bool RunAcceptOrRefuse(TDialog& dialog, int nAcceptId, int nRefuseId) {
    bool lAccepted = false;
    // The lambdas capture lAccepted and dialog by reference, so they may only run before this
    // function returns.
    std::make_shared<TButton>()->ReDefine(
        nAcceptId,
        [&] {
            lAccepted = true;
            dialog.End(IDOK);
        },
        &dialog);
    std::make_shared<TButton>()->ReDefine(
        nRefuseId, [&] { dialog.End(); }, &dialog);
    dialog.Activate({.lCentered = true});
    return lAccepted;
}

void TButton::ListDataMembers(DataMembers& a) const {
    // Lists the base members first, then this class's own.
    TControl::ListDataMembers(a);
    a.Add("bAction", bAction);
    a.Add("lDefault", lDefault);
    a.Add("lPressed", lPressed);
}

void TCheckBox::ListDataMembers(DataMembers& a) const {
    TButton::ListDataMembers(a);
    a.Add("bSetGet", bSetGet);
    a.Add("bChange", bChange);
}

void TRadio::ListDataMembers(DataMembers& a) const {
    TButton::ListDataMembers(a);
    a.Add("bSetGet", bSetGet);
    a.Add("nOption", nOption);
    a.Add("bChange", bChange);
}

}  // namespace kx::kit
