/*
 * Embeds a browser window supplied by the host in place of the control's own window. This happens
 * in New when the owner's top-level window already exists, otherwise in Initiate. Schemes added
 * before a view exists wait in sources_ and are handed over by embed.
 */
#include "shell/web_page.h"

#include "host/hooks.h"

namespace kx::shell {

bool TWebPage::lRegistered = false;

TWebPage& TWebPage::New(int nTop, int nLeft, int nWidth, int nHeight, kit::TWindow* oWnd,
                        const std::string& cNewUrl, std::optional<std::uint32_t> nStyle) {
    cUrl = cNewUrl;
    // The requested style is kept for the browser. ReDefine leaves it unset, and in that case
    // embed falls back to the control's nStyle.
    nPageStyle_ = nStyle.value_or(kit::WS_CHILD | kit::WS_VISIBLE);
    lRegistered = true;
    // Its own window stays hidden: the browser's shows in its place.
    CreateIn(oWnd, nTop, nLeft, nWidth, nHeight, *nPageStyle_ & ~kit::WS_VISIBLE);
    kit::TWindow* top = oWnd ? oWnd->TopLevel() : nullptr;
    if (top && top->lCreated) embed();
    return *this;
}

TWebPage& TWebPage::ReDefine(int nId, kit::TWindow* oWnd, const std::string& cNewUrl) {
    cUrl = cNewUrl;
    BindResource(nId, oWnd);
    return *this;
}

void TWebPage::Initiate(kit::Handle hDlg) {
    TControl::Initiate(hDlg);
    // Skipped when View() already finds a kit view in the control's place.
    if (!View()) embed();
}

void TWebPage::embed() {
    std::uint32_t style = nPageStyle_.value_or(nStyle);
    kit::Handle browser =
        host::hooks().INCRUSTA_WEB(oWnd->hWnd, cUrl, nLeft, nTop, nWidth(), nHeight(), style);
    // A null handle or a failed swap leaves the control as it was, and the sources are still held.
    if (!browser || !ReplaceWindow(browser)) return;
    // The view asks its sources only once it shows.
    if (kit::TWebView* view = View())
        for (const auto& [scheme, source] : sources_)
            view->AddSource(scheme, source);
}

void TWebPage::AddSource(const std::string& cScheme, kit::WebSource bSource) {
    sources_[cScheme] = bSource;
    if (kit::TWebView* view = View()) view->AddSource(cScheme, std::move(bSource));
}

kit::TWebView* TWebPage::View() const {
    // The cast gives nullptr when nOldProc has expired or holds something other than a TWebView.
    return dynamic_cast<kit::TWebView*>(nOldProc.lock().get());
}

void TWebPage::ListDataMembers(kit::DataMembers& a) const {
    TControl::ListDataMembers(a);
    a.Add("cUrl", cUrl);
}

}  // namespace kx::shell
