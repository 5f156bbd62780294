/*
 * Reads a bitmap's size, and copies a bitmap by selecting it and a new screen-compatible bitmap
 * into two memory device contexts, then blitting one onto the other.
 */
#include "testscript/bitmap_copy.h"

#include "platform/kit/device_context.h"
#include "platform/kit/gdi_drawing.h"

namespace kx::testscript {

int BMPWIDTH(kit::HGdi hBitmap) {
    std::optional<kit::Size> size = kit::GetBitmapSize(hBitmap);
    return size ? size->cx : 0;
}

int BMPHEIGHT(kit::HGdi hBitmap) {
    std::optional<kit::Size> size = kit::GetBitmapSize(hBitmap);
    return size ? size->cy : 0;
}

kit::HGdi DUPLICATEBMP(kit::HGdi hBitmap) {
    // An unknown bitmap returns 0 before any device context is taken.
    if (!kit::GetBitmapSize(hBitmap)) return 0;
    kit::HGdi hDC = kit::GetDC(0);
    kit::HGdi hSourceDC = kit::CreateCompatibleDC(hDC);
    kit::HGdi hCopyDC = kit::CreateCompatibleDC(hDC);
    const int nWidth = BMPWIDTH(hBitmap), nHeight = BMPHEIGHT(hBitmap);
    kit::HGdi hCopy = kit::CreateCompatibleBitmap(hDC, nWidth, nHeight);
    kit::HGdi hOldSource = kit::SelectObject(hSourceDC, hBitmap);
    kit::HGdi hOldCopy = kit::SelectObject(hCopyDC, hCopy);
    kit::BitBlt(hCopyDC, 0, 0, nWidth, nHeight, hSourceDC, 0, 0, kit::SRCCOPY);
    // The original objects go back into both contexts before the contexts are deleted, so neither
    // bitmap is left selected in a deleted context. hCopy then belongs to the caller.
    kit::SelectObject(hSourceDC, hOldSource);
    kit::SelectObject(hCopyDC, hOldCopy);
    kit::DeleteDC(hSourceDC);
    kit::DeleteDC(hCopyDC);
    kit::ReleaseDC(0, hDC);
    return hCopy;
}

}  // namespace kx::testscript
