#pragma once
// The display back end: every top-level kit window is a real wx window showing the kit's drawing; the kit's
// loop waits on wx's event loop (GLib's main context), waking for input, the next kit timer and the watched
// descriptors; the desktop's services (clipboard, screen, bell, cursors, common dialogs) are wx's. While it
// is installed the machine's screen facts come from the display. wx is started by Create and stays up;
// everything runs on the thread that made it.

#include <map>
#include <memory>
#include <vector>

#include <wx/cursor.h>

#include "platform/kit/backend.h"
#include "platform/kit/backend/wx/display_probe.h"
#include "platform/kit/image.h"
#include "platform/kit/window.h"

class wxEventLoopBase;
class wxWindow;

namespace kx::kit::wx {

class KitFrame;

class WxBackend final : public Backend {
  public:
    // Starts wx on the display named by DISPLAY; nothing when there is none or it cannot be opened.
    static std::unique_ptr<WxBackend> Create();
    // How browser views are made; none until a program installs them (browser_view.h).
    struct BrowserViews {
        std::unique_ptr<BrowserPeer> (*make)(TWebView& view, wxWindow& surface) = nullptr;
        bool (*available)() = nullptr;
    };
    static void SetBrowserViews(BrowserViews views);
    ~WxBackend() override;

    // The client area, and any rectangle of the screen, as the X server shows them now.
    std::shared_ptr<Image> CaptureClient(TWindow& window);
    std::shared_ptr<Image> CaptureScreen(const Rect& rect);
    // A point of the window's client area on the screen, where the desktop put the window.
    Point ClientToScreen(TWindow& window, Point client) override;
    // Whether the display shows the window: it has been painted on the screen at least once.
    bool IsOnScreen(const TWindow& window) const;
    // The wx frame showing a kit window, nullptr when it has none.
    wxWindow* FrameOf(const TWindow& window) const;

    void CreateWindow(TWindow& window) override;
    void DestroyWindow(TWindow& window) override;
    void ShowWindow(TWindow& window, bool lVisible) override;
    void WindowChanged(TWindow& window) override;
    void Invalidate(TWindow& window, const Rect& rect) override;
    void Update(TWindow& window) override;
    void MenuBarChanged(TWindow& window) override;
    void CaptureMouse(TWindow* window) override;
    void RaiseWindow(TWindow& window, bool lActivate) override;
    void DrawOverWindow(TWindow& window, const std::function<void(Canvas&)>& draw) override;
    void Pump() override;
    void Wait(std::optional<std::uint32_t> timeoutMs, TWindow& modal) override;
    Size ScreenSize() override;
    void SetClipboardText(const std::string& cText) override;
    std::string GetClipboardText() override;
    void MessageBeep(unsigned nType) override;
    bool IsKeyDown(unsigned nVirtualKey) override;
    bool IsKeyToggled(unsigned nVirtualKey) override;
    void SetCursor(const TCursor* cursor) override;
    std::optional<std::string> ChooseFile(const FileRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& cTitle, const std::string& cStart) override;
    std::optional<Colour> ChooseColour(Colour nInitial) override;
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;
    std::unique_ptr<BrowserPeer> CreateBrowser(TWebView& view) override;
    bool BrowsersAvailable() override;

  private:
    WxBackend();
    KitFrame* frameOf(const TWindow& window) const;
    // The frame a common dialog belongs to: the kit window that has the user's attention.
    wxWindow* dialogParent() const;
    // GLib sources that wake the wait for the kit's watched descriptors.
    void watchDescriptors();
    std::map<Handle, KitFrame*> frames_;  // owned by wx: destroyed with Destroy() or with their owner's
    std::vector<Handle> created_;         // in creation order
    std::unique_ptr<wxEventLoopBase> loop_;
    wxCursor cursor_;
    const TCursor* cursorShown_ = nullptr;
    DisplayProbe probe_;
    std::map<int, unsigned> descriptorSources_;  // descriptor -> GLib source id
    Handle grabbing_ = 0;                        // the window that has the mouse from anywhere
};

}  // namespace kx::kit::wx
