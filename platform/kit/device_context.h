#pragma once
// Device contexts by handle (gdi_handles.h): a memory context drawing into the bitmap selected into it, a
// window's context (GetDC: its client area; GetWindowDC: the whole window), and the context of a paint in
// progress. Drawing into a window's context outside a paint lands on the screen at once (the back end's
// DrawOverWindow) and lasts until the window is painted again; reading from it gives the kit's own painting
// of the window.

#include <functional>
#include <memory>

#include "platform/kit/colour.h"
#include "platform/kit/gdi_objects.h"
#include "platform/kit/window.h"

namespace kx::kit {

class Canvas;
class Image;

class DeviceContext {
  public:
    enum class Kind { Memory, Window, Paint };
    Kind eKind = Kind::Memory;
    std::shared_ptr<Image> oBitmap;  // a memory context's selected bitmap
    Handle hWnd = 0;                 // a window's context
    bool lWholeWindow = false;       // GetWindowDC: frame and caption too
    Canvas* pCanvas = nullptr;       // a paint's canvas
    HGdi hBitmap = 0;                // the selected objects
    HGdi hBrush = 0;
    HGdi hFont = 0;

    // Runs a drawing on the context (origin at its top left); false when it has nothing to draw on.
    bool Draw(const std::function<void(Canvas&)>& draw);
    // What the context shows now; nullptr when it cannot be read.
    std::shared_ptr<Image> Pixels();
    // Its size in pixels.
    Size Extent();
};

// The context behind a handle, nullptr for an unknown one.
DeviceContext* DeviceContextOf(HGdi hDC);

// A memory context like hDC (0: like the screen), with a 1 x 1 bitmap selected until another one is.
HGdi CreateCompatibleDC(HGdi hDC);
// A black bitmap of that size (never below 0).
HGdi CreateCompatibleBitmap(HGdi hDC, int nWidth, int nHeight);
// Selects a bitmap (memory contexts only), brush or font; answers the one it replaces, 0 on failure.
HGdi SelectObject(HGdi hDC, HGdi hObject);
bool DeleteDC(HGdi hDC);
HGdi GetDC(Handle hWnd);
HGdi GetWindowDC(Handle hWnd);
int ReleaseDC(Handle hWnd, HGdi hDC);

// A paint's canvas as a context for the time of the paint.
class PaintDC {
  public:
    explicit PaintDC(Canvas& canvas);
    ~PaintDC();
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    HGdi Handle() const { return handle_; }

  private:
    HGdi handle_;
};

}  // namespace kx::kit
