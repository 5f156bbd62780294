/*
 * Implements the browser control. A child "Shell Embedding" control covers the view's client area
 * and marks where the page shows. The back end's browser peer is made once, on the first PlacePeer
 * after the top-level window exists, and is laid over that child, clipped to the control; when no
 * peer can be made, the child draws the address as a link instead. Navigate records each address
 * the program gives and adds it to the history, while LinkFollowed decides whether a link stays in
 * the view or goes to the desktop. Addresses are compared with the fragment dropped and percent
 * escapes decoded.
 */
#include "platform/kit/controls/web_view.h"

#include "platform/kit/backend.h"
#include "platform/kit/canvas.h"
#include "platform/kit/colour.h"
#include "platform/kit/font.h"
#include "platform/kit/window_functions.h"
#include "platform/os/desktop.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

// The part of the control the page shows in; without a browser it shows the address as a link.
class TShellEmbedding : public TControl {
  public:
    // The child keeps a reference to its view, so the view must outlive it; makeEmbedding makes
    // the view its parent.
    explicit TShellEmbedding(TWebView& view) : view_(view) {}
    std::string ClassName() const override { return "TCONTROL"; }
    std::string WinClassName() const override { return "Shell Embedding"; }

    // Before the peer is tried, and whenever a peer exists, only white shows here, because the
    // peer covers the area.
    void Paint() override {
        Canvas& canvas = *hDC;
        canvas.FillRect(GetCliRect(), 0xFFFFFF);
        if (!view_.lFallback()) return;
        canvas.SetBkMode(TRANSPARENT);
        canvas.SetTextColor(0xFF0000);  // blue, as links are
        // The font in use before is kept and selected again after drawing, so the canvas leaves
        // with the font it came in with.
        auto previous = canvas.SelectFont(TFont::New("MS Shell Dlg", 0, -11, false, false, true));
        Rect area = GetCliRect();
        area = {area.top + 4, area.left + 4, area.bottom - 4, area.right - 4};
        canvas.DrawText(view_.cUrl, area, DT_WORDBREAK | DT_NOPREFIX);
        canvas.SelectFont(previous);
    }

    // A click opens the address only in fallback and only when there is one; otherwise the click
    // does nothing.
    LResult LButtonDown(int, int, unsigned) override {
        if (view_.lFallback() && !view_.cUrl.empty()) os::openWithDesktop(view_.cUrl);
        return 0;
    }

  private:
    TWebView& view_;
};

// With no '#', find gives npos and substr keeps the whole text.
std::string_view withoutFragment(std::string_view cAddress) {
    return cAddress.substr(0, cAddress.find('#'));
}

std::string schemeOf(std::string_view cAddress) {
    std::size_t colon = cAddress.find(':');
    if (colon == std::string_view::npos || colon < 2) return {};
    return rt::lower(cAddress.substr(0, colon));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only a '%' followed by two hex digits is decoded, so "a%20b" gives "a b"; "50%" and "%zz" are
// kept as they are.
std::string decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The same place, whatever the escapes and the fragment.
std::string comparable(std::string_view cAddress) {
    // Escapes are decoded after the fragment is cut, so an escaped "%23" stays part of the path.
    return decoded(withoutFragment(cAddress));
}

// '/' counts as unreserved so that path separators survive the escaping in linuxAddress.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '-' || c == '_' || c == '.' || c == '~';
}

// "file://" + a Windows-form path becomes the Linux file's address; any other address stays as it is.
std::string linuxAddress(const std::string& cAddress) {
    if (schemeOf(cAddress) != "file") return cAddress;
    std::string_view rest = std::string_view(cAddress).substr(5);
    while (rest.starts_with("/"))
        rest.remove_prefix(1);
    // A drive letter at index 1 or any backslash marks the Windows form; other file addresses are
    // returned unchanged.
    bool windowsForm = (rest.size() > 1 && rest[1] == ':') || rest.find('\\') != std::string_view::npos;
    if (!windowsForm) return cAddress;
    std::string_view fragment;
    // The fragment is split off before the path is resolved, and it is added back unescaped at the
    // end.
    if (std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        fragment = rest.substr(hash);
        rest = rest.substr(0, hash);
    }
    auto path = os::resolvePath(rest);
    // A path that cannot be resolved keeps the original address.
    if (!path) return cAddress;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string address = "file://";
    // Every byte that is not unreserved becomes %XX with uppercase hex, so a space becomes "%20".
    for (unsigned char c : path->string()) {
        if (unreserved(c)) {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += kDigits[c >> 4];
            address += kDigits[c & 15];
        }
    }
    return address + std::string(fragment);
}

}  // namespace

TWebView::TWebView() = default;

TWebView::~TWebView() = default;

TWebView& TWebView::New(int nTop, int nLeft, int nWidth, int nHeight, TWindow* oWnd,
                        std::uint32_t nNewStyle) {
    CreateIn(oWnd, nTop, nLeft, nWidth, nHeight, nNewStyle);
    makeEmbedding();
    return *this;
}

TWebView& TWebView::ReDefine(int nCtlId, TWindow* oDlg) {
    BindResource(nCtlId, oDlg);
    makeEmbedding();
    return *this;
}

// The child fills the control from (0,0). It is kept in oEmbedding, which is how ReSize and
// PlacePeer find it.
void TWebView::makeEmbedding() {
    auto embedding = std::make_shared<TShellEmbedding>(*this);
    embedding->nStyle = WS_CHILD | WS_VISIBLE;
    embedding->nRight = nWidth();
    embedding->nBottom = nHeight();
    embedding->oWnd = this;
    AddControl(embedding);
    oEmbedding = embedding;
}

