/*
 * Implements TPrinter, which records drawing as page items and hands each finished page to its
 * sink. The drawing calls turn their arguments into text, line, box or picture items and pass them
 * to add, which starts a page if none is open. EndPage gives the page to the sink unless the
 * document is cancelled, and keeps a copy when lMeta is set. End closes the last page and has the
 * sink finish or abandon the document; after it hDC is 0 and further drawing is ignored. A device
 * whose sink is not ready starts out ended, with its error recorded.
 */
#include "platform/kit/print/device.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/brush.h"
#include "platform/kit/font.h"
#include "platform/kit/image.h"
#include "platform/kit/print/device_metrics.h"
#include "platform/kit/print/font_substitution.h"
#include "platform/kit/print/page_sink.h"
#include "platform/kit/print/pen.h"
#include "platform/kit/user_message.h"

namespace kx::print {
namespace {

std::uint32_t nextHandle() {
    // Counting starts above zero, so a usable device never has hDC 0, and each device gets a
    // different handle.
    static std::uint32_t last = 0x5000;
    return ++last;
}

int cmToPixels(double nCm, int nPpi) {
    // Example: 2.54 cm at 600 ppi gives exactly 600 pixels; other values round to the nearest
    // pixel.
    return static_cast<int>(std::lround(nCm * nPpi / 2.54));
}

}  // namespace

std::string PrintableText(std::string_view cText) {
    std::string text(cText);
    for (char& c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) c = ' ';
    }
    return text;
}

TPrinter::TPrinter(std::string cDocumentName, const Paper& paper, std::unique_ptr<PageSink> sink,
                   bool lKeepPages, int nPpi, const DeviceMetrics* metrics)
    : cDocument(std::move(cDocumentName)),
      lMeta(lKeepPages),
      paper_(paper),
      format_(FormatOf(paper, nPpi, ORIENTATION_PORTRAIT)),
      sink_(std::move(sink)),
      metrics_(metrics ? metrics : &FontMetrics()) {
    // A sink that could not open leaves hDC 0 and ended_ set, so drawing is ignored and End
    // returns false because cProblem is set.
    if (sink_ && !sink_->Ready()) {
        nError = sink_->ErrorCode();
        cProblem = sink_->Problem();
        ended_ = true;
        return;
    }
    hDC = nextHandle();
}

std::shared_ptr<TPrinter> TPrinter::Unusable(std::string cDocumentName, std::string cWhy, int nCode) {
    // The device is built with no sink, then the handle the constructor gave it is cleared.
    auto device = std::make_shared<TPrinter>(std::move(cDocumentName), DefaultPaper(), nullptr, false);
    device->hDC = 0;
    device->ended_ = true;
    device->cProblem = std::move(cWhy);
    device->nError = nCode;
    return device;
}

TPrinter::~TPrinter() {
    // A device destroyed without End discards its unfinished output.
    if (!ended_ && sink_) sink_->Abandon();
}

int TPrinter::nHorzRes() const {
    return format_.printable.width();
}

int TPrinter::nVertRes() const {
    return format_.printable.height();
}

void TPrinter::SetLandscape() {
    nOrientation_ = ORIENTATION_LANDSCAPE;
    // The format is rebuilt from the paper, so an earlier SetSize does not carry over.
    format_ = FormatOf(paper_, format_.nPpi, nOrientation_);
}

void TPrinter::SetPortrait() {
    nOrientation_ = ORIENTATION_PORTRAIT;
    format_ = FormatOf(paper_, format_.nPpi, nOrientation_);
}

void TPrinter::SetSize(int nWidth, int nHeight) {
    kit::Rect& area = format_.printable;
    if (nWidth > 0) {
        // Margins are kept. Example: paper 4961 wide, printable left 100 and right 4800;
        // SetSize(3000) moves right to 3100 and makes the paper 3261.
        int rightMargin = format_.nPaperWidth - area.right;
        area.right = area.left + nWidth;
        format_.nPaperWidth = area.right + rightMargin;
    }
    if (nHeight > 0) {
        int bottomMargin = format_.nPaperHeight - area.bottom;
        area.bottom = area.top + nHeight;
        format_.nPaperHeight = area.bottom + bottomMargin;
    }
}

int TPrinter::GetTextWidth(std::string_view cText, const kit::TFont& oFont) const {
    return metrics_->TextExtent(cText, oFont).cx;
}

int TPrinter::GetTextHeight(std::string_view cText, const kit::TFont& oFont) const {
    return metrics_->TextExtent(cText, oFont).cy;
}

std::shared_ptr<kit::TFont> TPrinter::DefaultFont() const {
    // Example: at 600 ppi the height is -(6000 / 72) = -83 by integer division. The font is made
    // once and then reused.
    if (!defaultFont_) defaultFont_ = kit::TFont::New("Arial", 0, -(10 * format_.nPpi / 72));
    return defaultFont_;
}

void TPrinter::StartPage() {
    // Does nothing while a page is open, or on an ended or unusable device.
    if (open_ || !hDC) return;
    open_ = std::make_unique<Page>();
    open_->format = format_;
    // nPage counts every started page, even after Cancel.
    ++nPage;
    if (sink_ && !lCancelled_) sink_->PageStarted();
}

Page& TPrinter::openPage() {
    StartPage();
    return *open_;
}

