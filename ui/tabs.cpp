// The tab strip's creation, layout, mouse and keys, its captions and their editor.

#include "ui/tabs.h"

#include <algorithm>

#include "foundation/dialog_font.h"
#include "platform/kit/binding.h"
#include "platform/kit/brush.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/resources.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "ui/look_calls.h"

namespace kx::ui {
namespace {

// The house strip colour: the solid fill when the TABS bitmap cannot be loaded, and the pane
// colour New always sets.
constexpr kit::Colour kStripColour = 0xCAD3D7;
constexpr unsigned kKeyMenu = 61696;  // SC_KEYMENU
constexpr int kButtonsWidth = 32;
constexpr int kButtonsHeight = 16;
// The height Initiate forces on the strip in the house look.
constexpr int kHouseHeight = 22;
// Clicks below this row are ignored; tabs are placed over rows 1 to 18.
constexpr int kClickableRows = 18;

std::shared_ptr<kit::TFont> dialogFont(bool lBold) {
    return kit::TFont::New(foundation::CFONTNAME(), foundation::NFONTVSIZE(), foundation::NFONTHSIZE(),
                           lBold);
}

std::shared_ptr<kit::TBrush> tabsBrush() {
    // A TABS bitmap resource, when it loads, patterns the brush; otherwise the solid strip colour
    // is used.
    auto picture = kit::LoadResourceImage("BITMAP", kit::ResourceName("TABS"));
    return picture ? kit::TBrush::Pattern(picture) : kit::TBrush::New(kStripColour);
}

std::string withoutHotMark(std::string cText) {
    // Caption widths are measured without the '&' hot-letter marks.
    cText.erase(std::remove(cText.begin(), cText.end(), '&'), cText.end());
    return cText;
}

}  // namespace

const std::vector<std::string> TTabs::aProperties = {"aPrompts", "nAlign", "nClrText", "nClrPane", "nOption",
                                                     "nTop",     "nLeft",  "nWidth",   "nHeight",  "Cargo"};

void TTabs::takeColours(std::optional<kit::Colour> nClrFore, std::optional<kit::Colour> nClrBack) {
    // An omitted foreground takes the owner's text colour, or the system window-text colour when
    // there is no owner; an omitted background takes the button-face colour.
    nClrText = nClrFore.value_or(oWnd ? oWnd->nClrText : kit::GetSysColor(kit::COLOR_WINDOWTEXT));
    nClrPane = nClrBack.value_or(kit::GetSysColor(kit::COLOR_BTNFACE));
}

TTabs& TTabs::New(int nTop, int nLeft, std::vector<std::string> aNewPrompts,
                  std::function<void(int)> bNewAction, kit::TWindow* oNewWnd, int nNewOption,
                  std::optional<kit::Colour> nClrFore, std::optional<kit::Colour> nClrBack, bool lPixel,
                  bool lDesign, int nNewWidth, int nNewHeight, const std::string& cNewMsg) {
    aPrompts = std::move(aNewPrompts);
    bAction = std::move(bNewAction);
    nOption = nNewOption;
    cMsg = cNewMsg;
    lDrag = lDesign;
    oWnd = oNewWnd;
    takeColours(nClrFore, nClrBack);
    // Without lPixel only the position is in text cells: row times 15 and column times 6, so (2,
    // 10) becomes (30, 60). Width and height stay in pixels.
    if (!lPixel) {
        nTop *= 15;
        nLeft *= 6;
    }
    oFont = dialogFont(true);
    oFont2 = dialogFont(false);
    // This runs after takeColours, so the house colour replaces any background the caller gave.
    nClrPane = kStripColour;
    oBrush = tabsBrush();
    nMargen = 4;
    nLineStyle = LCLASSIC() ? 1 : 0;
    CreateIn(oNewWnd, nTop, nLeft, nNewWidth, nNewHeight,
             kit::WS_VISIBLE | kit::WS_TABSTOP | (lDesign ? kit::WS_CLIPSIBLINGS : 0u));
    // Default needs the window to exist, since the scroll buttons are created with this strip as
    // their parent.
    Default();
    return *this;
}

TTabs& TTabs::ReDefine(int nId, std::vector<std::string> aNewPrompts, std::function<void(int)> bNewAction,
                       kit::TWindow* oNewWnd, int nNewOption, std::optional<kit::Colour> nClrFore,
                       std::optional<kit::Colour> nClrBack) {
    aPrompts = std::move(aNewPrompts);
    bAction = std::move(bNewAction);
    nOption = nNewOption;
    oWnd = oNewWnd;
    takeColours(nClrFore, nClrBack);
    // Here the selected tab is drawn in the regular face and the others in bold.
    oFont = dialogFont(false);
    oFont2 = dialogFont(true);
    nMargen = 4;
    nLineStyle = LCLASSIC() ? 1 : 0;
    // Unlike New, the pattern brush is loaded only in the classic look; the house look gets just
    // the pane colour.
    if (nLineStyle == 0)
        nClrPane = kStripColour;
    else
        oBrush = tabsBrush();
    BindResource(nId, oNewWnd);
    return *this;
}

void TTabs::Initiate(kit::Handle hDlg) {
    TControl::Initiate(hDlg);
    Default();
    // Whatever height the resource gives, the house look forces the strip to kHouseHeight.
    if (nLineStyle == 0) Move(nTop, nLeft, nWidth(), kHouseHeight);
}

void TTabs::changed() {
    // Widths must be measured before placeButtons sums them.
    measure();
    placeButtons(nWidth());
    Refresh();
}

void TTabs::measure() {
    aSizes.clear();
    for (const std::string& prompt : aPrompts)
        aSizes.push_back(oFont->TextExtent(withoutHotMark(prompt)).cx + (nLineStyle == 0 ? 7 * nMargen : 0));
}

void TTabs::Default() {
    lBottom = false;
    // nFirst is 0 until the first layout and at least 1 after it.
    if (nFirst == 0) nFirst = 1;
    measure();
    if (!oBtns) {
        oBtns = std::make_shared<TKXScrllBar>();
        // The buttons are created once, off-screen at (-100, -100), and placed by placeButtons.
        // The left one steps nFirst back to no less than 1. The right one steps it forward to no
        // more than the tab count, unless lBottom says the last tab already shows.
        oBtns->New(
            -100, -100, 1, static_cast<int>(aPrompts.size()), 1, false, this, kButtonsWidth, kButtonsHeight,
            [this] {
                nFirst = std::max(nFirst - 1, 1);
                Refresh();
            },
            [this] {
                if (lBottom) return;
                nFirst = std::min(nFirst + 1, static_cast<int>(aPrompts.size()));
                Refresh();
            });
    }
    placeButtons(nWidth());
}

void TTabs::placeButtons(int nNewWidth) {
    // Each tab takes its caption, two margins and the gap of two pixels to the next one.
    int total = 5;
    // Example: two stored widths of 68 with margin 4 give 5 + 78 + 78 = 161, so in a 150-pixel
    // strip the buttons show at the right edge.
    for (int size : aSizes)
        total += size + 2 * nMargen + 2;
    if (total > nNewWidth) {
        oBtns->Move(2, nNewWidth - kButtonsWidth, kButtonsWidth, kButtonsHeight);
        oBtns->Show();
    } else {
        // Hiding also resets scrolling to the first tab; a repaint is asked for only when the
        // buttons were visible or the strip was scrolled.
        if (oBtns->IsVisible() || nFirst > 1) Refresh();
        nFirst = 1;
        oBtns->Hide();
    }
}

kit::LResult TTabs::ReSize(int nSizeType, int nNewWidth, int nNewHeight) {
    placeButtons(nNewWidth);
    return TControl::ReSize(nSizeType, nNewWidth, nNewHeight);
}

std::vector<TTabs::Placed> TTabs::PlacedTabs() {
    // Widths are measured again when prompts outnumber them, for example after prompts were set
    // without a layout.
    if (aSizes.size() < aPrompts.size()) measure();
    std::vector<Placed> placed;
    int x = 5;
    // The classic look shows every tab; the house look those from nFirst that fit.
    int from = nLineStyle == 0 ? std::max(nFirst, 1) : 1;
    for (int i = from; i <= static_cast<int>(aSizes.size()); ++i) {
        int size = aSizes[static_cast<std::size_t>(i - 1)];
        // In the house look a tab that does not fit is skipped without advancing x, so a narrower
        // later tab can still be placed after it.
        if (nLineStyle == 0 && x + size + 2 * nMargen > nWidth()) continue;
        // Each tab spans rows 1 to 18, from x to x plus its width and two margins. The next tab
        // starts 2 pixels after it: with width 68, the first ends at 81 and the next begins at 83.
        placed.push_back({i, kit::Rect{1, x, 18, x + size + 2 * nMargen}});
        x += size + 10;
    }
    return placed;
}

kit::LResult TTabs::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    // In design mode (lDrag) the click goes to TControl's handling instead of selecting a tab.
    if (lDrag) return TControl::LButtonDown(nRow, nCol, nKeyFlags);
    if (nRow > kClickableRows) return 0;
    std::vector<Placed> placed = PlacedTabs();
    if (placed.empty()) return 0;
    // The first tab whose place (with the gap after it) ends past the click; beyond them all, the last.
    const Placed* hit = &placed.back();
    for (const Placed& p : placed)
        if (nCol < p.rect.right + 2) {
            hit = &p;
            break;
        }
    // A tab reaching past the strip's width is not selected.
    if (hit->rect.right <= nWidth()) SetOption(hit->nTab);
    return 0;
}

