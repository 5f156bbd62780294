/*
 * Implements the printer sink. Pages are written through a PDF vector sink into a file in the
 * private print folder. Finish closes that PDF and submits it to the spooler with the device's
 * document name, copy count and draft flag. The file is removed only when the spooler returns a
 * positive job id. Every failure is kept in problem_, which Ready and Problem report.
 */
#include "platform/kit/print/printer_sink.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/kit/print/cairo_sinks.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/spooler.h"
#include "platform/os/state_folder.h"
#include "platform/rt/text.h"

namespace kx::print {

using namespace rt::literals;
namespace {

// Names stay unique within the process: the process id plus a counter that only grows, for example
// impresion-4242-1.pdf and then impresion-4242-2.pdf.
std::filesystem::path spoolFileIn(const std::filesystem::path& folder) {
    static int sequence = 0;
    return folder / ("impresion-" + std::to_string(::getpid()) + "-" + std::to_string(++sequence) + ".pdf");
}

class PrinterSink final : public PageSink {
  public:
    explicit PrinterSink(std::string cDestination) : destination_(std::move(cDestination)) {
        std::optional<std::filesystem::path> folder = os::privateStateFolder("print");
        // When there is no folder, pdf_ is left null and problem_ is set, so Ready answers false.
        if (!folder) {
            problem_ = "No se puede crear la carpeta de impresión "_cp +
                       rt::toCp1252(os::userStateFolder().string());
            return;
        }
        file_ = spoolFileIn(*folder);
        pdf_ = MakeVectorSink(file_, VectorFormat::Pdf, "");
        if (!pdf_->Ready()) problem_ = pdf_->Problem();
    }

    bool Ready() const override { return problem_.empty(); }
    int ErrorCode() const override { return pdf_ ? pdf_->ErrorCode() : 5; }
    std::string Problem() const override { return problem_; }

    void TakePage(const Page& page) override { pdf_->TakePage(page); }

    bool Finish(const TPrinter& device) override {
        if (!pdf_->Finish(device)) {
            problem_ = pdf_->Problem();
            return false;
        }
        JobResult job = SubmitPdf(destination_, file_, device.cDocument, device.nCopies, device.lDraft);
        // A job id of zero or less counts as a failure; the PDF is kept, and its path goes into
        // the message.
        if (job.nJobId <= 0) {
            problem_ = SpoolerDownText(job.cError, rt::toCp1252(file_.string()));
            return false;
        }
        // Removal errors are ignored, since the job has already been handed to the spooler.
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
        return true;
    }

    void Abandon() override {
        if (pdf_) pdf_->Abandon();
    }

  private:
    std::string destination_;
    std::filesystem::path file_;
    std::unique_ptr<PageSink> pdf_;
    std::string problem_;
};

}  // namespace

std::string SpoolerDownText(const std::string& cSchedulerText, const std::string& cKeptFile) {
    return "El servicio de impresión no está disponible: "_cp + cSchedulerText +
           ";El documento está guardado en "_cp + cKeptFile;
}

std::unique_ptr<PageSink> MakePrinterSink(const std::string& cDestination) {
    return std::make_unique<PrinterSink>(cDestination);
}

}  // namespace kx::print
