#include "platform/kit/print/file_device.h"

#include "platform/kit/print/cairo_sinks.h"
#include "platform/kit/print/device_metrics.h"
#include "platform/kit/print/file_target.h"
#include "platform/kit/print/page_writers.h"
#include "platform/kit/print/text_sink.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"

namespace kx::print {
namespace {

// A target whose path itself is refused (a bad name, a missing drive).
class RefusedTarget final : public PageSink {
  public:
    RefusedTarget(std::string cFile, os::WinError error) : cFile_(std::move(cFile)), error_(error) {}
    bool Ready() const override { return false; }
    int ErrorCode() const override { return static_cast<int>(os::code(error_)); }
    std::string Problem() const override { return CannotWriteText(rt::toUtf8(cFile_), error_); }
    void TakePage(const Page&) override {}
    bool Finish(const TPrinter&) override { return false; }
    void Abandon() override {}

  private:
    std::string cFile_;
    os::WinError error_;
};

std::unique_ptr<PageSink> sinkFor(const std::string& cFile) {
    std::string extension = rt::upper(ExtensionOf(cFile));
    if (const PageWriter* writer = FindPageWriter(extension)) return (*writer)(cFile);
    os::Result<std::filesystem::path> path = os::resolvePath(cFile);
    if (!path) return std::make_unique<RefusedTarget>(cFile, path.error());
    std::string cTitle = rt::toCp1252(path->filename().string());
    if (extension == "PDF") return MakeVectorSink(*path, VectorFormat::Pdf, cTitle);
    if (extension == "PS") return MakeVectorSink(*path, VectorFormat::PostScript, cTitle);
    if (extension == "PNG") return MakePngSink(*path);
    return MakeTextSink(*path, FontMetrics());
}

}  // namespace

std::string ExtensionOf(const std::string& cFile) {
    std::size_t slash = cFile.find_last_of("\\/:");
    std::size_t dot = cFile.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return cFile.substr(dot + 1);
}

std::shared_ptr<TPrinter> FileDevice(const std::string& cFile, const Paper& paper) {
    auto device = std::make_shared<TPrinter>("", paper, sinkFor(cFile), false);
    device->lFile = true;
    std::string extension = rt::upper(ExtensionOf(cFile));
    device->lPaper =
        extension == "PDF" || extension == "PS" || extension == "PNG" || FindPageWriter(extension);
    return device;
}

}  // namespace kx::print