void TTabs::SetOption(int nNewOption) {
    // Choosing the current tab again neither repaints nor calls bAction.
    if (nNewOption == nOption) return;
    nOption = nNewOption;
    Refresh();
    if (bAction) bAction(nOption);
}

void TTabs::AddItem(const std::string& cPrompt) {
    aPrompts.push_back(cPrompt);
    changed();
}

void TTabs::DelItem() {
    if (aPrompts.size() <= 1) {
        // With one tab or none, the list becomes the single "No Defined" caption, so the strip
        // never has zero tabs.
        aPrompts = {"No Defined"};
    } else if (nOption >= 1 && nOption <= static_cast<int>(aPrompts.size())) {
        aPrompts.erase(aPrompts.begin() + (nOption - 1));
    }
    // Keeps the option within 1 to the tab count: deleting the third of three tabs while it is
    // selected leaves option 2.
    nOption = std::clamp(nOption, 1, static_cast<int>(aPrompts.size()));
    changed();
}

void TTabs::SetTabs(std::vector<std::string> aNewPrompts, int nNewOption) {
    aPrompts = std::move(aNewPrompts);
    nOption = nNewOption;
    changed();
}

int TTabs::GetHotPos(unsigned nChar) const {
    for (std::size_t i = 0; i < aPrompts.size(); ++i) {
        const std::string& prompt = aPrompts[i];
        std::size_t at = prompt.find('&');
        // Only the first '&' counts, and an '&' at the end is ignored; the letter is put in small
        // letters before comparing.
        if (at != std::string::npos && at + 1 < prompt.size() &&
            rt::lower(prompt.substr(at + 1, 1))[0] == static_cast<char>(nChar))
            return static_cast<int>(i + 1);
    }
    return 0;
}

