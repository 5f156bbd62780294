#pragma once
// TPrinter: the print device of printers, previews and files alike. Everything drawn on it is recorded page
// by page as a display list in device pixels (600 per inch) from the printable area's top left. An ended
// page goes to the device's sink at once (a PDF for the spooler, a file being written), so memory does not
// grow with the page count, unless the device keeps its pages for a preview (lMeta).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/canvas.h"
#include "platform/kit/colour.h"
#include "platform/kit/print/page.h"
#include "platform/kit/print/page_sink.h"
#include "platform/kit/print/paper.h"

namespace kx::kit {
class TBrush;
}

namespace kx::print {

class DeviceMetrics;
class PageSink;
class TPen;

// Alignment of Say: from nCol (left), up to nCol (right) or around nCol (centre); with a width, inside
// nCol .. nCol + nWidth.
inline constexpr int PAD_LEFT = 0;
inline constexpr int PAD_RIGHT = 1;
inline constexpr int PAD_CENTER = 2;

inline constexpr int kDevicePpi = 600;

class TPrinter {
  public:
    // A device on `paper` whose pages go to `sink` (none: kept only). lMeta keeps every page for a preview.
    TPrinter(std::string cDocument, const Paper& paper, std::unique_ptr<PageSink> sink, bool lMeta,
             int nPpi = kDevicePpi, const DeviceMetrics* metrics = nullptr);
    // A device that cannot be drawn on (hDC 0), saying why.
    static std::shared_ptr<TPrinter> Unusable(std::string cDocument, std::string cProblem, int nError = 0);
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // Non-zero while the device can be drawn on; 0 once ended, or when it never could (no printer, a
    // target that cannot be written).
    std::uint32_t hDC = 0;
    std::string cDocument;
    bool lMeta = false;
    int nPage = 0;  // pages started so far
    int nCopies = 1;
    bool lDraft = false;
    // Set by the callers that write other formats from this device's pages (the HTML writer).
    int nTipoFont = 1;
    bool lBold = false;
    // A file device, and whether its pages have a sheet of their own (a text file has none: it is as wide
    // as what is written on it).
    bool lFile = false;
    bool lPaper = true;

    // The printable area and the resolution.
    int nHorzRes() const;
    int nVertRes() const;
    int nLogPixX() const { return format_.nPpi; }
    int nLogPixY() const { return format_.nPpi; }
    const PageFormat& Format() const { return format_; }
    const Paper& GetPaper() const { return paper_; }
    // 1 portrait, 2 landscape. The queries answer the new page at once; a page already started keeps its
    // own.
    int GetOrientation() const { return nOrientation_; }
    void SetLandscape();
    void SetPortrait();
    // The printable width (and height, when above 0) in device pixels; the sheet grows or shrinks with it.
    void SetSize(int nWidth, int nHeight = 0);

    int GetTextWidth(std::string_view cText, const kit::TFont& oFont) const;
    int GetTextHeight(std::string_view cText, const kit::TFont& oFont) const;
    void SetCopies(int nNewCopies) { nCopies = nNewCopies > 0 ? nNewCopies : 1; }
    void SetDraft(bool lOn = true) { lDraft = lOn; }

    // Pages. Drawing without a page started starts one.
    void StartPage();
    void EndPage();
    bool PageOpen() const { return open_ != nullptr; }

    void Say(int nRow, int nCol, std::string_view cText, std::shared_ptr<kit::TFont> oFont = nullptr,
             int nWidth = 0, kit::Colour nClrText = 0, int nBkMode = kit::TRANSPARENT, int nPad = PAD_LEFT);
    // The same with the position in centimetres or millimetres from the printable area's top left.
    void CmSay(double nRow, double nCol, std::string_view cText, std::shared_ptr<kit::TFont> oFont = nullptr,
               double nWidth = 0, kit::Colour nClrText = 0, int nBkMode = kit::TRANSPARENT,
               int nPad = PAD_LEFT);
    void MmSay(double nRow, double nCol, std::string_view cText, std::shared_ptr<kit::TFont> oFont = nullptr,
               double nWidth = 0, kit::Colour nClrText = 0, int nBkMode = kit::TRANSPARENT,
               int nPad = PAD_LEFT);
    void Line(int nTop, int nLeft, int nBottom, int nRight, const TPen* oPen = nullptr);
    // A rectangle outlined with the pen (nothing: a thin black line) and filled with the brush, if any.
    void Box(int nRow, int nCol, int nBottom, int nRight, const TPen* oPen = nullptr,
             const kit::TBrush* oBrush = nullptr);
    void FillRect(const kit::Rect& rect, kit::Colour nColor);
    // A picture stretched to nWidth x nHeight (0: its own size in pixels).
    void SayBitmap(int nRow, int nCol, std::shared_ptr<kit::Image> oImage, int nWidth = 0, int nHeight = 0);

    // Ends the open page and finishes the document: the sink puts it in place (or submits it); a cancelled
    // document is dropped instead. False when finishing failed (the user has been told). The device is no
    // longer usable afterwards; a preview's kept pages stay readable.
    bool End();
    // The document will be dropped at End: no job, no file replaced.
    void Cancel() { lCancelled_ = true; }
    bool lCancelled() const { return lCancelled_; }
    // Why the device cannot be used or the document could not be finished (Windows code, text for the user).
    int nError = 0;
    std::string cProblem;
    bool lEnded() const { return ended_; }

    // The pages kept for a preview (lMeta), in order.
    const std::vector<Page>& Pages() const { return kept_; }
    // Device pixels as millimetres, for writers that place items on a sheet.
    double PixToMm(double nPixels) const { return PixelsToMm(nPixels, format_.nPpi); }
    const DeviceMetrics& Metrics() const { return *metrics_; }

    // The font text is drawn with when none is given: Arial of 10 points at this resolution.
    std::shared_ptr<kit::TFont> DefaultFont() const;

  private:
    void add(PageItem item);
    Page& openPage();

    Paper paper_;
    int nOrientation_ = ORIENTATION_PORTRAIT;
    PageFormat format_;
    std::unique_ptr<PageSink> sink_;
    const DeviceMetrics* metrics_;
    std::unique_ptr<Page> open_;
    std::vector<Page> kept_;
    mutable std::shared_ptr<kit::TFont> defaultFont_;
    bool lCancelled_ = false;
    bool ended_ = false;
};

// Bytes below 32 and 127 print as blanks.
std::string PrintableText(std::string_view cText);

}  // namespace kx::print
