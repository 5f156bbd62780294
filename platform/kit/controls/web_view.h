#pragma once
// TWebView: the browser control ("Shell.Explorer.2"). Its one child window "Shell Embedding" is where the
// page shows; the back end lays a real browser view over that child (BrowserPeer). A view goes to the
// addresses the program gives it (Navigate, kept in a history) and follows a link inside the page only to
// those addresses, to files in the folder of a file it was given and to its own sources (a scheme answered by
// the program, such as the help's "kxhelp:"); any other link goes to the desktop's opener and the view stays
// where it was. When the back end cannot make a browser view the control shows its address as a link that the
// desktop opens.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/control.h"

namespace kx::kit {

// What a program's source answers for an address of its scheme.
struct WebContent {
    std::string cBytes;
    std::string cMimeType;  // "text/html", "image/gif", ...
};
using WebSource = std::function<std::optional<WebContent>(const std::string& cUrl)>;

// The back end's browser view over one TWebView.
class BrowserPeer {
  public:
    virtual ~BrowserPeer() = default;
    // Shows an address (code-page text).
    virtual void Load(const std::string& cUrl) = 0;
    // Where the view lies, in the client coordinates of the control's top-level window, and whether it shows.
    virtual void Place(const Rect& area, bool lVisible) = 0;
    // The text of the page as shown (empty while none is, or where the view cannot tell).
    virtual std::string PageText() { return {}; }
};

class TWebView : public TControl {
  public:
    std::string cUrl;  // the address shown now
    std::vector<std::string> aHistory;
    std::size_t nHistory = 0;             // 1-based position of cUrl in aHistory, 0 before any
    std::shared_ptr<TWindow> oEmbedding;  // "Shell Embedding"

    TWebView();
    ~TWebView() override;

    TWebView& New(int nTop, int nLeft, int nWidth, int nHeight, TWindow* oWnd,
                  std::uint32_t nNewStyle = WS_CHILD | WS_VISIBLE);
    TWebView& ReDefine(int nId, TWindow* oDlg);

    std::string ClassName() const override { return "TWEBVIEW"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "Shell.Explorer.2"; }
    void TakeResourceItem(const DialogItem&) override {}
    void Paint() override;
    LResult ReSize(int nSizeType, int nWidth, int nHeight) override;

    // A scheme the program answers ("kxhelp"); given before the view first shows.
    void AddSource(const std::string& cScheme, WebSource bSource);
    const std::map<std::string, WebSource>& Sources() const { return sources_; }
    // What a source of the view answers for an address; nothing for another scheme or a missing page.
    std::optional<WebContent> Fetch(const std::string& cAddress) const;

    // Goes to an address the program gives.
    void Navigate(const std::string& cAddress);
    bool GoBack();
    bool GoForward();
    // A link followed inside the page (the back end asks before the view leaves): true when the view goes
    // there; otherwise the desktop opens it.
    bool LinkFollowed(const std::string& cAddress);
    // Whether the view may show an address without the program giving it.
    bool Allows(const std::string& cAddress) const;

    // No browser view could be made: the address is shown as a link.
    bool lFallback() const { return fallback_; }
    // The page's text as the browser shows it ("" without a browser view).
    std::string PageText();
    // The back end's view (made when the control first shows), nullptr before or without one.
    BrowserPeer* Peer() const { return peer_.get(); }
    // Makes the back end's view now if the control's window is on the screen; lays it over the child.
    void PlacePeer();

  private:
    void makeEmbedding();
    void visit(const std::string& cAddress);
    std::map<std::string, WebSource> sources_;
    std::vector<std::string> given_;  // the addresses the program gave
    std::unique_ptr<BrowserPeer> peer_;
    bool fallback_ = false;
    bool peerTried_ = false;
};

// Whether the back end can make browser views.
bool BrowsersAvailable();

}  // namespace kx::kit
