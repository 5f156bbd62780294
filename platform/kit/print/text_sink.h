#pragma once
// The text device's sink: each page becomes lines of CP1252 text. Texts whose vertical extents overlap share
// a line; each stands at the column of its left edge divided by the width of "B" in its font (never over a
// text already on the line); a gap of a line's height or more between lines leaves blank lines. Lines end
// in CR LF and pages are separated by a form feed. Lines, boxes and pictures are not written.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/kit/print/page_sink.h"

namespace kx::print {

class DeviceMetrics;

std::unique_ptr<PageSink> MakeTextSink(const std::filesystem::path& target, const DeviceMetrics& metrics);

// The text of one page, without the form feed.
std::string PageText(const Page& page, const DeviceMetrics& metrics);

}  // namespace kx::print
