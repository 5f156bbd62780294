/*
 * Implements handle-based device contexts on top of cairo. Each context is a shared DeviceContext
 * registered in the GDI object table. Draw picks its target by kind: a fresh cairo context over a
 * memory context's bitmap, a paint's canvas with its state saved and restored, or the back end's
 * DrawOverWindow shifted to the window's client or whole area. Pixels renders a window afresh
 * through the kit's own painting instead of reading the screen. SelectObject mostly records
 * handles; selecting a bitmap also swaps the memory context's pixels.
 */
#include "platform/kit/device_context.h"

#include <cairo.h>

#include <algorithm>

#include "platform/kit/backend.h"
#include "platform/kit/brush.h"
#include "platform/kit/canvas.h"
#include "platform/kit/font.h"
#include "platform/kit/image.h"
#include "platform/kit/paint.h"

namespace kx::kit {

DeviceContext* DeviceContextOf(HGdi hDC) {
    return static_cast<DeviceContext*>(GdiObject(hDC, GdiKind::DC).get());
}

bool DeviceContext::Draw(const std::function<void(Canvas&)>& draw) {
    switch (eKind) {
        case Kind::Memory: {
            if (!oBitmap) return false;
            cairo_t* cr = cairo_create(oBitmap->Surface());
            {
                // The canvas lives in its own scope so it is gone before its cairo context is
                // destroyed.
                Canvas canvas(cr);
                if (auto font = FontOf(hFont)) canvas.SelectFont(font);
                draw(canvas);
            }
            cairo_destroy(cr);
            cairo_surface_mark_dirty(oBitmap->Surface());
            return true;
        }
        case Kind::Paint:
            if (!pCanvas) return false;
            pCanvas->Save();
            draw(*pCanvas);
            pCanvas->Restore();
            return true;
        case Kind::Window: {
            TWindow* window = WindowFromHandle(hWnd);
            if (!window || !window->TopLevel() || !window->TopLevel()->lCreated) return false;
            TWindow& top = *window->TopLevel();
            // The back end draws in the whole window's coordinates.
            Point origin = top.ClientOrigin();
            // A client context of the top window, or any context of a child, starts at the top
            // window's client origin plus the child's place there: client origin (3, 25) and a
            // child at left 10, top 20 give (13, 45).
            if (window != &top || !lWholeWindow) {
                Rect inTop = window == &top ? Rect{} : window->RectInTopLevel();
                origin = {origin.x + inTop.left, origin.y + inTop.top};
            }
            // Only a whole-window context of the top window itself starts at the window's outer
            // corner.
            if (lWholeWindow && window == &top) origin = {};
            CurrentBackend().DrawOverWindow(top, [&](Canvas& canvas) {
                canvas.SetOrigin(origin.x, origin.y);
                draw(canvas);
            });
            return true;
        }
    }
    return false;
}

Size DeviceContext::Extent() {
    if (eKind == Kind::Memory) return oBitmap ? oBitmap->Dimensions() : Size{};
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return {};
    if (lWholeWindow) return {window->nWidth(), window->nHeight()};
    Rect r = window->GetCliRect();
    return {r.width(), r.height()};
}

std::shared_ptr<Image> DeviceContext::Pixels() {
    if (eKind == Kind::Memory) return oBitmap;
    if (eKind != Kind::Window) return nullptr;
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return nullptr;
    Size size = Extent();
    // The image has Extent's size, so a whole-window context includes the frame and a client
    // context only the client area.
    auto image = Image::Blank(size.cx, size.cy, 0);
    cairo_t* cr = cairo_create(image->Surface());
    {
        Canvas canvas(cr);
        if (lWholeWindow && !window->IsChild())
            PaintWindow(*window, canvas);
        else
            PaintSubtree(*window, canvas);
    }
    cairo_destroy(cr);
    return image;
}

HGdi CreateCompatibleDC(HGdi) {
    auto dc = std::make_shared<DeviceContext>();
    // A 1 x 1 bitmap lets Draw succeed on a fresh context before any bitmap has been selected.
    dc->oBitmap = Image::Blank(1, 1, 0);
    return AddGdiObject(GdiKind::DC, std::move(dc));
}

HGdi CreateCompatibleBitmap(HGdi, int nWidth, int nHeight) {
    // Sizes under 1 are raised to 1: -5 x 20 gives a 1 x 20 bitmap.
    auto bitmap = Image::Blank(std::max(1, nWidth), std::max(1, nHeight), 0);
    // Opaque black, as a new bitmap of the screen's format is.
    cairo_t* cr = cairo_create(bitmap->Surface());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return BitmapHandle(std::move(bitmap));
}

HGdi SelectObject(HGdi hDC, HGdi hObject) {
    DeviceContext* dc = DeviceContextOf(hDC);
    if (!dc) return 0;
    HGdi* slot = nullptr;
    if (auto bitmap = BitmapOf(hObject)) {
        // A window or paint context refuses a bitmap, answering 0 and changing nothing.
        if (dc->eKind != DeviceContext::Kind::Memory) return 0;
        dc->oBitmap = bitmap;
        slot = &dc->hBitmap;
    } else if (BrushOf(hObject)) {
        slot = &dc->hBrush;
    } else if (FontOf(hObject)) {
        slot = &dc->hFont;
    } else {
        return 0;
    }
    // The one it replaces; a context's first one answers itself, as there is no stock object to give back.
    HGdi previous = *slot;
    *slot = hObject;
    return previous ? previous : hObject;
}

bool DeleteDC(HGdi hDC) {
    // Only a DC handle is deleted here; a handle of another kind answers false and stays.
    return DeviceContextOf(hDC) && DeleteGdiObject(hDC);
}

namespace {

// An unknown window gets handle 0 rather than a context.
HGdi windowDC(Handle hWnd, bool lWholeWindow) {
    if (!WindowFromHandle(hWnd)) return 0;
    auto dc = std::make_shared<DeviceContext>();
    dc->eKind = DeviceContext::Kind::Window;
    dc->hWnd = hWnd;
    dc->lWholeWindow = lWholeWindow;
    return AddGdiObject(GdiKind::DC, std::move(dc));
}

}  // namespace

HGdi GetDC(Handle hWnd) {
    return windowDC(hWnd, false);
}

HGdi GetWindowDC(Handle hWnd) {
    return windowDC(hWnd, true);
}

int ReleaseDC(Handle hWnd, HGdi hDC) {
    DeviceContext* dc = DeviceContextOf(hDC);
    // A window context is released only with the window it was got for; a mismatch answers 0 and
    // leaves the context alive.
    if (!dc || dc->eKind != DeviceContext::Kind::Window || dc->hWnd != hWnd) return 0;
    return DeleteGdiObject(hDC) ? 1 : 0;
}

// The context keeps a pointer to the canvas, so its handle is deleted with this object at the end
// of the paint's scope.
PaintDC::PaintDC(Canvas& canvas) {
    auto dc = std::make_shared<DeviceContext>();
    dc->eKind = DeviceContext::Kind::Paint;
    dc->pCanvas = &canvas;
    handle_ = AddGdiObject(GdiKind::DC, std::move(dc));
}

PaintDC::~PaintDC() {
    DeleteGdiObject(handle_);
}

}  // namespace kx::kit
