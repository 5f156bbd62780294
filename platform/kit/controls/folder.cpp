/*
 * Shows a tab strip over a stack of page dialogs, one page visible at a time. New or ReDefine fill
 * the prompts and hand the dialog names to makePages, which builds each page as a child dialog,
 * adds it to the folder's children and sizes it to PageArea; ReSize places the pages again.
 * Clicks, Left and Right, and Alt with a hot letter all end in SetOption, which swaps the visible
 * page, moves the focus over when it sat inside the old page, repaints and calls bAction. Tab
 * positions are worked out from the font on each paint and hit test rather than stored.
 */
#include "platform/kit/controls/folder.h"

#include <algorithm>

#include "platform/kit/canvas.h"
#include "platform/kit/dialog.h"
#include "platform/kit/focus.h"
#include "platform/kit/font.h"
#include "platform/kit/hot_letter.h"

namespace kx::kit {
namespace {

// Horizontal room added to a prompt's text width to give the tab's width.
constexpr int kTabPadding = 12;
constexpr int kRaise = 2;  // how far the chosen tab stands out

// Removes the hot-letter markers before measuring: a lone '&' is dropped and "&&" becomes one '&',
// so "&File" measures as "File" and "A&&B" as "A&B"; an '&' at the very end is kept.
std::string withoutAmpersands(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
        out += text[i];
        if (text[i] == '&') ++i;
    }
    return out;
}

// True when outer is window itself or one of its ancestors; the walk up oWnd goes on only while
// each window is a child, so it stops at the first top-level window.
bool isInside(TWindow* window, TWindow* outer) {
    for (TWindow* w = window; w; w = w->IsChild() ? w->oWnd : nullptr)
        if (w == outer) return true;
    return false;
}

// The first child, in the order Children gives, that is a control and is a tab stop, visible and
// enabled; nullptr when there is none.
TWindow* firstTabStop(TWindow& window) {
    for (auto& child : window.Children()) {
        auto* control = dynamic_cast<TControl*>(child.get());
        if (control && control->IsTabStop() && control->IsVisible() && control->IsEnabled()) return control;
    }
    return nullptr;
}

}  // namespace

TFolder& TFolder::New(int nRow, int nCol, std::vector<std::string> aNewPrompts,
                      std::vector<std::string> aDialogNames, TWindow* oWnd, int nNewWidth, int nNewHeight,
                      int nNewOption, std::shared_ptr<TFont> oNewFont) {
    aPrompts = std::move(aNewPrompts);
    oFont = std::move(oNewFont);
    // The folder takes its parent's pane colour so the tab faces match the surface around them.
    if (oWnd) nClrPane = oWnd->nClrPane;
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight, WS_VISIBLE | WS_TABSTOP);
    // Set after CreateIn and before makePages, which clamps it to the prompts.
    nOption = nNewOption;
    makePages(aDialogNames);
    return *this;
}

TFolder& TFolder::ReDefine(int nCtlId, std::vector<std::string> aNewPrompts,
                           std::vector<std::string> aDialogNames, TWindow* oWnd, int nNewOption) {
    BindResource(nCtlId, oWnd);
    aPrompts = std::move(aNewPrompts);
    // oWnd is dereferenced here, so ReDefine needs a parent.
    nClrPane = oWnd->nClrPane;
    nOption = nNewOption;
    makePages(aDialogNames);
    return *this;
}

void TFolder::makePages(const std::vector<std::string>& aDialogNames) {
    // Keeps the chosen page within the prompts: 5 with three prompts becomes 3, and 0 becomes 1;
    // with no prompts it stays 1.
    nOption = std::clamp(nOption, 1, std::max<int>(1, static_cast<int>(aPrompts.size())));
    // Starts from the existing children so anything already in the folder is kept beside the new
    // pages.
    std::vector<std::shared_ptr<TWindow>> children = Children();
    for (std::size_t i = 0; i < aPrompts.size(); ++i) {
        // A prompt beyond the end of aDialogNames gets an empty page built in memory.
        std::string name = i < aDialogNames.size() ? aDialogNames[i] : "";
        std::shared_ptr<TDialog> page =
            name.empty() ? TDialog::NewInMemory(0, 0, 0, 0, "", nullptr, true, WS_CHILD, this)
                         : TDialog::New(ResourceName(std::string_view(name)), this);
        page->oWnd = this;
        // Strips the popup and frame styles a dialog resource may carry so the page sits flat
        // inside the folder as a child.
        page->nStyle = (page->nStyle & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME)) | WS_CHILD;
        page->nExStyle &= ~WS_EX_DLGMODALFRAME;
        page->SendMsg(WM_INITDIALOG);
        // Only the page for nOption starts visible; the others wait for SetOption.
        if (static_cast<int>(i) + 1 == nOption) page->nStyle |= WS_VISIBLE;
        aDialogs.push_back(page);
        children.push_back(page);  // drawn and reached inside the folder, but not among its controls
    }
    SetChildren(std::move(children));
    placePages();
}

