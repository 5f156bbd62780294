/*
 * Implements a static label whose text comes from a block. The block is evaluated when the label
 * is created or redefined, and again on Update only when lUpdate is set. New converts text-cell
 * positions to pixels and sizes the control from its font and caption when no size is given.
 * EraseBackground and Paint work together: the static rectangle styles are filled during erasing,
 * the frame and etched styles draw only lines, and text styles erase normally and draw the caption
 * with flags taken from the style.
 */
#include "platform/kit/controls/say.h"

#include "platform/kit/canvas.h"
#include "platform/kit/font.h"
#include "platform/kit/look.h"

namespace kx::kit {

TextBlock Text(std::string cText) {
    // The block captures its own copy of the text, so the caller's string need not outlive it.
    return [text = std::move(cText)] { return text; };
}

TSay& TSay::New(int nRow, int nCol, TextBlock bText, TWindow* oWnd, const std::string& cPict,
                std::shared_ptr<TFont> oNewFont, bool lCentered, bool lRight, bool lBorder, bool lPixels,
                std::optional<Colour> nNewClrText, std::optional<Colour> nNewClrBack, int nNewWidth,
                int nNewHeight, bool, bool lNewUpdate) {
    bGet = std::move(bText);
    cPicture = cPict;
    lUpdate = lNewUpdate;
    oFont = std::move(oNewFont);
    if (nNewClrText) nClrText = *nNewClrText;
    // Without an explicit background the label takes its owner's pane colour, so it blends into
    // the owner.
    if (nNewClrBack)
        nClrPane = *nNewClrBack;
    else if (oWnd)
        nClrPane = oWnd->nClrPane;
    cCaption = bGet ? bGet() : "";
    // The font used for measuring is the label's own, else the owner's, else the default GUI font.
    auto font = oFont ? oFont : (oWnd ? oWnd->Font() : DefaultGuiFont());
    if (!lPixels) {
        Point at = TextCellToPixels(nRow, nCol, *font);
        nRow = at.y;
        nCol = at.x;
    }
    // The default width is the caption's width plus 2 pixels and the default height is one font
    // line. Both are measured from the caption evaluated just above.
    if (nNewWidth <= 0) nNewWidth = font->TextExtent(cCaption).cx + 2;
    if (nNewHeight <= 0) nNewHeight = font->Metrics().tmHeight;
    // Centred takes precedence over right when both are asked for.
    std::uint32_t style = WS_VISIBLE |
                          (lCentered ? SS_CENTER
                           : lRight  ? SS_RIGHT
                                     : SS_LEFT) |
                          (lBorder ? WS_BORDER : 0);
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight, style);
    return *this;
}

TSay& TSay::ReDefine(int nCtlId, TextBlock bText, TWindow* oWnd, const std::string& cPict,
                     std::optional<Colour> nNewClrText, std::optional<Colour> nNewClrBack, bool lNewUpdate,
                     std::shared_ptr<TFont> oNewFont) {
    BindResource(nCtlId, oWnd);
    bGet = std::move(bText);
    cPicture = cPict;
    lUpdate = lNewUpdate;
    oFont = std::move(oNewFont);
    if (nNewClrText) nClrText = *nNewClrText;
    // The pane colour falls back to the owner's pane colour when no background is given.
    nClrPane = nNewClrBack ? *nNewClrBack : oWnd->nClrPane;
    if (bGet) cCaption = bGet();
    return *this;
}

void TSay::Update() {
    // Without lUpdate the caption stays as evaluated at creation, and Update only repaints.
    if (lUpdate && bGet) cCaption = bGet();
    Refresh();
}

void TSay::EraseBackground(Canvas& canvas) {
    unsigned type = nStyle & SS_TYPEMASK;
    Rect r = GetCliRect();
    // The solid rectangle styles are painted entirely here, and Paint then draws nothing for them.
    if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
        Colour fill = type == SS_BLACKRECT  ? 0
                      : type == SS_GRAYRECT ? GetSysColor(COLOR_BTNSHADOW)
                                            : 0xFFFFFF;
        canvas.FillRect(r, fill);
        return;
    }
    bool framed = type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME ||
                  type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME;
    // Frames and etched lines leave the background unerased. So does a label with lFondo outside
    // the classic look, so the owner's background shows through.
    if (framed || (lFondo && !LookIsClassic())) return;
    TControl::EraseBackground(canvas);
}

void TSay::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    switch (nStyle & SS_TYPEMASK) {
        case SS_BLACKFRAME:
            canvas.FrameRect(r, 0);
            return;
        case SS_GRAYFRAME:
            canvas.FrameRect(r, GetSysColor(COLOR_BTNSHADOW));
            return;
        case SS_WHITEFRAME:
            canvas.FrameRect(r, 0xFFFFFF);
            return;
        case SS_ETCHEDHORZ:
            // The horizontal etch is a 1-pixel shadow line with a white line under it along the
            // top. The vertical etch does the same down the left edge.
            canvas.FillRect({0, 0, 1, r.right}, GetSysColor(COLOR_BTNSHADOW));
            canvas.FillRect({1, 0, 2, r.right}, 0xFFFFFF);
            return;
        case SS_ETCHEDVERT:
            canvas.FillRect({0, 0, r.bottom, 1}, GetSysColor(COLOR_BTNSHADOW));
            canvas.FillRect({0, 1, r.bottom, 2}, 0xFFFFFF);
            return;
        case SS_ETCHEDFRAME:
            canvas.Edge(r, GetSysColor(COLOR_BTNSHADOW), 0xFFFFFF);
            canvas.Edge({1, 1, r.bottom - 1, r.right - 1}, 0xFFFFFF, GetSysColor(COLOR_BTNSHADOW));
            return;
        case SS_BLACKRECT:
        case SS_GRAYRECT:
        case SS_WHITERECT:
            return;
        default:
            break;
    }
    // A border or sunken style draws a 1-pixel edge and then shrinks the text rectangle by 1 on
    // each side, so the text never overwrites the edge.
    if (nStyle & (WS_BORDER | SS_SUNKEN)) {
        canvas.Edge(r, GetSysColor(COLOR_BTNSHADOW), 0xFFFFFF);
        r = {r.top + 1, r.left + 1, r.bottom - 1, r.right - 1};
    }
    unsigned type = nStyle & SS_TYPEMASK;
    unsigned flags = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    // Word wrapping is on for every text style except SS_LEFTNOWORDWRAP and SS_SIMPLE.
    if (type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE) flags |= DT_WORDBREAK;
    if (nStyle & SS_NOPREFIX) flags |= DT_NOPREFIX;
    // Vertical centring requires a single line, so SS_CENTERIMAGE also turns word wrapping off in
    // effect.
    if (nStyle & SS_CENTERIMAGE) flags |= DT_VCENTER | DT_SINGLELINE;
    canvas.SetBkMode(TRANSPARENT);
    canvas.SetTextColor(IsEnabled() ? nClrText : GetSysColor(COLOR_GRAYTEXT));
    canvas.DrawText(cCaption, r, flags);
}

void TSay::ListDataMembers(DataMembers& a) const {
    TControl::ListDataMembers(a);
    a.Add("bGet", bGet);
    a.Add("lUpdate", lUpdate);
    a.Add("cPicture", cPicture);
    a.Add("lFondo", lFondo);
}

}  // namespace kx::kit
