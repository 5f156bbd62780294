/*
 * Turns the print layer's pages into rows of a TKXWeb spool table, and hands the finished report
 * to TKXWeb for generation. HtmlReportSink creates the TKXWeb when it is built. TakePage opens a
 * page and dispatches each page item by type to an add overload, which fills a SpoolRow in
 * millimetres and appends it to the spool. Finish sets the title and activates the output, while
 * Abandon only ends it. Each image object is saved once and reused by name on later pages.
 */
#include "web/html_report.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "platform/db/engine.h"
#include "platform/kit/image.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/page_writers.h"
#include "platform/kit/print/paper.h"
#include "platform/os/file_functions.h"
#include "platform/os/windows_path.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"
#include "web/kxweb.h"

namespace kx::web {
namespace {

using rt::Value;

// Texts are cut to this many characters, which is the width of the spool's DATA field.
constexpr std::size_t kDataWidth = 200;
constexpr int kCssPixelsPerInch = 96;

// One spool row: the fields a writer fills, the rest left blank.
struct SpoolRow {
    SpoolRow(int kind, int row, std::string data = "") : nKind(kind), cData(std::move(data)), nRow(row) {}
    int nKind;
    std::string cData;
    int nRow;
    double nTop = 0, nLeft = 0, nBottom = 0, nRight = 0, nHeight = 0, nWidth = 0;
    int nFont = 0;
    std::uint32_t nColor = 0;
    int nGrosor = 0;
    bool lFill = false;
};

class HtmlReportSink final : public print::PageSink {
  public:
    // The report that prints on the device lists the current work area: it stays current, though New selects
    // the spool's.
    explicit HtmlReportSink(std::string cFile) : cFile_(std::move(cFile)) {
        // TKXWeb::New opens the spool and leaves its work area selected. The caller's area is
        // reselected so that the report being printed keeps reading its own table.
        int current = db::workspace().currentNumber();
        web_ = TKXWeb::New();
        db::workspace().select(current);
        web_->nTipo = 2;
    }

    bool Ready() const override { return web_->lOk; }
    // 5 is the code reported when the temporary HTML folder or the spool could not be prepared.
    int ErrorCode() const override { return web_->lOk ? 0 : 5; }
    std::string Problem() const override {
        return web_->lOk ? std::string() : std::string("No se puede preparar la carpeta temporal de HTML.");
    }

    void TakePage(const print::Page& page) override {
        if (!web_->lOk) return;
        web_->_StartPage();
        // The ppi and the orientation are taken from each page, so Finish uses the last page's
        // orientation for the whole output.
        ppi_ = page.format.nPpi;
        landscape_ = page.format.nPaperWidth > page.format.nPaperHeight;
        int nRow = 0;
        for (const print::PageItem& item : page.aItems)
            std::visit([&](const auto& it) { add(it, ++nRow); }, item);
        web_->_EndPage();
    }

    bool Finish(const print::TPrinter& device) override {
        if (!web_->lOk) return false;
        if (!device.cDocument.empty()) web_->cTitle = device.cDocument;
        web_->Activate(landscape_);
        web_->End();
        return true;
    }

    void Abandon() override { web_->End(); }

  private:
    double mm(double pixels) const { return print::PixelsToMm(pixels, ppi_); }
    // A pen's width in device pixels as the page's pixels.
    int cssPixels(int devicePixels) const {
        // Example: a 25-pixel pen on a 300 ppi device gives 25 × 96 / 300 = 8 page pixels, rounded
        // to the nearest whole pixel.
        return static_cast<int>(std::lround(devicePixels * double(kCssPixelsPerInch) / ppi_));
    }

    void add(const print::TextItem& text, int nRow) {
        SpoolRow row(kText, nRow, std::string(rt::left(text.cText, kDataWidth)));
        row.nTop = mm(text.rect.top);
        row.nLeft = mm(text.rect.left);
        // A text without a font keeps font 0. Select2Font gives one id per font object, and later
        // texts with the same object reuse it.
        if (text.oFont) row.nFont = web_->Select2Font(text.oFont, text.nClrText).nId;
        row.nColor = text.nClrText;
        append(row);
    }