int TFolder::tabHeight() const {
    // The tab strip is seven pixels taller than the font's line height.
    return Font()->Metrics().tmHeight + 7;
}

Rect TFolder::PageArea() const {
    Rect r = GetCliRect();
    // Two pixels in from each side and below the tabs; the max calls keep bottom and right from
    // passing top and left in a tiny folder. With a font height of 13 the tabs are 20 high and the
    // pages start at 22.
    return {tabHeight() + 2, r.left + 2, std::max(tabHeight() + 2, r.bottom - 2), std::max(2, r.right - 2)};
}

void TFolder::placePages() {
    Rect area = PageArea();
    for (auto& page : aDialogs)
        page->Move(area.top, area.left, area.width(), area.height(), false);
}

std::vector<Rect> TFolder::tabRects() const {
    std::vector<Rect> out;
    auto font = Font();
    // Tabs are laid side by side from two pixels in, each reaching from kRaise down to one pixel
    // below the strip.
    int x = 2;
    for (const std::string& prompt : aPrompts) {
        int width = font->TextExtent(withoutAmpersands(prompt)).cx + kTabPadding;
        out.push_back({kRaise, x, tabHeight() + 1, x + width});
        x += width;
    }
    return out;
}

void TFolder::SetOption(int nNewOption) {
    // Out-of-range numbers and the page already shown are ignored, so bAction only hears of real
    // changes.
    if (nNewOption < 1 || nNewOption > static_cast<int>(aDialogs.size())) return;
    if (nNewOption == nOption) return;
    // Holds a reference to the folder for the rest of the call, through hiding, showing, moving
    // the focus and running bAction.
    auto keep = shared_from_this();
    TDialog& old = *aDialogs[static_cast<std::size_t>(nOption - 1)];
    // Checked before hiding, because hiding the old page could move the focus out of it.
    bool hadFocus = isInside(FocusedWindow(), &old);
    old.Hide();
    nOption = nNewOption;
    TDialog& shown = *aDialogs[static_cast<std::size_t>(nOption - 1)];
    shown.Show();
    // The focus goes to the new page's first usable control, or to the folder itself when the page
    // has none.
    if (hadFocus) {
        if (TWindow* first = firstTabStop(shown))
            first->SetFocus();
        else
            SetFocus();
    }
    Refresh();
    if (bAction) bAction(nOption);
}

int TFolder::GetHotPos(unsigned nChar) const {
    // Compared as capitals, and a character whose capital is 0 matches nothing. The first match
    // wins, so a duplicate hot letter only reaches the earlier tab.
    unsigned char wanted = UpperCharacter(static_cast<unsigned char>(nChar));
    for (std::size_t i = 0; i < aPrompts.size(); ++i)
        if (wanted && HotLetter(aPrompts[i]) == wanted) return static_cast<int>(i) + 1;
    return 0;
}

LResult TFolder::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    // Tab clicks are ignored while the folder is in design (drag) mode.
    if (!lDrag) {
        std::vector<Rect> tabs = tabRects();
        for (std::size_t i = 0; i < tabs.size(); ++i)
            if (Rect{0, tabs[i].left, tabs[i].bottom, tabs[i].right}.contains({nCol, nRow}))
                SetOption(static_cast<int>(i) + 1);
    }
    return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

