#pragma once
// The display back end: every top-level kit window is a real wx window showing the kit's drawing; the kit's
// loop waits on wx's event loop, and the desktop's services (clipboard, screen, bell, common dialogs) are
// wx's. wx is started by Create and shut down with the back end; everything runs on the thread that made it.

#include <map>
#include <memory>

#include "platform/kit/backend.h"
#include "platform/kit/image.h"
#include "platform/kit/window.h"

class wxEventLoopBase;

namespace kx::kit::wx {

class KitFrame;

class WxBackend final : public Backend {
  public:
    // Starts wx on the display named by DISPLAY; nothing when there is none or it cannot be opened.
    static std::unique_ptr<WxBackend> Create();
    ~WxBackend() override;

    // The client area as the X server shows it now (read back from the screen).
    std::shared_ptr<Image> CaptureClient(TWindow& window);
    // A point of the window's client area on the screen (for input sent through the X server).
    Point ClientToScreen(TWindow& window, Point client);

    void CreateWindow(TWindow& window) override;
    void DestroyWindow(TWindow& window) override;
    void ShowWindow(TWindow& window, bool lVisible) override;
    void WindowChanged(TWindow& window) override;
    void Invalidate(TWindow& window, const Rect& rect) override;
    void Update(TWindow& window) override;
    void Pump() override;
    void Wait(std::optional<std::uint32_t> timeoutMs, TWindow& modal) override;
    Size ScreenSize() override;
    void SetClipboardText(const std::string& cText) override;
    std::string GetClipboardText() override;
    void MessageBeep(unsigned nType) override;
    void SetCursor(const TCursor* cursor) override;
    std::optional<std::string> ChooseFile(const FileRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& cTitle, const std::string& cStart) override;
    std::optional<Colour> ChooseColour(Colour nInitial) override;
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;

  private:
    WxBackend();
    KitFrame* frameOf(const TWindow& window) const;
    std::map<Handle, KitFrame*> frames_;  // owned by wx: destroyed with Destroy()
    std::unique_ptr<wxEventLoopBase> loop_;
};

}  // namespace kx::kit::wx
