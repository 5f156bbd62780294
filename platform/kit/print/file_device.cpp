/*
 * Builds a file printer device from a target name, where the extension or an explicit format picks
 * the page sink. A path that cannot be resolved still gets a sink, one that refuses every page and
 * explains why. FileDevice and sinkFor each work out the format from the uppercased extension by
 * the same rules: sinkFor to choose the sink, FileDevice to decide whether the device has paper.
 * The two must stay in step.
 */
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
    // Finish always fails, so nothing is ever put in place for a refused path.
    bool Finish(const TPrinter&) override { return false; }
    void Abandon() override {}

  private:
    std::string cFile_;
    os::WinError error_;
};

// Matching is exact against uppercase text, so callers pass an extension already uppercased;
// anything unknown falls to text.
FileFormat formatOf(const std::string& cExtension) {
    if (cExtension == "PDF") return FileFormat::Pdf;
    if (cExtension == "PS") return FileFormat::PostScript;
    if (cExtension == "PNG") return FileFormat::Png;
    return FileFormat::Text;
}

std::unique_ptr<PageSink> sinkFor(const std::string& cFile, FileFormat eFormat) {
    std::string extension = rt::upper(ExtensionOf(cFile));
    const PageWriter* writer = FindPageWriter(extension);
    // A registered writer wins only when the format follows the extension, and it receives the
    // name before resolvePath runs.
    if (eFormat == FileFormat::ByExtension && writer) return (*writer)(cFile);
    if (eFormat == FileFormat::ByExtension) eFormat = formatOf(extension);
    os::Result<std::filesystem::path> path = os::resolvePath(cFile);
    // An unresolvable path still yields a sink, so the device exists and reports the error rather
    // than being absent.
    if (!path) return std::make_unique<RefusedTarget>(cFile, path.error());
    std::string cTitle = rt::toCp1252(path->filename().string());
    switch (eFormat) {
        case FileFormat::Pdf:
            return MakeVectorSink(*path, VectorFormat::Pdf, cTitle);
        case FileFormat::PostScript:
            return MakeVectorSink(*path, VectorFormat::PostScript, cTitle);
        case FileFormat::Png:
            return MakePngSink(*path);
        default:
            return MakeTextSink(*path, FontMetrics());
    }
}

}  // namespace

std::string ExtensionOf(const std::string& cFile) {
    std::size_t slash = cFile.find_last_of("\\/:");
    std::size_t dot = cFile.rfind('.');
    // A dot before the last separator belongs to a directory: "C:\a.b\file" gives none, "x.tar.gz"
    // gives "gz", and "file." gives an empty extension through substr.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return cFile.substr(dot + 1);
}

std::shared_ptr<TPrinter> FileDevice(const std::string& cFile, const Paper& paper, FileFormat eFormat) {
    auto device = std::make_shared<TPrinter>("", paper, sinkFor(cFile, eFormat), false);
    device->lFile = true;
    std::string extension = rt::upper(ExtensionOf(cFile));
    bool writer = eFormat == FileFormat::ByExtension && FindPageWriter(extension);
    if (eFormat == FileFormat::ByExtension) eFormat = formatOf(extension);
    // Only plain text counts as paperless; a registered writer, PDF, PostScript or PNG all count
    // as paper.
    device->lPaper = writer || eFormat != FileFormat::Text;
    return device;
}

}  // namespace kx::print
