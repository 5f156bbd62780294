#include "platform/kit/backend/wx/wx_backend.h"

#include <glib.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdlib>

#include "platform/kit/backend/wx/kit_frame.h"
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

}  // namespace

std::unique_ptr<WxBackend> WxBackend::Create() {
    if (!startWx()) return nullptr;
    return std::unique_ptr<WxBackend>(new WxBackend);
}

WxBackend::WxBackend() : loop_(new wxGUIEventLoop) {
    wxEventLoopBase::SetActive(loop_.get());
}

WxBackend::~WxBackend() {
    for (auto& [handle, frame] : frames_) {
        frame->Detach();
        frame->Destroy();
    }
    wxTheApp->ProcessPendingEvents();
    if (wxEventLoopBase::GetActive() == loop_.get()) wxEventLoopBase::SetActive(nullptr);
}

KitFrame* WxBackend::frameOf(const TWindow& window) const {
    auto found = frames_.find(window.hWnd);
    return found == frames_.end() ? nullptr : found->second;
}

void WxBackend::CreateWindow(TWindow& window) {
    if (frameOf(window)) return;
    frames_[window.hWnd] = new KitFrame(window);
}

void WxBackend::DestroyWindow(TWindow& window) {
    KitFrame* frame = frameOf(window);
    if (!frame) return;
    frames_.erase(window.hWnd);
    frame->Detach();
    frame->Hide();
    frame->Destroy();
}

void WxBackend::ShowWindow(TWindow& window, bool lVisible) {
    if (KitFrame* frame = frameOf(window)) {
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
    }
}

void WxBackend::Invalidate(TWindow& window, const Rect& rect) {
    if (KitFrame* frame = frameOf(window))
        frame->Surface().RefreshRect(wxRect(rect.left, rect.top, rect.width(), rect.height()), false);
}

void WxBackend::Update(TWindow& window) {
    if (KitFrame* frame = frameOf(window)) frame->Surface().Update();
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
    g_main_context_iteration(nullptr, TRUE);
    if (timeout.source && !timeout.fired) g_source_remove(timeout.source);
    wxTheApp->ProcessPendingEvents();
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

void WxBackend::SetCursor(const TCursor*) {
    // The kit's cursors are not shown yet: every window keeps the arrow.
}

std::optional<std::string> WxBackend::ChooseFile(const FileRequest&) {
    return std::nullopt;
}

std::optional<std::string> WxBackend::ChooseFolder(const std::string&, const std::string&) {
    return std::nullopt;
}

std::optional<Colour> WxBackend::ChooseColour(Colour nInitial) {
    wxColourData data;
    data.SetColour(wxColour(static_cast<unsigned long>(nInitial)));  // both are 0x00BBGGRR
    wxColourDialog dialog(nullptr, &data);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return static_cast<Colour>(dialog.GetColourData().GetColour().GetRGB());
}

std::optional<FontChoice> WxBackend::ChooseFont(const FontChoice&) {
    return std::nullopt;
}

Point WxBackend::ClientToScreen(TWindow& window, Point client) {
    KitFrame* frame = frameOf(window);
    if (!frame) return client;
    wxPoint at = frame->Surface().ClientToScreen(wxPoint(client.x, client.y));
    return {at.x, at.y};
}

std::shared_ptr<Image> WxBackend::CaptureClient(TWindow& window) {
    KitFrame* frame = frameOf(window);
    if (!frame) return nullptr;
    wxWindow& surface = frame->Surface();
    wxSize size = surface.GetClientSize();
    wxPoint at = surface.GetScreenPosition();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        memory.Blit(0, 0, size.x, size.y, &screen, at.x, at.y);
    }
    wxImage pixels = bitmap.ConvertToImage();
    auto image = Image::Blank(size.x, size.y, 0);
    cairo_surface_t* target = image->Surface();
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    int stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < size.y; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < size.x; ++x)
            row[x] = 0xFF000000u | (std::uint32_t{pixels.GetRed(x, y)} << 16) |
                     (std::uint32_t{pixels.GetGreen(x, y)} << 8) | pixels.GetBlue(x, y);
    }
    cairo_surface_mark_dirty(target);
    return image;
}

}  // namespace kx::kit::wx