LResult TFolder::KeyDown(unsigned nKey, unsigned nFlags) {
    // A key the base key handling takes is not also used to change pages.
    if (TControl::KeyDown(nKey, nFlags)) return 0;
    if (nKey == VK_LEFT || nKey == VK_RIGHT) {
        int count = static_cast<int>(aDialogs.size());
        if (count == 0) return 0;
        int next = nOption + (nKey == VK_RIGHT ? 1 : -1);
        // Wraps round: with three pages, Left from 1 gives (0 - 1 + 3) % 3 + 1 = 3, and Right from
        // 3 gives 1.
        SetOption((next - 1 + count) % count + 1);
        SetFocus();  // the arrows keep it on the tabs
        return 0;
    }
    // Other keys are left unhandled for default processing.
    return std::nullopt;
}

LResult TFolder::SysCommand(unsigned nType, unsigned nLoWord) {
    if (nType == SC_KEYMENU) {
        if (int tab = GetHotPos(nLoWord)) {
            SetOption(tab);
            return 0;
        }
        // The page shown offers it to its own controls.
        if (nOption >= 1 && nOption <= static_cast<int>(aDialogs.size()))
            if (aDialogs[static_cast<std::size_t>(nOption - 1)]->SysCommand(nType, nLoWord) == 0) return 0;
    }
    return TControl::SysCommand(nType, nLoWord);
}

LResult TFolder::ReSize(int nSizeType, int nNewWidth, int nNewHeight) {
    // The pages are resized before the base handling so they fit the new client area.
    placePages();
    return TControl::ReSize(nSizeType, nNewWidth, nNewHeight);
}

unsigned TFolder::GetDlgCode(unsigned) {
    // Asks the dialog to hand arrow keys to the folder rather than use them to move between
    // controls.
    return DLGC_WANTARROWS;
}

void TFolder::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    Colour light = GetSysColor(COLOR_BTNHIGHLIGHT);
    Colour shadow = GetSysColor(COLOR_BTNSHADOW);
    Colour dark = GetSysColor(COLOR_3DDKSHADOW);
    // The page's raised frame under the tabs.
    Rect frame{tabHeight(), r.left, r.bottom, r.right};
    // Two bevels, the outer one light over dark and an inner one a pixel in, make the frame look
    // raised.
    canvas.Edge(frame, light, dark);
    canvas.Edge({frame.top + 1, frame.left + 1, frame.bottom - 1, frame.right - 1},
                GetSysColor(COLOR_3DLIGHT), shadow);
    canvas.SetBkMode(TRANSPARENT);
    std::vector<Rect> tabs = tabRects();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        bool chosen = static_cast<int>(i) + 1 == nOption;
        // The chosen tab is drawn two pixels wider on each side, from the top edge and one pixel
        // lower, so it overlaps its neighbours and covers the frame line beneath it.
        Rect tab = chosen ? Rect{0, tabs[i].left - 2, tabs[i].bottom + 1, tabs[i].right + 2} : tabs[i];
        canvas.FillRect(tab, nClrPane);
        // Light left and top edges with shadow and dark right edges give each tab its raised look.
        canvas.FillRect({tab.top, tab.left, tab.bottom, tab.left + 1}, light);
        canvas.FillRect({tab.top, tab.left + 1, tab.top + 1, tab.right - 2}, light);
        canvas.FillRect({tab.top + 1, tab.right - 2, tab.bottom, tab.right - 1}, shadow);
        canvas.FillRect({tab.top + 1, tab.right - 1, tab.bottom, tab.right}, dark);
        // Unchosen tabs get the frame's light line across their foot; the chosen tab has none,
        // which joins it to the page.
        if (!chosen) canvas.FillRect({tab.bottom - 1, tab.left, tab.bottom, tab.right}, light);
        canvas.SetTextColor(IsEnabled() ? nClrText : GetSysColor(COLOR_GRAYTEXT));
        Rect text = tab;
        canvas.DrawText(aPrompts[i], text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The dotted focus rectangle, three pixels inside the chosen tab, appears only while the
        // folder itself has the focus.
        if (chosen && HasFocus()) {
            canvas.SetPen(PS_DOT, 1, 0);
            canvas.SetBrush(std::nullopt);
            canvas.Rectangle({tab.top + 3, tab.left + 3, tab.bottom - 3, tab.right - 3});
        }
    }
}

void TFolder::ListDataMembers(DataMembers& a) const {
    TControl::ListDataMembers(a);
    a.Add("aPrompts", aPrompts);
    a.Add("aDialogs", aDialogs);
    a.Add("nOption", nOption);
}

}  // namespace kx::kit
