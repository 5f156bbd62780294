/*
 * Implements the Cairo page sinks: VectorSink streams every page into one PDF or PostScript
 * surface, and PngSink renders each page to an image written as its own PNG file. Both write
 * through FileTarget objects by way of writeToTarget, and no file is put in place until Finish
 * commits it, while Abandon discards what was written. Each page is scaled from its device pixels
 * to the output unit before PaintPage draws its items, so the page's items never depend on the
 * output format.
 */
#include "platform/kit/print/cairo_sinks.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <vector>

#include "platform/kit/print/device.h"
#include "platform/kit/print/file_target.h"
#include "platform/kit/print/page_painter.h"
#include "platform/rt/text.h"

namespace kx::print {
namespace {

// Cairo's PDF and PostScript surfaces measure in points.
constexpr double kPointsPerInch = 72.0;

// Cairo's stream callback: a failed write returns CAIRO_STATUS_WRITE_ERROR, which leaves the
// surface in an error state that Finish reads back.
cairo_status_t writeToTarget(void* closure, const unsigned char* data, unsigned int length) {
    auto* target = static_cast<FileTarget*>(closure);
    bool ok = target->Write(std::string_view(reinterpret_cast<const char*>(data), length));
    return ok ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

class VectorSink final : public PageSink {
  public:
    VectorSink(const std::filesystem::path& target, VectorFormat format, const std::string& cTitle)
        : target_(target), format_(format) {
        // When the target could not be opened, surface_ stays null, so TakePage does nothing and
        // Finish returns false.
        if (!target_.Ok()) return;
        // The first page sets its own size before it is drawn.
        if (format_ == VectorFormat::Pdf) {
            // 595 x 842 points is an A4 portrait sheet.
            surface_ = cairo_pdf_surface_create_for_stream(writeToTarget, &target_, 595, 842);
            cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, rt::toUtf8(cTitle).c_str());
            cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "kx");
        } else {
            surface_ = cairo_ps_surface_create_for_stream(writeToTarget, &target_, 595, 842);
            std::string title = "%%Title: " + rt::toUtf8(cTitle);
            // Line breaks are blanked so the DSC title stays a single line of the PostScript
            // header.
            for (char& c : title)
                if (c == '\n' || c == '\r') c = ' ';
            cairo_ps_surface_dsc_comment(surface_, title.c_str());
        }
    }
    ~VectorSink() override {
        if (surface_) cairo_surface_destroy(surface_);
    }

    bool Ready() const override { return target_.Ok(); }
    int ErrorCode() const override { return static_cast<int>(os::code(target_.Error())); }
    std::string Problem() const override { return CannotWriteText(target_.Target(), target_.Error()); }

    void TakePage(const Page& page) override {
        if (!surface_ || !target_.Ok()) return;
        // Example: a 600 ppi page 4961 pixels wide gives a scale of 0.12 and a width of about
        // 595.3 points.
        double scale = kPointsPerInch / page.format.nPpi;
        double width = page.format.nPaperWidth * scale;
        double height = page.format.nPaperHeight * scale;
        if (format_ == VectorFormat::Pdf) {
            cairo_pdf_surface_set_size(surface_, width, height);
        } else {
            cairo_ps_surface_set_size(surface_, width, height);
        }
        // Each page gets a fresh context, so its state does not reach the next page; the scale
        // lets PaintPage work in device pixels.
        cairo_t* cr = cairo_create(surface_);
        cairo_scale(cr, scale, scale);
        PaintPage(page, cr);
        cairo_show_page(cr);
        cairo_destroy(cr);
    }

    bool Finish(const TPrinter& device) override {
        if (!surface_) return false;
        // The device's document name, when it has one, replaces the title given at construction.
        if (format_ == VectorFormat::Pdf && !device.cDocument.empty()) {
            cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE,
                                           rt::toUtf8(device.cDocument).c_str());
        }
        cairo_surface_finish(surface_);
        // The status is read before the surface is destroyed; Commit runs only if both Cairo and
        // the target report success.
        bool written = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && target_.Ok();
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return written && target_.Commit();
    }

