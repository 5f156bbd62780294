#pragma once
// A kit top-level window shown by wx: a frame (caption or none, as the kit's style says) whose client area is
// one wx window that shows the kit's drawing and turns mouse, keys and the close box into the kit's input.
// The frame knows its kit window by handle, so a kit window that is already gone is simply ignored.

#include <wx/frame.h>

#include "platform/kit/window.h"

namespace kx::kit::wx {

class KitFrame final : public wxFrame {
  public:
    explicit KitFrame(TWindow& window);
    // Position, size, caption and enabled state from the kit window.
    void Sync(TWindow& window);
    // The client area that shows the kit's drawing.
    wxWindow& Surface() { return *surface_; }
    // The kit window is being destroyed: no more input or paints reach it.
    void Detach() { hWnd_ = 0; }

  private:
    TWindow* kitWindow() const { return hWnd_ ? WindowFromHandle(hWnd_) : nullptr; }
    void onPaint();
    void onMouse(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onKeyUp(wxKeyEvent& event);
    void onChar(wxKeyEvent& event);
    void onClose(wxCloseEvent& event);
    void onSize(wxSizeEvent& event);
    Handle hWnd_;
    wxWindow* surface_;
};

}  // namespace kx::kit::wx