    void add(const print::LineItem& line, int nRow) {
        SpoolRow row(kLine, nRow);
        // The ends are ordered so that top ≤ bottom and left ≤ right, whichever way the line was
        // drawn.
        row.nTop = mm(std::min(line.from.y, line.to.y));
        row.nBottom = mm(std::max(line.from.y, line.to.y));
        row.nLeft = mm(std::min(line.from.x, line.to.x));
        row.nRight = mm(std::max(line.from.x, line.to.x));
        row.nColor = line.nColor;
        row.nGrosor = cssPixels(line.nWidth);
        append(row);
    }

    void add(const print::BoxItem& box, int nRow) {
        SpoolRow row(kBox, nRow);
        row.nTop = mm(box.rect.top);
        row.nLeft = mm(box.rect.left);
        row.nBottom = mm(box.rect.bottom);
        row.nRight = mm(box.rect.right);
        row.lFill = box.nFill.has_value();
        // A filled box stores its fill colour, an outline stores its pen colour, and a box with
        // neither stores 0. The pen width counts only when there is a pen.
        row.nColor = box.nFill ? *box.nFill : box.pen ? box.pen->nColor : 0;
        row.nGrosor = box.pen ? cssPixels(box.pen->nWidth) : 0;
        append(row);
    }

    void add(const print::PictureItem& picture, int nRow) {
        if (!picture.oImage) return;
        auto known = pictures_.find(picture.oImage.get());
        if (known == pictures_.end()) {
            // Names count up from I1.png by the number of images saved so far. The PNG is first
            // written as "~" plus the name in the HTML folder and copied into place by AddImage;
            // the temporary file is then deleted whatever the copy gave.
            std::string name = "I" + std::to_string(pictures_.size() + 1) + ".png";
            std::string source = web_->cHTMLDir + "~" + name;
            auto path = os::resolvePath(source);
            if (!path || !picture.oImage->SavePng(*path)) return;
            bool copied = web_->AddImage(source, name);
            os::deleteFile(source);
            // On any failure no row is written and the image is not remembered, so its next
            // occurrence tries again.
            if (!copied) return;
            known = pictures_.emplace(picture.oImage.get(), name).first;
            images_.push_back(picture.oImage);
        }
        SpoolRow row(kPicture, nRow, known->second);
        row.nTop = mm(picture.rect.top);
        row.nLeft = mm(picture.rect.left);
        row.nHeight = mm(picture.rect.bottom - picture.rect.top);
        row.nWidth = mm(picture.rect.right - picture.rect.left);
        append(row);
    }

    void append(const SpoolRow& row) {
        db::WorkArea* area = db::workspace().area(web_->SpoolAlias());
        // Without the spool's area or a new blank record, the row is dropped silently.
        if (!area || !db::appendBlank(*area)) return;
        auto put = [&](SpoolField field, Value value) { db::fieldPut(*area, field, value); };
        // Millimetres go into the 16-wide, 6-decimal numeric fields that the spool structure
        // declares.
        auto millimetres = [](double value) { return rt::fieldNumber(value, 16, 6); };
        // The document number is always 0, and the page number is TKXWeb's current nPage.
        put(kDocument, Value::integer(0));
        put(kPage, Value::integer(web_->nPage));
        put(kTData, Value::integer(row.nKind));
        put(kData, Value::string(row.cData));
        put(kRow, Value::integer(row.nRow));
        put(kTop, millimetres(row.nTop));
        put(kLeft, millimetres(row.nLeft));
        put(kBottom, millimetres(row.nBottom));
        put(kRight, millimetres(row.nRight));
        put(kHeight, millimetres(row.nHeight));
        put(kWidth, millimetres(row.nWidth));
        put(kNFont, Value::integer(row.nFont));
        put(kColor, Value::integer(row.nColor));
        put(kGrosor, Value::integer(row.nGrosor));
        put(kFill, Value::logical(row.lFill));
    }

    std::string cFile_;
    std::shared_ptr<TKXWeb> web_;
    int ppi_ = print::kDevicePpi;
    bool landscape_ = false;
    std::map<const kit::Image*, std::string> pictures_;
    std::vector<std::shared_ptr<kit::Image>> images_;  // kept so that their addresses stay theirs
};

}  // namespace

std::unique_ptr<print::PageSink> HtmlReportWriter(const std::string& cFile) {
    return std::make_unique<HtmlReportSink>(cFile);
}

void registerHtmlReportWriter() {
    print::RegisterPageWriter("htm", HtmlReportWriter);
}

}  // namespace kx::web
