/*
 * Draws straight onto a window's device contexts outside any paint: one function copies the client
 * area, scaled, into a new bitmap; the other inverts a frame along the window's edges.
 */
#include "platform/kit/window_capture.h"

#include "platform/kit/device_context.h"
#include "platform/kit/gdi_drawing.h"

namespace kx::kit {

namespace {
constexpr int kFlashThickness = 3;
}  // namespace

HGdi CaptureClient(Handle hWnd, int nPercent) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window || nPercent <= 0) return 0;
    HGdi windowDC = GetDC(hWnd);
    Rect client = window->GetCliRect();
    int sourceWidth = client.width() + 1;
    int sourceHeight = client.height() + 1;
    // Rounded down: at 50 per cent a 200-pixel source side gives 100, and at 1 per cent a 50-pixel
    // side gives 0, so no bitmap is made.
    int width = sourceWidth * nPercent / 100;
    int height = sourceHeight * nPercent / 100;
    HGdi bitmap = 0;
    if (width > 0 && height > 0) {
        HGdi memoryDC = CreateCompatibleDC(windowDC);
        bitmap = CreateCompatibleBitmap(windowDC, width, height);
        HGdi previous = SelectObject(memoryDC, bitmap);
        StretchBlt(memoryDC, 0, 0, width, height, windowDC, 0, 0, sourceWidth, sourceHeight, SRCCOPY);
        // Deselecting the bitmap before deleting the memory context leaves it intact, and the
        // caller owns it.
        SelectObject(memoryDC, previous);
        DeleteDC(memoryDC);
    }
    ReleaseDC(hWnd, windowDC);
    return bitmap;
}

void FlashWindowFrame(Handle hWnd) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return;
    HGdi dc = GetWindowDC(hWnd);
    int width = window->nWidth();
    int height = window->nHeight();
    int t = kFlashThickness;
    PatBlt(dc, 0, 0, width, t, DSTINVERT);
    PatBlt(dc, 0, height - t, width, t, DSTINVERT);
    // The side strips skip the rows of the top and bottom strips, so no corner pixel is inverted
    // twice and undone.
    PatBlt(dc, 0, t, t, height - 2 * t, DSTINVERT);
    PatBlt(dc, width - t, t, t, height - 2 * t, DSTINVERT);
    ReleaseDC(hWnd, dc);
}

}  // namespace kx::kit
