/*
 * Lays a wxWebView over a TWebView control and ties the two together through the control's handle.
 * MakeBrowserView registers a SourceHandler for each program source before the view is created,
 * then wraps the view in a BrowserView. BrowserView asks the control about every navigation and
 * new-window request. Both look the control up by handle each time, so once the control is gone it
 * simply has no say. Text is CP1252 on the kit's side and UTF-8 on the wx side.
 */
#include "platform/kit/backend/wx/browser_view.h"

#include <wx/filesys.h>
#include <wx/mstream.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/controls/web_view.h"
#include "platform/rt/text.h"

namespace kx::kit::wx {
namespace {

std::string programText(const wxString& text) {
    return rt::toCp1252(text.utf8_string());
}

wxString displayText(const std::string& cText) {
    return wxString::FromUTF8(rt::toUtf8(cText));
}

// nullptr when the handle no longer names a window, or names one that is not a TWebView.
TWebView* viewOf(Handle hView) {
    return dynamic_cast<TWebView*>(WindowFromHandle(hView));
}

// One scheme the program answers, asked through the control (gone controls answer nothing).
class SourceHandler final : public wxWebViewHandler {
  public:
    SourceHandler(const std::string& cScheme, Handle hView) : wxWebViewHandler(cScheme), hView_(hView) {}
    // No page when the control is gone or Fetch has nothing; otherwise a new wxFSFile over a
    // memory copy of the bytes, with the content's MIME type.
    wxFSFile* GetFile(const wxString& uri) override {
        TWebView* view = viewOf(hView_);
        std::optional<WebContent> content = view ? view->Fetch(programText(uri)) : std::nullopt;
        if (!content) return nullptr;
        wxMemoryOutputStream bytes;
        bytes.Write(content->cBytes.data(), content->cBytes.size());
        return new wxFSFile(new wxMemoryInputStream(bytes), uri, content->cMimeType, wxString(),
                            wxDateTime::Now());
    }

  private:
    Handle hView_;
};

class BrowserView final : public BrowserPeer {
  public:
    BrowserView(Handle hView, wxWebView* web) : hView_(hView), web_(web) {
        web->Bind(wxEVT_WEBVIEW_NAVIGATING, [this](wxWebViewEvent& event) {
            TWebView* view = viewOf(hView_);
            // A navigation the control refuses is vetoed; with the control gone, the navigation
            // goes ahead.
            if (view && !view->LinkFollowed(programText(event.GetURL()))) event.Veto();
        });
        web->Bind(wxEVT_WEBVIEW_NEWWINDOW, [this](wxWebViewEvent& event) {
            TWebView* view = viewOf(hView_);
            std::string url = programText(event.GetURL());
            // No new window is ever opened: if the control accepts the address, it loads in this
            // same view.
            if (view && view->LinkFollowed(url) && web_) web_->LoadURL(displayText(url));
        });
    }
    // web_ is a weak reference, so it is null once wx has destroyed the view, and nothing is
    // destroyed twice.
    ~BrowserView() override {
        if (web_) web_->Destroy();
    }

    void Load(const std::string& cUrl) override {
        if (web_) web_->LoadURL(displayText(cUrl));
    }

    void Place(const Rect& area, bool lVisible) override {
        if (!web_) return;
        // Width and height are kept at least 1, so a collapsed control still gives wx a usable
        // size.
        web_->SetSize(area.left, area.top, std::max(area.width(), 1), std::max(area.height(), 1));
        web_->Show(lVisible);
    }

    // Read by a script: the view's own text call needs an extension the toolkit may not ship.
    std::string PageText() override {
        wxString text;
        // Empty when the view is gone, the script fails, or the page has no body.
        if (!web_ || !web_->RunScript("document.body ? document.body.innerText : ''", &text)) return {};
        return programText(text);
    }

  private:
    Handle hView_;
    wxWeakRef<wxWebView> web_;
};

bool BrowserViewsAvailable() {
    return wxWebView::IsBackendAvailable(wxWebViewBackendDefault);
}

// nullptr when wx has no browser or the view cannot be made.
std::unique_ptr<BrowserPeer> MakeBrowserView(TWebView& view, wxWindow& surface) {
    if (!BrowserViewsAvailable()) return nullptr;
    wxWebView* web = wxWebView::New(wxWebViewBackendDefault);
    if (!web) return nullptr;
    for (const auto& [scheme, source] : view.Sources())
        web->RegisterHandler(wxSharedPtr<wxWebViewHandler>(new SourceHandler(scheme, view.hWnd)));
    Rect area = view.RectInTopLevel();
    // Opens at about:blank at the control's place in its top-level window. If creation fails, the
    // view is deleted here, since nothing owns it yet.
    if (!web->Create(&surface, wxID_ANY, "about:blank", wxPoint(area.left, area.top),
                     wxSize(std::max(area.width(), 1), std::max(area.height(), 1)))) {
        delete web;
        return nullptr;
    }
    return std::make_unique<BrowserView>(view.hWnd, web);
}

}  // namespace

void InstallBrowserViews() {
    WxBackend::SetBrowserViews({MakeBrowserView, BrowserViewsAvailable});
}

}  // namespace kx::kit::wx
