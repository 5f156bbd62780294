#include "platform/kit/paint.h"

#include "platform/kit/canvas.h"
#include "platform/kit/font.h"
#include "platform/kit/window.h"

namespace kx::kit {
namespace {

void paintTree(TWindow& window, Canvas& canvas, const Rect& clip) {
    auto keep = window.shared_from_this();
    canvas.Save();
    canvas.IntersectClip(clip);
    canvas.SelectFont(window.Font());
    window.EraseBackground(canvas);
    window.hDC = &canvas;
    struct Release {
        TWindow& w;
        ~Release() { w.hDC = nullptr; }
    } release{window};
    window.SendMsg(WM_PAINT);
    window.hDC = nullptr;
    for (const auto& child : std::vector(window.Children())) {
        if (!child->IsVisible()) continue;
        Rect inChild = clip.intersect(child->GetRect()).offset(-child->nLeft, -child->nTop);
        if (inChild.empty()) continue;
        canvas.Save();
        canvas.SetOrigin(child->nLeft, child->nTop);
        paintTree(*child, canvas, inChild);
        canvas.Restore();
    }
    canvas.Restore();
}

}  // namespace

void PaintClient(TWindow& topLevel, Canvas& canvas, const Rect& clip) {
    paintTree(topLevel, canvas, clip.intersect(topLevel.GetCliRect()));
}

void PaintWindow(TWindow& topLevel, Canvas& canvas) {
    Rect whole{0, 0, topLevel.nHeight(), topLevel.nWidth()};
    Rect insets = FrameInsets(topLevel.nStyle, topLevel.nExStyle);
    canvas.FillRect(whole, GetSysColor(COLOR_BTNFACE));
    if (insets.left >= 3) {
        canvas.Edge(whole, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        Rect inner{1, 1, whole.bottom - 1, whole.right - 1};
        canvas.Edge(inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    } else if (insets.left == 1) {
        canvas.FrameRect(whole, GetSysColor(COLOR_WINDOWFRAME));
    }
    if ((topLevel.nStyle & WS_CAPTION) == WS_CAPTION) {
        Rect caption{insets.left, insets.left, insets.top, whole.right - insets.right};
        bool active = topLevel.IsEnabled();
        canvas.FillRect(caption, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        canvas.Save();
        canvas.SelectFont(TFont::New(GETDEFAULTFONTNAME(), 0, GETDEFAULTFONTHEIGHT(), true));
        canvas.SetTextColor(GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        canvas.SetBkMode(TRANSPARENT);
        Rect text{caption.top, caption.left + 3, caption.bottom, caption.right - 20};
        canvas.DrawText(topLevel.cCaption, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (topLevel.nStyle & WS_SYSMENU) {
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
    canvas.Save();
    canvas.SetOrigin(insets.left, insets.top);
    PaintClient(topLevel, canvas, topLevel.GetCliRect());
    canvas.Restore();
}

}  // namespace kx::kit
