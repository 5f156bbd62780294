/*
 * Implements the picture control. New and ReDefine store the resource name, file, click action and
 * drawing flags, then call LoadImage, which tries the resource first and the file second. Paint
 * draws the picture at the top-left corner or stretched over the client area. New takes its size
 * from the picture when given a width or height of zero or less.
 */
#include "platform/kit/controls/bitmap.h"

#include "platform/kit/canvas.h"
#include "platform/kit/image.h"
#include "platform/kit/resources.h"

namespace kx::kit {

TBitmap& TBitmap::New(int nRow, int nCol, int nNewWidth, int nNewHeight, const std::string& cNewResName,
                      const std::string& cNewBmpFile, bool lNoBorder, TWindow* oWnd, MouseAction bNewLClicked,
                      bool lNewStretch, bool lNewTransparent) {
    cResName = cNewResName;
    cBmpFile = cNewBmpFile;
    bLClicked = std::move(bNewLClicked);
    lStretch = lNewStretch;
    lTransparent = lNewTransparent;
    LoadImage();
    // LoadImage runs before CreateIn so the picture's size can be used; with no picture the size
    // given stays as it is.
    if (oImage && nNewWidth <= 0) nNewWidth = oImage->Width();
    if (oImage && nNewHeight <= 0) nNewHeight = oImage->Height();
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight, WS_VISIBLE | (lNoBorder ? 0 : WS_BORDER));
    return *this;
}

TBitmap& TBitmap::ReDefine(int nCtlId, const std::string& cNewResName, const std::string& cNewBmpFile,
                           TWindow* oWnd, MouseAction bNewLClicked, bool lNewStretch, bool lNewTransparent) {
    // ReDefine binds a control that already exists in the dialog, so it keeps the dialog's size.
    BindResource(nCtlId, oWnd);
    cResName = cNewResName;
    cBmpFile = cNewBmpFile;
    bLClicked = std::move(bNewLClicked);
    lStretch = lNewStretch;
    lTransparent = lNewTransparent;
    LoadImage();
    return *this;
}

// A name that is already set is kept; only a bitmap-type item with an empty name fills it.
void TBitmap::TakeResourceItem(const DialogItem& item) {
    // A resource picture control names its bitmap in its text.
    if ((item.nStyle & SS_TYPEMASK) == SS_BITMAP && cResName.empty()) cResName = item.cText;
}

void TBitmap::LoadImage() {
    // Cleared first so a reload that fails shows nothing, not the previous picture.
    oImage = nullptr;
    if (!cResName.empty()) oImage = LoadResourceImage("BITMAP", ResourceName(std::string_view(cResName)));
    if (!oImage && !cBmpFile.empty()) oImage = Image::FromFile(cBmpFile);
    // The transparent colour is taken from pixel (0, 0) of the picture as loaded.
    if (oImage && lTransparent) oImage = oImage->WithTransparentColour(oImage->PixelAt(0, 0));
    Refresh();
}

void TBitmap::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    if (oImage) {
        if (lStretch)
            canvas.DrawImage(*oImage, r);
        else
            canvas.DrawImage(*oImage, 0, 0);
    }
    // The border is drawn with the shadow colour first and white second, the reverse order of a
    // raised edge.
    if (nStyle & WS_BORDER) canvas.Edge(r, GetSysColor(COLOR_BTNSHADOW), 0xFFFFFF);
}

void TBitmap::ListDataMembers(DataMembers& a) const {
    TControl::ListDataMembers(a);
    a.Add("cResName", cResName);
    a.Add("cBmpFile", cBmpFile);
    a.AddObject("oImage", oImage, "IMAGE");
    a.Add("lStretch", lStretch);
}

}  // namespace kx::kit