// Painting also places the peer, so the first paint after the top-level window is created is what
// makes the browser view.
void TWebView::Paint() {
    hDC->FillRect(GetCliRect(), 0xFFFFFF);
    PlacePeer();
}

LResult TWebView::ReSize(int nSizeType, int nNewWidth, int nNewHeight) {
    // The child is resized before PlacePeer so that the peer is laid over the new rectangle.
    if (oEmbedding) oEmbedding->Move(0, 0, nNewWidth, nNewHeight);
    PlacePeer();
    return TControl::ReSize(nSizeType, nNewWidth, nNewHeight);
}

void TWebView::AddSource(const std::string& cScheme, WebSource bSource) {
    // The scheme is stored lowercased to match schemeOf, so "KXHELP" and "kxhelp" name one source;
    // a later call replaces an earlier one.
    sources_[rt::lower(cScheme)] = std::move(bSource);
}

std::optional<WebContent> TWebView::Fetch(const std::string& cAddress) const {
    auto source = sources_.find(schemeOf(cAddress));
    if (source == sources_.end()) return std::nullopt;
    return source->second(cAddress);
}

void TWebView::Navigate(const std::string& cAddress) {
    std::string address = linuxAddress(cAddress);
    // Each given address is kept, duplicates included, and Allows accepts these addresses and
    // files beside them.
    given_.push_back(address);
    visit(address);
    // A view made now loads the address itself.
    const bool hadPeer = peer_ != nullptr;
    PlacePeer();
    // When the peer already existed, it has to be told the new address itself.
    if (peer_ && hadPeer) peer_->Load(address);
}

bool TWebView::GoBack() {
    // nHistory is 1-based. From 3 it drops to 2 and shows aHistory[1]. The entries past it are
    // kept, so GoForward can return to them.
    if (nHistory <= 1) return false;
    cUrl = aHistory[--nHistory - 1];
    if (peer_) peer_->Load(cUrl);
    return true;
}

bool TWebView::GoForward() {
    // From position 2 in a 3-entry history, it shows aHistory[2] and nHistory becomes 3.
    if (nHistory >= aHistory.size()) return false;
    cUrl = aHistory[nHistory++];
    if (peer_) peer_->Load(cUrl);
    return true;
}

bool TWebView::LinkFollowed(const std::string& cAddress) {
    // Same place with another fragment: cUrl takes the new address, but no history entry is added.
    if (comparable(cAddress) == comparable(cUrl)) {
        cUrl = cAddress;
        return true;
    }
    if (Allows(cAddress)) {
        visit(cAddress);
        return true;
    }
    // A refused link goes to the desktop, and the false result keeps the view where it was.
    os::openWithDesktop(cAddress);
    return false;
}

bool TWebView::Allows(const std::string& cAddress) const {
    std::string wanted = comparable(cAddress);
    std::string scheme = schemeOf(cAddress);
    // An address whose scheme has a program source, and about:blank, are always allowed.
    if (sources_.contains(scheme) || wanted == "about:blank") return true;
    for (const std::string& given : given_) {
        std::string place = comparable(given);
        if (wanted == place) return true;
        // A file beside (or below) a file the program gave, never above it.
        if (scheme == "file" && schemeOf(given) == "file" && wanted.find("/..") == std::string::npos) {
            std::string folder = place.substr(0, place.rfind('/') + 1);
            if (wanted.starts_with(folder)) return true;
        }
    }
    return false;
}

std::string TWebView::PageText() {
    return peer_ ? peer_->PageText() : std::string();
}

void TWebView::PlacePeer() {
    TWindow* top = TopLevel();
    if (!top || !top->lCreated) return;
    // Only one attempt is ever made. A failure sets fallback_ and repaints the child so that it
    // draws the link.
    if (!peerTried_) {
        peerTried_ = true;
        peer_ = CurrentBackend().CreateBrowser(*this);
        fallback_ = !peer_;
        // An address given before the peer existed is loaded now.
        if (peer_ && !cUrl.empty()) peer_->Load(cUrl);
        if (oEmbedding) oEmbedding->Refresh();
    }
    if (!peer_) return;
    TWindow& area = oEmbedding ? *oEmbedding : *this;
    Rect shown = area.RectInTopLevel();
    Rect mine = RectInTopLevel();
    // The child's rectangle is intersected with the control's own rectangle, both in top-level
    // coordinates, so the view never extends past the control.
    shown = {std::max(shown.top, mine.top), std::max(shown.left, mine.left),
             std::min(shown.bottom, mine.bottom), std::min(shown.right, mine.right)};
    peer_->Place(shown, IsWindowVisible(hWnd));
}

void TWebView::visit(const std::string& cAddress) {
    // Going to the current place only replaces cUrl.
    if (nHistory > 0 && comparable(aHistory[nHistory - 1]) == comparable(cAddress)) {
        cUrl = cAddress;
        return;
    }
    // Forward entries are dropped: with [a,b,c] at position 2, visiting d leaves [a,b,d] at
    // position 3.
    aHistory.resize(nHistory);
    aHistory.push_back(cAddress);
    nHistory = aHistory.size();
    cUrl = cAddress;
}

bool BrowsersAvailable() {
    return CurrentBackend().BrowsersAvailable();
}

void TWebView::ListDataMembers(DataMembers& a) const {
    // The parent's members come first and then these four, which is the order the inspector lists.
    TControl::ListDataMembers(a);
    a.Add("cUrl", cUrl);
    a.Add("aHistory", aHistory);
    a.Add("nHistory", nHistory);
    a.Add("oEmbedding", oEmbedding);
}

}  // namespace kx::kit
