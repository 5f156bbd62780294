#include "platform/kit/backend/wx/wx_backend.h"

#include <cairo.h>
#include <glib-unix.h>
#include <glib.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/graphics.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "platform/kit/backend/wx/cursor.h"
#include "platform/kit/backend/wx/desktop_dialogs.h"
#include "platform/kit/backend/wx/display_flush.h"
#include "platform/kit/backend/wx/image_conversion.h"
#include "platform/kit/backend/wx/kit_frame.h"
#include "platform/kit/controls/web_view.h"
#include "platform/kit/descriptor_watch.h"
#include "platform/kit/popup.h"
#include "platform/kit/window.h"
#include "platform/rt/text.h"

namespace kx::kit::wx {
namespace {

// wx starts once per process and stays up: GTK cannot be started again after it was shut down.
bool startWx() {
    static const bool started = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return false;
        wxApp::SetInstance(new wxApp);
        static int argc = 1;
        static char name[] = "kx";
        static char* argv[] = {name, nullptr};
        return wxEntryStart(argc, argv);
    }();
    return started;
}

using DescriptorSources = std::map<int, unsigned>;

// Wakes the waiting iteration of GLib's loop once; the kit serves the descriptor itself. A source that stayed
// would keep a descriptor that is not read yet ready, and Pump would never get past it.
gboolean wake(gint fd, GIOCondition, gpointer sources) {
    static_cast<DescriptorSources*>(sources)->erase(fd);
    return G_SOURCE_REMOVE;
}

}  // namespace

std::unique_ptr<WxBackend> WxBackend::Create() {
    if (!startWx()) return nullptr;
    return std::unique_ptr<WxBackend>(new WxBackend);
}

WxBackend::WxBackend() : loop_(new wxGUIEventLoop), cursor_(wxCURSOR_ARROW) {
    wxEventLoopBase::SetActive(loop_.get());
    // Only over the machine's own answers: a test's fake probe stays.
    if (typeid(os::systemProbe()) == typeid(os::LinuxSystemProbe)) os::setSystemProbe(&probe_);
}

WxBackend::~WxBackend() {
    if (&os::systemProbe() == &probe_) os::setSystemProbe(nullptr);
    for (auto& [fd, source] : descriptorSources_)
        g_source_remove(source);
    for (auto& [handle, frame] : frames_) {
        frame->OnGone(nullptr);
        frame->Detach();
        frame->Destroy();
    }
    // The text copied stays on the desktop's clipboard after the program ends.
    if (wxTheClipboard) wxTheClipboard->Flush();
    wxTheApp->ProcessPendingEvents();
    if (wxEventLoopBase::GetActive() == loop_.get()) wxEventLoopBase::SetActive(nullptr);
}

KitFrame* WxBackend::frameOf(const TWindow& window) const {
    auto found = frames_.find(window.hWnd);
    return found == frames_.end() ? nullptr : found->second;
}

bool WxBackend::IsOnScreen(const TWindow& window) const {
    KitFrame* frame = frameOf(window);
    return frame && frame->Painted();
}

wxWindow* WxBackend::FrameOf(const TWindow& window) const {
    return frameOf(window);
}

wxWindow* WxBackend::dialogParent() const {
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        TWindow* window = WindowFromHandle(*it);
        KitFrame* frame = window ? frameOf(*window) : nullptr;
        if (frame && frame->IsShown() && window->IsEnabled()) return frame;
    }
    return nullptr;
}

void WxBackend::CreateWindow(TWindow& window) {
    if (frameOf(window)) return;
    TWindow* owner = window.oWnd ? window.oWnd->TopLevel() : nullptr;
    auto* frame = new KitFrame(window, owner ? frameOf(*owner) : nullptr);
    frame->Surface().SetCursor(cursor_);
    Handle handle = window.hWnd;
    // A frame that wx deletes with its owner's frame is no longer the kit window's.
    frame->OnGone([this, handle, frame] {
        if (auto found = frames_.find(handle); found != frames_.end() && found->second == frame) {
            frames_.erase(found);
            std::erase(created_, handle);
        }
    });
    frames_[handle] = frame;
    created_.push_back(handle);
}

void WxBackend::DestroyWindow(TWindow& window) {
    KitFrame* frame = frameOf(window);
    if (!frame) return;
    frames_.erase(window.hWnd);
    std::erase(created_, window.hWnd);
    frame->OnGone(nullptr);
    frame->Detach();
    frame->Hide();
    frame->Destroy();
}