    void Abandon() override {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = nullptr;
        target_.Discard();
    }

  private:
    FileTarget target_;
    VectorFormat format_;
    cairo_surface_t* surface_ = nullptr;
};

class PngSink final : public PageSink {
  public:
    // pages_ starts with the target's own file so that Ready and the error queries work before any
    // page is taken.
    PngSink(const std::filesystem::path& target, int nPngPpi) : target_(target), ppi_(nPngPpi) {
        pages_.push_back(std::make_unique<FileTarget>(target_));
    }

    bool Ready() const override { return pages_.front()->Ok(); }
    int ErrorCode() const override { return static_cast<int>(os::code(failed().Error())); }
    std::string Problem() const override { return CannotWriteText(failed().Target(), failed().Error()); }

    void TakePage(const Page& page) override {
        // Further files are made as pages arrive; after Abandon resets taken_, the existing
        // entries are reused.
        if (taken_ == pages_.size())
            pages_.push_back(std::make_unique<FileTarget>(PngPagePath(target_, taken_ + 1)));
        FileTarget& file = *pages_[taken_++];
        // A page whose file failed still counts, so later pages keep their numbers and Finish
        // reports the failure.
        if (!file.Ok()) return;
        double scale = double(ppi_) / page.format.nPpi;
        // Example: a 4961-pixel width at 600 ppi printed at 150 ppi gives a scale of 0.25 and
        // 1240.25 + 0.5, which truncates to 1240 pixels.
        int width = static_cast<int>(page.format.nPaperWidth * scale + 0.5);
        int height = static_cast<int>(page.format.nPaperHeight * scale + 0.5);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(surface);
        // RGB24 has no alpha, so painting white first gives the picture its paper colour.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, scale, scale);
        PaintPage(page, cr);
        cairo_destroy(cr);
        // Write errors are not checked here: writeToTarget records them in the FileTarget, where
        // Finish finds them.
        cairo_surface_write_to_png_stream(surface, writeToTarget, &file);
        cairo_surface_destroy(surface);
    }

    bool Finish(const TPrinter&) override {
        // Every written file is checked before any of them is committed.
        for (std::size_t i = 0; i < taken_; ++i)
            if (!pages_[i]->Ok()) return false;
        for (std::size_t i = 0; i < taken_; ++i)
            if (!pages_[i]->Commit()) return false;
        return true;
    }

    void Abandon() override {
        for (const auto& page : pages_)
            page->Discard();
        taken_ = 0;
    }

  private:
    // The first failed file supplies the error; with none failed, the first file is reported.
    const FileTarget& failed() const {
        for (const auto& page : pages_)
            if (!page->Ok()) return *page;
        return *pages_.front();
    }
    std::filesystem::path target_;
    int ppi_;
    std::vector<std::unique_ptr<FileTarget>> pages_;
    std::size_t taken_ = 0;
};

}  // namespace

// Example: "report.png" for page 3 gives "report-3.png" in the same folder; page 1 or lower gives
// the target itself.
std::filesystem::path PngPagePath(const std::filesystem::path& target, int nPage) {
    if (nPage <= 1) return target;
    std::filesystem::path path = target;
    path.replace_filename(target.stem().native() + "-" + std::to_string(nPage) + target.extension().native());
    return path;
}

std::unique_ptr<PageSink> MakeVectorSink(const std::filesystem::path& target, VectorFormat format,
                                         const std::string& cTitle) {
    return std::make_unique<VectorSink>(target, format, cTitle);
}

std::unique_ptr<PageSink> MakePngSink(const std::filesystem::path& target, int nPngPpi) {
    return std::make_unique<PngSink>(target, nPngPpi);
}

}  // namespace kx::print