void TPrinter::EndPage() {
    if (!open_) return;
    // The page leaves open_ first, so the next drawing call starts a new page; with no sink and no
    // lMeta the page is simply dropped.
    std::unique_ptr<Page> page = std::move(open_);
    if (sink_ && !lCancelled_) sink_->TakePage(*page);
    if (lMeta) kept_.push_back(std::move(*page));
}

void TPrinter::add(PageItem item) {
    // Every drawing call ends here; an ended or unusable device ignores it and starts no page.
    if (!hDC) return;
    openPage().aItems.push_back(std::move(item));
}

void TPrinter::Say(int nRow, int nCol, std::string_view cText, std::shared_ptr<kit::TFont> oFont, int nWidth,
                   kit::Colour nClrText, int nBkMode, int nPad) {
    if (!oFont) oFont = DefaultFont();
    NoteFontFace(*oFont);
    TextItem text;
    text.cText = PrintableText(cText);
    kit::Size extent = metrics_->TextExtent(text.cText, *oFont);
    int x = nCol;
    // Example: text 300 wide at nCol 1000 with width 500 starts at 1200; without a width it ends
    // at nCol and so starts at 700.
    if (nPad == PAD_RIGHT) x = nWidth > 0 ? nCol + nWidth - extent.cx : nCol - extent.cx;
    // Example: centred in width 500 from nCol 1000, text 300 wide starts at 1000 + (500 - 300) / 2
    // = 1100.
    if (nPad == PAD_CENTER) x = nWidth > 0 ? nCol + (nWidth - extent.cx) / 2 : nCol - extent.cx / 2;
    text.rect = kit::Rect::fromSize(nRow, x, extent.cx, extent.cy);
    text.oFont = std::move(oFont);
    text.nClrText = nClrText;
    // Opaque text gets a white background; other modes keep the item's default background.
    if (nBkMode == kit::OPAQUE) text.nClrBack = 0xFFFFFF;
    add(std::move(text));
}

void TPrinter::CmSay(double nRow, double nCol, std::string_view cText, std::shared_ptr<kit::TFont> oFont,
                     double nWidth, kit::Colour nClrText, int nBkMode, int nPad) {
    int ppi = format_.nPpi;
    Say(cmToPixels(nRow, ppi), cmToPixels(nCol, ppi), cText, std::move(oFont), cmToPixels(nWidth, ppi),
        nClrText, nBkMode, nPad);
}

void TPrinter::MmSay(double nRow, double nCol, std::string_view cText, std::shared_ptr<kit::TFont> oFont,
                     double nWidth, kit::Colour nClrText, int nBkMode, int nPad) {
    // Millimetres become centimetres, so MmSay(25.4, ...) lands one inch down.
    CmSay(nRow / 10, nCol / 10, cText, std::move(oFont), nWidth / 10, nClrText, nBkMode, nPad);
}

void TPrinter::Line(int nTop, int nLeft, int nBottom, int nRight, const TPen* oPen) {
    LineItem line;
    line.from = {nLeft, nTop};
    line.to = {nRight, nBottom};
    if (oPen) {
        line.nStyle = oPen->nStyle;
        // A pen width of zero or below is drawn 1 pixel wide.
        line.nWidth = std::max(1, oPen->nWidth);
        line.nColor = oPen->nColor;
    }
    // A null pen adds no item and so does not start a page.
    if (line.nStyle == kit::PS_NULL) return;
    add(std::move(line));
}

void TPrinter::Box(int nRow, int nCol, int nBottom, int nRight, const TPen* oPen, const kit::TBrush* oBrush) {
    BoxItem box;
    box.rect = {nRow, nCol, nBottom, nRight};
    if (oBrush) box.nFill = oBrush->nRGBColor;
    // Without a pen the box keeps the LineItem defaults as its outline; with a null pen it is only
    // filled.
    if (!oPen || oPen->nStyle != kit::PS_NULL) {
        LineItem pen;
        if (oPen) {
            pen.nStyle = oPen->nStyle;
            pen.nWidth = std::max(1, oPen->nWidth);
            pen.nColor = oPen->nColor;
        }
        box.pen = pen;
    }
    add(std::move(box));
}

void TPrinter::FillRect(const kit::Rect& rect, kit::Colour nColor) {
    BoxItem box;
    box.rect = rect;
    box.nFill = nColor;
    add(std::move(box));
}

void TPrinter::SayBitmap(int nRow, int nCol, std::shared_ptr<kit::Image> oImage, int nWidth, int nHeight) {
    if (!oImage) return;
    PictureItem picture;
    // A width or height of zero or below takes the image's own size.
    picture.rect = kit::Rect::fromSize(nRow, nCol, nWidth > 0 ? nWidth : oImage->Width(),
                                       nHeight > 0 ? nHeight : oImage->Height());
    picture.oImage = std::move(oImage);
    add(std::move(picture));
}

bool TPrinter::End() {
    // A repeated End only reports whether a problem is recorded.
    if (ended_) return cProblem.empty();
    EndPage();
    ended_ = true;
    hDC = 0;
    if (!sink_) return true;
    // A cancelled document is dropped and still counts as success.
    if (lCancelled_) {
        sink_->Abandon();
        return true;
    }
    if (sink_->Finish(*this)) return true;
    nError = sink_->ErrorCode();
    cProblem = sink_->Problem();
    // The user is told here, and the caller gets false with nError and cProblem set.
    kit::TellUser(cProblem);
    return false;
}

}  // namespace kx::print