void WxBackend::ShowWindow(TWindow& window, bool lVisible) {
    if (KitFrame* frame = frameOf(window)) {
        if (lVisible && IsNonActivating(window)) {
            // Above its owner, and the owner keeps the keyboard.
            frame->ShowWithoutActivating();
            return;
        }
        frame->Show(lVisible);
        if (lVisible) {
            frame->Raise();
            frame->Surface().SetFocus();
        }
    }
}

void WxBackend::WindowChanged(TWindow& window) {
    if (KitFrame* frame = frameOf(window)) {
        frame->Sync(window);
        frame->Surface().Refresh(false);
        frame->MenuStrip().Refresh(false);
    }
}

void WxBackend::Invalidate(TWindow& window, const Rect& rect) {
    if (KitFrame* frame = frameOf(window))
        frame->Surface().RefreshRect(wxRect(rect.left, rect.top, rect.width(), rect.height()), false);
}

void WxBackend::Update(TWindow& window) {
    if (KitFrame* frame = frameOf(window)) frame->Surface().Update();
}

void WxBackend::RaiseWindow(TWindow& window, bool lActivate) {
    if (KitFrame* frame = frameOf(window)) {
        frame->Raise();
        if (lActivate) frame->Surface().SetFocus();
    }
}

void WxBackend::DrawOverWindow(TWindow& window, const std::function<void(Canvas&)>& draw) {
    if (KitFrame* frame = frameOf(window)) frame->DrawOver(draw);
}

void WxBackend::MenuBarChanged(TWindow& window) {
    if (KitFrame* frame = frameOf(window)) frame->MenuStrip().Refresh(false);
}

void WxBackend::CaptureMouse(TWindow* window) {
    TWindow* previous = WindowFromHandle(grabbing_);
    if (KitFrame* frame = previous ? frameOf(*previous) : nullptr) frame->GrabMouse(false);
    grabbing_ = 0;
    if (KitFrame* frame = window ? frameOf(*window) : nullptr) {
        frame->GrabMouse(true);
        grabbing_ = window->hWnd;
    }
}

void WxBackend::Pump() {
    // GTK runs on GLib's default context, whose iteration nests safely, which wx's Yield does not: kit
    // handlers call SysRefresh from inside the input that wx delivered.
    while (g_main_context_pending(nullptr))
        g_main_context_iteration(nullptr, FALSE);
    wxTheApp->ProcessPendingEvents();
}

void WxBackend::Wait(std::optional<std::uint32_t> timeoutMs, TWindow&) {
    struct Timeout {
        guint source = 0;
        bool fired = false;
    } timeout;
    if (timeoutMs)
        timeout.source = g_timeout_add(
            *timeoutMs,
            [](gpointer data) -> gboolean {
                static_cast<Timeout*>(data)->fired = true;
                return G_SOURCE_REMOVE;
            },
            &timeout);
    watchDescriptors();
    g_main_context_iteration(nullptr, TRUE);
    if (timeout.source && !timeout.fired) g_source_remove(timeout.source);
    wxTheApp->ProcessPendingEvents();
}

void WxBackend::watchDescriptors() {
    // A source stays until it wakes the wait or its descriptor is no longer watched: GLib returns from the
    // first wait after its sources change without waiting.
    std::vector<int> watched = WatchedDescriptors();
    for (auto it = descriptorSources_.begin(); it != descriptorSources_.end();) {
        if (std::find(watched.begin(), watched.end(), it->first) != watched.end()) {
            ++it;
            continue;
        }
        g_source_remove(it->second);
        it = descriptorSources_.erase(it);
    }
    for (int fd : watched)
        if (!descriptorSources_.contains(fd))
            descriptorSources_[fd] = g_unix_fd_add(
                fd, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), wake, &descriptorSources_);
}

bool WxBackend::IsKeyToggled(unsigned nVirtualKey) {
    // wx answers the toggle keys' state for these.
    switch (nVirtualKey) {
        case VK_CAPITAL:
            return wxGetKeyState(WXK_CAPITAL);
        case VK_NUMLOCK:
            return wxGetKeyState(WXK_NUMLOCK);
        default:
            return false;
    }
}

Size WxBackend::ScreenSize() {
    wxSize size = wxGetDisplaySize();
    return {size.x, size.y};
}

