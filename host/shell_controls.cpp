/*
 * Builds the controls the shell hooks hand out: a web view created inside a window found by its
 * handle, and a web view, a transparent label or a two-pixel rule bound to a control of a dialog's
 * resource template. Each Bind function first asks hasControl whether the window is a dialog whose
 * template carries the id, and answers nullptr when it is not. EmbedBrowser answers 0 when the
 * handle names no window.
 */
#include "host/shell_controls.h"

#include "platform/kit/canvas.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/web_view.h"
#include "platform/kit/dialog.h"
#include "platform/kit/resource_script.h"

namespace kx::host {
namespace {

// A horizontal line across the control, two pixels high, in one colour.
class TRule : public kit::TControl {
  public:
    // Paint fills with the colour kept in nClrPane; TakeResourceItem and EraseBackground do
    // nothing, so only the line itself is drawn.
    explicit TRule(kit::Colour nColour) { nClrPane = nColour; }
    std::string ClassName() const override { return "THLINE"; }
    std::string WinClassName() const override { return "STATIC"; }
    void TakeResourceItem(const kit::DialogItem&) override {}
    void EraseBackground(kit::Canvas&) override {}
    void Paint() override {
        kit::Rect r = GetCliRect();
        // The band runs from middle - 1 to middle + 1 across the full width; a client area 20
        // pixels high gives middle 10 and the band 9 to 11.
        int middle = r.height() / 2;
        hDC->FillRect({middle - 1, 0, middle + 1, r.right}, nClrPane);
    }
};

// Whether the window is a dialog whose template has the control.
bool hasControl(kit::TWindow* oDlg, int nId) {
    // Only a TDialog built from a template can be checked; any other window, or a dialog without a
    // template, answers false.
    auto* dialog = dynamic_cast<kit::TDialog*>(oDlg);
    if (!dialog || !dialog->Template()) return false;
    for (const kit::DialogItem& item : dialog->Template()->aItems)
        if (item.nId == nId) return true;
    return false;
}

}  // namespace

std::uint32_t EmbedBrowser(std::uint32_t hOwner, const std::string& cUrl, int nLeft, int nTop, int nWidth,
                           int nHeight, std::uint32_t nStyle) {
    kit::TWindow* owner = kit::WindowFromHandle(hOwner);
    if (!owner) return 0;
    auto view = std::make_shared<kit::TWebView>();
    // A zero nStyle means a visible child window; New takes the top before the left.
    view->New(nTop, nLeft, nWidth, nHeight, owner, nStyle ? nStyle : kit::WS_CHILD | kit::WS_VISIBLE);
    // An empty URL leaves the view without a page.
    if (!cUrl.empty()) view->Navigate(cUrl);
    return view->hWnd;
}

kit::TWindow* BindBrowser(int nId, kit::TWindow* oDlg) {
    if (!hasControl(oDlg, nId)) return nullptr;
    auto view = std::make_shared<kit::TWebView>();
    view->ReDefine(nId, oDlg);
    return view.get();
}

kit::TWindow* BindTransparentSay(int nId, kit::TWindow* oDlg, const std::string& cText,
                                 std::shared_ptr<kit::TFont> oFont, kit::Colour nClrText) {
    if (!hasControl(oDlg, nId)) return nullptr;
    auto say = std::make_shared<kit::TSay>();
    say->ReDefine(nId, kit::Text(cText), oDlg, "", nClrText, std::nullopt, false, std::move(oFont));
    say->lTransparent = true;
    return say.get();
}

kit::TWindow* BindRule(int nId, kit::TWindow* oDlg, kit::Colour nColour) {
    if (!hasControl(oDlg, nId)) return nullptr;
    auto rule = std::make_shared<TRule>(nColour);
    rule->BindResource(nId, oDlg);
    return rule.get();
}

}  // namespace kx::host
