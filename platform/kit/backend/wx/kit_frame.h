#pragma once
// A kit top-level window shown by wx: a frame (caption or none, as the kit's style says; kept above its
// owner's frame and out of the taskbar when the kit window has an owner) whose client area is one wx window
// that shows the kit's drawing and turns mouse, wheel, keys (with Alt held as system keys), activation and
// the close box into the kit's input; above it, when the kit window has a menu bar, a strip where the kit
// paints the bar and gets its clicks. A button pressed in the drawing holds the mouse until it is let go,
// wherever it moves. The frame knows its kit window by handle, so a kit window that is already gone is
// simply ignored.

#include <wx/frame.h>

#include <cairo.h>

#include <functional>

#include "platform/kit/window.h"

namespace kx::kit {
class Canvas;
}

namespace kx::kit::wx {

class KitFrame final : public wxFrame {
  public:
    // `owner` is the frame of the kit window's owner, or nullptr.
    KitFrame(TWindow& window, wxWindow* owner);
    ~KitFrame() override;
    // Position, size, caption and enabled state from the kit window.
    void Sync(TWindow& window);
    // The client area that shows the kit's drawing, and the strip above it with the menu bar.
    wxWindow& Surface() { return *surface_; }
    wxWindow& MenuStrip() { return *menuStrip_; }
    // The mouse goes to the drawing from anywhere on the screen (a menu being tracked), or no longer.
    void GrabMouse(bool lGrab);
    // The kit window is being destroyed: no more input or paints reach it.
    void Detach() { hWnd_ = 0; }
    // Draws over the picture shown now (window coordinates, frame included) and shows the result.
    void DrawOver(const std::function<void(Canvas&)>& draw);
    // Whether the display has shown the drawing: its first paint is done.
    bool Painted() const { return shown_ != nullptr; }
    // Runs when wx deletes the frame (also when it goes with its owner's frame).
    void OnGone(std::function<void()> bGone) { onGone_ = std::move(bGone); }

  private:
    TWindow* kitWindow() const { return hWnd_ ? WindowFromHandle(hWnd_) : nullptr; }
    void onPaint();
    void onMouse(wxMouseEvent& event);
    void onWheel(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onKeyUp(wxKeyEvent& event);
    void onChar(wxKeyEvent& event);
    void onActivate(wxActivateEvent& event);
    void onClose(wxCloseEvent& event);
    void onSize(wxSizeEvent& event);
    void onMenuStripPaint();
    void onMenuStripMouse(wxMouseEvent& event);
    // Places the strip and the drawing in the client area, the strip `bar` pixels high.
    void layOut(wxSize client, int bar);
    Handle hWnd_;
    wxWindow* surface_;
    wxWindow* menuStrip_;
    bool grabbed_ = false;
    cairo_surface_t* shown_ = nullptr;  // the client area's last picture, at the display's density
    std::function<void()> onGone_;
};

}  // namespace kx::kit::wx
