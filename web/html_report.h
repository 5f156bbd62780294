#pragma once
// The HTML writer of the print layer: a device whose file ends in ".htm" hands its pages here; each page's
// texts, lines, boxes and pictures become spool rows of a TKXWeb (in millimetres, fonts by Select2Font,
// pictures by AddImage), and the finished document is generated and delivered as the destination dialog
// says (nTipo 2). Registered for "htm" by registerFunctions.

#include <memory>
#include <string>

#include "platform/kit/print/page_sink.h"

namespace kx::web {

std::unique_ptr<print::PageSink> HtmlReportWriter(const std::string& cFile);
void registerHtmlReportWriter();

}  // namespace kx::web
