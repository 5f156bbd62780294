/*
 * Implements a picture button used on bars and in windows and dialogs. New, NewBar and ReDefine
 * each create or bind the control, then hand the BtnBmpSpec to take. take copies the spec, loads
 * up to three pictures (normal, pressed, disabled) into the shared ButtonPictures store as
 * numbers, and disables the button when bWhen answers false. The mouse handlers track a press in
 * down_ and inside_, and Click runs the popup menu or the action. Paint picks a picture from the
 * enabled and pressed state.
 */
#include "platform/kit/controls/btn_bmp.h"

#include <algorithm>

#include "platform/kit/button_pictures.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/font.h"
#include "platform/kit/hot_letter.h"
#include "platform/kit/look.h"
#include "platform/kit/menu/menu.h"

namespace kx::kit {
namespace {

constexpr int kCaptionGap = 2;

}  // namespace

// Fields are moved out of desc. The caption and font are replaced only when the spec gives them,
// so a caption already set, such as one from a dialog resource, survives an empty prompt.
void TBtnBmp::take(BtnBmpSpec desc) {
    cResName1 = std::move(desc.cResName1);
    cResName2 = std::move(desc.cResName2);
    cResName3 = std::move(desc.cResName3);
    cBmpFile1 = std::move(desc.cBmpFile1);
    cBmpFile2 = std::move(desc.cBmpFile2);
    cBmpFile3 = std::move(desc.cBmpFile3);
    bAction = std::move(desc.bAction);
    cAction = std::move(desc.cAction);
    bWhen = std::move(desc.bWhen);
    cMsg = std::move(desc.cMsg);
    cToolTip = std::move(desc.cToolTip);
    cToolTipEx = std::move(desc.cToolTipEx);
    if (!desc.cPrompt.empty()) cCaption = std::move(desc.cPrompt);
    lGroup = desc.lGroup;
    lPressed = desc.lPressed;
    lBorder = desc.lBorder;
    lAdjust = desc.lAdjust;
    oPopup = std::move(desc.oPopup);
    if (desc.oFont) oFont = std::move(desc.oFont);
    // With no text colour given, the system button text colour is used.
    nClrText = desc.nClrText.value_or(GetSysColor(COLOR_BTNTEXT));
    LoadBitmaps();
    // bWhen is checked once here, and again on every Click.
    if (bWhen && !bWhen()) Disable();
}

TBtnBmp& TBtnBmp::NewBar(TBar& oBar, BtnBmpSpec desc) {
    // Set before the control is created, so the bar's band shows through.
    lTransparent = true;  // the bar's band shows through
    CreateIn(&oBar, 0, 0, oBar.nBtnWidth, oBar.nBtnHeight, WS_VISIBLE);
    take(std::move(desc));
    // Arrange runs after take so the new button's lGroup is known when the gaps are placed.
    oBar.Arrange();
    return *this;
}

TBtnBmp& TBtnBmp::New(int nTop, int nLeft, int nNewWidth, int nNewHeight, TWindow* oWnd, BtnBmpSpec desc) {
    // The button takes its parent's background colour, which the greyed drawing of the normal
    // picture uses.
    if (oWnd) nClrPane = oWnd->nClrPane;
    CreateIn(oWnd, nTop, nLeft, std::max(0, nNewWidth), std::max(0, nNewHeight), WS_VISIBLE | WS_TABSTOP);
    take(std::move(desc));
    return *this;
}

TBtnBmp& TBtnBmp::ReDefine(int nCtlId, TWindow* oDlg, BtnBmpSpec desc) {
    BindResource(nCtlId, oDlg);
    if (oDlg) nClrPane = oDlg->nClrPane;
    take(std::move(desc));
    return *this;
}

void TBtnBmp::LoadBitmaps() {
    ButtonPictures& store = CurrentButtonPictures();
    auto load = [&store](const std::string& resName, const std::string& file) {
        // A resource name wins over a file; when both are empty the picture is 0, meaning none.
        const std::string& name = resName.empty() ? file : resName;
        return name.empty() ? 0 : store.Load(name);
    };
    nPicture1 = load(cResName1, cBmpFile1);
    nPicture2 = load(cResName2, cBmpFile2);
    nPicture3 = load(cResName3, cBmpFile3);
    Refresh();
}

void TBtnBmp::Click() {
    // A disabled button, or one whose bWhen answers false, ignores the click.
    if (!IsEnabled() || (bWhen && !bWhen())) return;
    if (oPopup) {
        // A popup replaces the action and is shown at row nHeight(), column 0 of the button.
        oPopup->Activate(nHeight(), 0, this);
        return;
    }
    if (bAction) bAction();
}

void TBtnBmp::SetPressed(bool lOnOff) {
    lPressed = lOnOff;
    Refresh();
}

LResult TBtnBmp::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    down_ = true;
    inside_ = true;
    Refresh();
    return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

LResult TBtnBmp::MouseMove(int nRow, int nCol, unsigned nKeyFlags) {
    // contains takes the column first, then the row.
    bool inside = GetCliRect().contains({nCol, nRow});
    // The button is redrawn only when the pointer crosses its edge while the button is held.
    if (down_ && inside != inside_) {
        inside_ = inside;
        Refresh();
    }
    return TControl::MouseMove(nRow, nCol, nKeyFlags);
}

LResult TBtnBmp::LButtonUp(int nRow, int nCol, unsigned nKeyFlags) {
    // A click needs the press to start here and the release to end inside. Click runs after the
    // state is reset and the base handler has run.
    bool clicked = down_ && GetCliRect().contains({nCol, nRow});
    down_ = false;
    inside_ = false;
    Refresh();
    TControl::LButtonUp(nRow, nCol, nKeyFlags);
    if (clicked) Click();
    return 0;
}

LResult TBtnBmp::KeyChar(unsigned nKey, unsigned nFlags) {
    if (nKey == ' ') {
        Click();
        return 0;
    }
    return TControl::KeyChar(nKey, nFlags);
}

LResult TBtnBmp::SysCommand(unsigned nType, unsigned nLoWord) {
    unsigned char letter = HotLetter(cCaption);
    // Alt plus the caption's hot letter clicks the button; the key is upper-cased before it is
    // compared.
    if (nType == SC_KEYMENU && letter && IsEnabled() &&
        letter == UpperCharacter(static_cast<unsigned char>(nLoWord & 0xFF))) {
        Click();
        return 0;
    }
    return TControl::SysCommand(nType, nLoWord);
}

void TBtnBmp::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    bool pressed = lDrawnPressed();
    bool enabled = IsEnabled();
    // In the house look a bar's buttons are flat until pressed.
    bool flat = dynamic_cast<TBar*>(oWnd) && !LookIsClassic();
    // On a bar in the house look, buttons get a border only while pressed.
    if (lBorder && (pressed || !flat)) {
        if (pressed) {
            canvas.Edge(r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
            canvas.Edge({r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}, GetSysColor(COLOR_BTNSHADOW),
                        GetSysColor(COLOR_3DLIGHT));
        } else {
            canvas.Edge(r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
            canvas.Edge({r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}, GetSysColor(COLOR_3DLIGHT),
                        GetSysColor(COLOR_BTNSHADOW));
        }
    }
    Rect inner{r.top + 2, r.left + 2, r.bottom - 2, r.right - 2};
    int shift = pressed ? 1 : 0;
    canvas.SetBkMode(TRANSPARENT);
    if (!cCaption.empty()) {
        int textHeight = Font()->Metrics().tmHeight;
        // The caption takes a band at the bottom as high as the text plus kCaptionGap, and the
        // picture gets what is left above it. Example: with inner bottom 25 and 13-pixel text, the
        // caption starts at 10.
        Rect caption{inner.bottom - textHeight - kCaptionGap, inner.left + shift, inner.bottom + shift,
                     inner.right + shift};
        canvas.SetTextColor(enabled ? nClrText : GetSysColor(COLOR_GRAYTEXT));
        canvas.DrawText(cCaption, caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        inner.bottom = caption.top;
    }
    ButtonPictures& store = CurrentButtonPictures();
    // The disabled picture is used when there is one; otherwise the pressed picture while pressed;
    // otherwise the normal one.
    int picture = !enabled && nPicture3 ? nPicture3 : pressed && nPicture2 ? nPicture2 : nPicture1;
    if (picture == 0) return;
    Size size = store.PictureSize(picture);
    // lAdjust stretches the picture over the inner area; otherwise it is centred and moved 1 pixel
    // when pressed. Example: a 16-wide picture in a 21-wide area starts 2 pixels in.
    Rect dest = lAdjust
                    ? inner
                    : Rect::fromSize(inner.top + (inner.height() - size.cy) / 2 + shift,
                                     inner.left + (inner.width() - size.cx) / 2 + shift, size.cx, size.cy);
    // With no disabled picture, the normal one is drawn greyed against the pane colour.
    if (!enabled && picture == nPicture1)
        store.PaintDisabled(canvas, picture, dest, nClrPane);
    else
        store.Paint(canvas, picture, dest);
}

void TBtnBmp::ListDataMembers(DataMembers& a) const {
    TControl::ListDataMembers(a);
    a.Add("cResName1", cResName1);
    a.Add("cResName2", cResName2);
    a.Add("cResName3", cResName3);
    a.Add("cBmpFile1", cBmpFile1);
    a.Add("cBmpFile2", cBmpFile2);
    a.Add("cBmpFile3", cBmpFile3);
    a.Add("nPicture1", nPicture1);
    a.Add("nPicture2", nPicture2);
    a.Add("nPicture3", nPicture3);
    a.Add("bAction", bAction);
    a.Add("cAction", cAction);
    a.Add("cToolTipEx", cToolTipEx);
    a.Add("lGroup", lGroup);
    a.Add("lPressed", lPressed);
    a.Add("lBorder", lBorder);
    a.Add("lAdjust", lAdjust);
    a.AddObject("oPopup", oPopup, "TMENU");
}

}  // namespace kx::kit