kit::LResult TTabs::SysCommand(unsigned nType, unsigned nLoWord) {
    // nullopt is returned for other commands and for letters that match no tab.
    if (nType != kKeyMenu) return std::nullopt;
    int tab = GetHotPos(nLoWord);
    if (tab == 0) return std::nullopt;
    SetOption(tab);
    return 0;
}

int TTabs::Display() {
    Refresh();
    return 0;
}

kit::Action TTabs::Inspect(const std::string& cData) {
    if (cData != "aPrompts") return nullptr;
    return [this] { EditPrompts(); };
}

void TTabs::EditPrompts() {
    auto dialog =
        kit::TDialog::NewInMemory(0, 0, 178, 300, "Edit prompts", kit::TFont::New("Ms Sans Serif", 0, -8),
                                  true, kit::kMemoryDialogStyle, TopLevel());
    std::string joined;
    for (const std::string& prompt : aPrompts)
        joined += (joined.empty() ? "" : "\r\n") + prompt;
    rt::Value text = rt::Value::string(joined);
    auto edit = std::make_shared<kit::TMultiGet>();
    edit->New(8, 8, kit::SetGetBlock(text), dialog.get(), 276, 100);
    bool accepted = false;
    std::make_shared<kit::TButton>()->New(
        118, 60, "&Ok", dialog.get(),
        [&] {
            // The pending edit is stored into text before the dialog ends, because the prompts are
            // read from text afterwards.
            if (edit->lChanged) edit->Assign();
            edit->lChanged = false;
            accepted = true;
            dialog->End(kit::IDOK);
        },
        80, 24, 0, nullptr, true);
    std::make_shared<kit::TButton>()->New(
        118, 160, "&Cancel", dialog.get(), [&] { dialog->End(kit::IDCANCEL); }, 80, 24);
    dialog->Activate({.lCentered = true});
    // Cancel, or closing the dialog, leaves the prompts as they were, since only Ok sets accepted.
    if (!accepted) return;
    std::vector<std::string> prompts;
    std::string all = text.string();
    // Splits on LF, dropping a CR before it; lines are trimmed and blank ones skipped. The <= test
    // lets the last line be read when the text does not end with a line break.
    for (std::size_t from = 0; from <= all.size();) {
        std::size_t end = std::min(all.find('\n', from), all.size());
        std::string_view raw = std::string_view(all).substr(from, end - from);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string line(rt::alltrim(raw));
        if (!line.empty()) prompts.push_back(line);
        from = end + 1;
    }
    // An all-blank edit keeps one "No Defined" tab; the first tab is then selected.
    if (prompts.empty()) prompts = {"No Defined"};
    SetTabs(std::move(prompts), 1);
}

kit::LResult TTabs::Destroy() {
    oFont2.reset();
    return TControl::Destroy();
}

std::string TTabs::PropertyText(const std::string& cName) const {
    if (cName == "aPrompts") {
        std::string joined;
        for (const std::string& prompt : aPrompts)
            joined += (joined.empty() ? "" : ", ") + prompt;
        return joined;
    }
    if (cName == "nOption") return std::to_string(nOption);
    return TControl::PropertyText(cName);
}

void TTabs::ListDataMembers(kit::DataMembers& a) const {
    kit::TControl::ListDataMembers(a);
    a.Add("aPrompts", aPrompts);
    a.Add("aSizes", aSizes);
    a.Add("nOption", nOption);
    a.Add("bAction", bAction);
    a.Add("nLineStyle", nLineStyle);
    a.AddObject("oFont2", oFont2, "TFONT");
    a.Add("oBtns", oBtns);
    a.Add("nFirst", nFirst);
    a.Add("nMargen", nMargen);
    a.Add("lBottom", lBottom);
}

}  // namespace kx::ui
