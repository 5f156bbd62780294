#pragma once
// What a back end must do for the kit. The kit keeps the model of every window and control, dispatches every
// message, runs timers and modal loops, and draws everything on a Canvas. A back end gives it top-level
// windows to show that drawing, input, a way to wait, and the services of the desktop. Only top-level windows
// (no WS_CHILD) reach the back end; controls live in the kit alone.
//
// Entry points a back end calls into the kit are in platform/kit/input.h (input, close requests, size
// changes) and platform/kit/paint.h (painting a client area or a whole window).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/kit/colour.h"
#include "platform/kit/font_desc.h"
#include "platform/kit/geometry.h"

namespace kx::kit {

class TWindow;
class TDialog;
class TMeter;
class TCursor;
class Canvas;
class TWebView;
class BrowserPeer;

struct FileRequest {
    std::string cTitle{};
    std::string cMask{};  // "Tablas (*.dbf)|*.dbf|Todos (*.*)|*.*"
    std::string cInitialFolder{};
    std::string cFile{};  // proposed name
    bool lSave = false;
};

struct FontChoice {
    FontDesc font;
    Colour nColour = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Top-level windows. The window's rectangle (nTop, nLeft, nBottom, nRight) is its outer rectangle on the
    // screen, its caption is CP1252, its style says whether it has a caption and a frame. A back end with
    // native decorations sizes its client area to window.GetCliRect(); one without them draws the frame
    // with PaintWindow (paint.h).
    virtual void CreateWindow(TWindow& window) = 0;
    virtual void DestroyWindow(TWindow& window) = 0;
    virtual void ShowWindow(TWindow& window, bool lVisible) = 0;
    // Rectangle, caption, style or enabled state changed.
    virtual void WindowChanged(TWindow& window) = 0;
    // Part of the client area must be painted again; `rect` is in client coordinates.
    virtual void Invalidate(TWindow& window, const Rect& rect) = 0;
    // Paints now whatever is invalid (UpdateWindow).
    virtual void Update(TWindow& window) = 0;
    // Puts the window above the others, taking the keyboard when lActivate.
    virtual void RaiseWindow(TWindow&, bool /*lActivate*/) {}
    // The window's menu bar must be painted again (its items or the lit one changed).
    virtual void MenuBarChanged(TWindow& window) { WindowChanged(window); }
    // A point of a top-level window's client area on the screen. By default where the kit's model puts it
    // (outer rectangle and non-client insets); a back end whose desktop places windows says where it is.
    virtual Point ClientToScreen(TWindow& window, Point client);
    // Until called with nullptr, the mouse goes to this top-level window from anywhere on the screen (a
    // menu being tracked); back ends without a pointer of their own ignore it.
    virtual void CaptureMouse(TWindow*) {}
    // Draws over what the window shows now, outside a paint (the canvas origin is the window's top left,
    // frame included); the next paint of that part covers it again.
    virtual void DrawOverWindow(TWindow&, const std::function<void(Canvas&)>& /*draw*/) {}

    // The loop. Pump delivers the input that is already waiting and paints what is invalid, without
    // blocking. Wait blocks until input arrives, a watched descriptor becomes readable (descriptor_watch.h;
    // the kit serves it) or `timeoutMs` passes (no time-out when empty); `modal` is the window whose modal
    // loop waits.
    virtual void Pump() = 0;
    virtual void Wait(std::optional<std::uint32_t> timeoutMs, TWindow& modal) = 0;
    // A modal dialog is about to run its loop, and its loop has ended (for recording and answering).
    virtual void ModalStarted(TDialog&) {}
    virtual void ModalEnded(TDialog&) {}

    // The desktop.
    virtual Size ScreenSize() = 0;
    virtual void SetClipboardText(const std::string& cText) = 0;  // CP1252
    virtual std::string GetClipboardText() = 0;
    virtual void MessageBeep(unsigned nType) = 0;
    // Whether the key (a virtual key) is held down at this moment.
    virtual bool IsKeyDown(unsigned nVirtualKey) = 0;
    // Whether a toggle key (Caps Lock, Num Lock, Insert) is switched on.
    virtual bool IsKeyToggled(unsigned) { return false; }
    // The mouse cursor over the kit's windows; nullptr is the arrow.
    virtual void SetCursor(const TCursor* cursor) = 0;

    // Common dialogs (callers use common_dialogs.h); nothing when cancelled. Paths are CP1252 in Windows
    // form.
    virtual std::optional<std::string> ChooseFile(const FileRequest& request) = 0;
    virtual std::optional<std::string> ChooseFolder(const std::string& cTitle, const std::string& cStart) = 0;
    virtual std::optional<Colour> ChooseColour(Colour nInitial) = 0;
    virtual std::optional<FontChoice> ChooseFont(const FontChoice& initial) = 0;

    // A browser view over a TWebView (controls/web_view.h); nullptr when the back end has none, and the
    // control then shows its address as a link. BrowsersAvailable says beforehand whether views can be made.
    virtual std::unique_ptr<BrowserPeer> CreateBrowser(TWebView& view);
    virtual bool BrowsersAvailable() { return false; }

    // A meter was repainted; a back end without a screen reports progress here.
    virtual void MeterChanged(TMeter&) {}
    // Whether someone answers dialogs: a person at a display or a test's script. A back end without anyone
    // answers them by itself, so a dialog meant only for a person is better not shown.
    virtual bool HasUser() { return true; }
};

// The back end in force. A program installs one at start (a display back end, or the headless one in
// platform/kit/backend/headless); without one every call here throws std::logic_error.
Backend& CurrentBackend();
// Installs a back end (nullptr: none); returns the previous one. Tests install a scripted headless one.
std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend);

}  // namespace kx::kit
