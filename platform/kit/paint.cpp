/*
 * Paints windows onto a Canvas. PaintWindow draws a top-level window's frame, caption, close box
 * and menu bar, then its client tree. paintTree walks that tree depth first: for each window it
 * narrows the clip, points hDC at the canvas while WM_ERASEBKGND and WM_PAINT run, then for each
 * visible child moves the origin to the child, paints its non-client part, and recurses into its
 * client area. Every Save is paired with a Restore, so a child's origin and clip never leak into
 * its siblings.
 */
#include "platform/kit/paint.h"

#include "platform/kit/canvas.h"
#include "platform/kit/design_mode.h"
#include "platform/kit/device_context.h"
#include "platform/kit/font.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_painter.h"
#include "platform/kit/menu/menu_tracker.h"
#include "platform/kit/window.h"
#include "platform/kit/window_frame.h"

namespace kx::kit {
namespace {

void paintTree(TWindow& window, Canvas& canvas, const Rect& clip) {
    // Keeps the window alive while its handlers run, even if one of them destroys it.
    auto keep = window.shared_from_this();
    canvas.Save();
    canvas.IntersectClip(clip);
    canvas.SelectFont(window.Font());
    window.hDC = &canvas;
    // Clears hDC if a handler throws; hDC is valid only while the two messages run.
    struct Release {
        TWindow& w;
        ~Release() { w.hDC = nullptr; }
    } release{window};
    {
        PaintDC dc(canvas);
        window.SendMsg(WM_ERASEBKGND, dc.Handle());
    }
    window.SendMsg(WM_PAINT);
    window.hDC = nullptr;
    // Iterates over a copy, so handlers that add or remove children do not upset the loop.
    for (const auto& child : std::vector(window.Children())) {
        if (!child->IsVisible()) continue;
        // The clip in the child's outer coordinates, then in its client's.
        Rect outer = clip.intersect(child->GetRect()).offset(-child->nLeft, -child->nTop);
        if (outer.empty()) continue;
        canvas.Save();
        canvas.SetOrigin(child->nLeft, child->nTop);
        Point origin = child->ClientOrigin();
        // The non-client part is painted, and the origin moved to the client area, only when the
        // child has a frame or an offset client area.
        if (origin != Point{} || child->NonClientInsets() != Rect{}) {
            canvas.Save();
            canvas.IntersectClip(outer);
            child->PaintNonClient(canvas);
            canvas.Restore();
            canvas.SetOrigin(origin.x, origin.y);
        }
        Rect inChild = outer.offset(-origin.x, -origin.y).intersect(child->GetCliRect());
        if (!inChild.empty()) paintTree(*child, canvas, inChild);
        canvas.Restore();
        // Drawn after Restore, in the parent's coordinates, so the dots lie over the child's edges
        // and are not clipped to it.
        if (child->lDrag) PaintSizingDots(canvas, child->GetRect());
    }
    canvas.Restore();
}

}  // namespace

void PaintClient(TWindow& topLevel, Canvas& canvas, const Rect& clip) {
    paintTree(topLevel, canvas, clip.intersect(topLevel.GetCliRect()));
}

void PaintSubtree(TWindow& window, Canvas& canvas) {
    paintTree(window, canvas, window.GetCliRect());
}

void PaintWindow(TWindow& topLevel, Canvas& canvas) {
    Rect whole{0, 0, topLevel.nHeight(), topLevel.nWidth()};
    Rect insets = FrameInsets(topLevel.nStyle, topLevel.nExStyle);
    canvas.FillRect(whole, GetSysColor(COLOR_BTNFACE));
    DrawFrameEdges(canvas, whole, insets.left);
    // Both caption bits must be set, since WS_CAPTION is WS_BORDER | WS_DLGFRAME.
    if ((topLevel.nStyle & WS_CAPTION) == WS_CAPTION) {
        Rect caption{insets.left, insets.left, insets.top, whole.right - insets.right};
        DrawCaptionBand(canvas, caption, topLevel.cCaption, topLevel.IsEnabled(),
                        {caption.top, caption.left + 3, caption.bottom, caption.right - 20});
        canvas.Save();
        if (topLevel.nStyle & WS_SYSMENU) {
            // The close box is 16 pixels wide, 2 pixels in from the caption's right end; the two
            // lines drawn inside it form its cross.
            Rect box{caption.top + 2, caption.right - 18, caption.bottom - 2, caption.right - 2};
            canvas.FillRect(box, GetSysColor(COLOR_BTNFACE));
            canvas.Edge(box, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
            canvas.SetPen(PS_SOLID, 1, 0);
            canvas.MoveTo(box.left + 4, box.top + 3);
            canvas.LineTo(box.right - 5, box.bottom - 4);
            canvas.MoveTo(box.right - 6, box.top + 3);
            canvas.LineTo(box.left + 3, box.bottom - 4);
        }
        canvas.Restore();
    }
    if (int bar = MenuBarHeight(topLevel); bar > 0) {
        canvas.Save();
        canvas.SetOrigin(insets.left, insets.top);
        PaintMenuBar(topLevel, canvas);
        canvas.Restore();
    }
    Point origin = topLevel.ClientOrigin();
    canvas.Save();
    canvas.SetOrigin(origin.x, origin.y);
    PaintClient(topLevel, canvas, topLevel.GetCliRect());
    canvas.Restore();
}

void PaintMenuBar(TWindow& topLevel, Canvas& canvas) {
    // A pop-up menu set as oMenu gives no bar.
    if (!topLevel.oMenu || topLevel.oMenu->lPopup) return;
    MenuTracker* tracker = MenuTracker::Active();
    // Lights an entry only when the running session belongs to this window, so a session on
    // another window leaves this bar unlit.
    int lit = tracker && &tracker->Owner() == &topLevel ? tracker->BarItem() : -1;
    auto bar = topLevel.oMenu;
    Size size{topLevel.GetCliRect().width(), bar->BarHeight()};
    DrawMenuBarBand(canvas, *bar, size, lit);
    topLevel.PaintMenuBarExtras(canvas, size);
}

}  // namespace kx::kit
