#pragma once
// Sinks that render pages with Cairo: a PDF document (titled with the device's document name, else cTitle;
// fonts embedded), a
// PostScript document, and PNG pictures, a file per page (the first at the target's name, the next ones at
// "<name>-<n>.png").

#include <filesystem>
#include <memory>
#include <string>

#include "platform/kit/print/page_sink.h"

namespace kx::print {

enum class VectorFormat { Pdf, PostScript };

std::unique_ptr<PageSink> MakeVectorSink(const std::filesystem::path& target, VectorFormat format,
                                         const std::string& cTitle);
// nPngPpi: the pictures' resolution.
std::unique_ptr<PageSink> MakePngSink(const std::filesystem::path& target, int nPngPpi = 150);

// The PNG file of page n (1-based) of a target.
std::filesystem::path PngPagePath(const std::filesystem::path& target, int nPage);

}  // namespace kx::print
