#pragma once
// The file device: the format follows the target's extension: ".pdf" PDF, ".ps" PostScript, ".png" a picture
// per page, an extension with a registered writer (page_writers.h) that writer, anything else text. A
// target that cannot be written gives a device without a device context (hDC 0) whose nError and cProblem
// say why.

#include <memory>
#include <string>

#include "platform/kit/print/device.h"

namespace kx::print {

enum class FileFormat { ByExtension, Pdf, PostScript, Png, Text };

// cFile in Windows form (CP1252); the sheet is the default paper; the format follows the extension unless
// one is given.
std::shared_ptr<TPrinter> FileDevice(const std::string& cFile, const Paper& paper = DefaultPaper(),
                                     FileFormat eFormat = FileFormat::ByExtension);

// The extension of a Windows-form name, without the dot ("" when none).
std::string ExtensionOf(const std::string& cFile);

}  // namespace kx::print