void WxBackend::SetClipboardText(const std::string& cText) {
    wxClipboardLocker locker;
    if (!!locker) wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(rt::toUtf8(cText))));
}

std::string WxBackend::GetClipboardText() {
    wxClipboardLocker locker;
    if (!locker || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return {};
    wxTextDataObject text;
    if (!wxTheClipboard->GetData(text)) return {};
    return rt::toCp1252(text.GetText().ToStdString(wxConvUTF8));
}

void WxBackend::MessageBeep(unsigned) {
    wxBell();
}

bool WxBackend::IsKeyDown(unsigned nVirtualKey) {
    // Modifiers, letters and digits: the keys a program asks about; their virtual keys equal wx's codes for
    // letters and digits.
    switch (nVirtualKey) {
        case VK_SHIFT:
            return wxGetKeyState(WXK_SHIFT);
        case VK_CONTROL:
            return wxGetKeyState(WXK_CONTROL);
        case VK_MENU:
            return wxGetKeyState(WXK_ALT);
        default:
            break;
    }
    bool letterOrDigit =
        (nVirtualKey >= '0' && nVirtualKey <= '9') || (nVirtualKey >= 'A' && nVirtualKey <= 'Z');
    return letterOrDigit && wxGetKeyState(static_cast<wxKeyCode>(nVirtualKey));
}

void WxBackend::SetCursor(const TCursor* cursor) {
    // The kit sets the cursor on every mouse move: only a change reaches the windows.
    if (cursor == cursorShown_) return;
    cursorShown_ = cursor;
    cursor_ = ToWxCursor(cursor);
    for (auto& [handle, frame] : frames_)
        frame->Surface().SetCursor(cursor_);
    FlushDisplay();
}

std::optional<std::string> WxBackend::ChooseFile(const FileRequest& request) {
    return ShowFileDialog(dialogParent(), request);
}

std::optional<std::string> WxBackend::ChooseFolder(const std::string& cTitle, const std::string& cStart) {
    return ShowFolderDialog(dialogParent(), cTitle, cStart);
}

std::optional<Colour> WxBackend::ChooseColour(Colour nInitial) {
    return ShowColourDialog(dialogParent(), nInitial);
}

std::optional<FontChoice> WxBackend::ChooseFont(const FontChoice& initial) {
    return ShowFontDialog(dialogParent(), initial);
}

Point WxBackend::ClientToScreen(TWindow& window, Point client) {
    KitFrame* frame = frameOf(window);
    if (!frame) return Backend::ClientToScreen(window, client);
    wxPoint at = frame->Surface().ClientToScreen(wxPoint(client.x, client.y));
    return {at.x, at.y};
}

std::shared_ptr<Image> WxBackend::CaptureClient(TWindow& window) {
    KitFrame* frame = frameOf(window);
    if (!frame) return nullptr;
    wxWindow& surface = frame->Surface();
    wxSize size = surface.GetClientSize();
    wxPoint at = surface.GetScreenPosition();
    return CaptureScreen(Rect::fromSize(at.y, at.x, size.x, size.y));
}

std::shared_ptr<Image> WxBackend::CaptureScreen(const Rect& rect) {
    wxBitmap bitmap(rect.width(), rect.height(), 24);
    {
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        // The toolkit keeps one Cairo surface for the whole screen, which holds on to what it read last;
        // the windows draw through surfaces of their own, so it is told that the screen changed.
        if (wxGraphicsContext* context = screen.GetGraphicsContext())
            cairo_surface_mark_dirty(cairo_get_target(static_cast<cairo_t*>(context->GetNativeContext())));
        memory.Blit(0, 0, rect.width(), rect.height(), &screen, rect.left, rect.top);
    }
    return FromWxImage(bitmap.ConvertToImage());
}

namespace {
WxBackend::BrowserViews browserViews;
}  // namespace

void WxBackend::SetBrowserViews(BrowserViews views) {
    browserViews = views;
}

std::unique_ptr<BrowserPeer> WxBackend::CreateBrowser(TWebView& view) {
    if (!BrowsersAvailable()) return nullptr;
    TWindow* top = view.TopLevel();
    KitFrame* frame = top ? frameOf(*top) : nullptr;
    return frame ? browserViews.make(view, frame->Surface()) : nullptr;
}

bool WxBackend::BrowsersAvailable() {
    return browserViews.available && browserViews.available();
}

}  // namespace kx::kit::wx
