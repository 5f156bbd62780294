#pragma once
// A printer device's sink: the pages become a PDF in the user's private print folder (mode 0700), which is
// submitted to the spooler as one job when the document ends and erased once the scheduler has it. When the
// scheduler is down or refuses the job the PDF stays there and the message names it; nothing is retried.

#include <memory>
#include <string>

#include "platform/kit/print/page_sink.h"

namespace kx::print {

std::unique_ptr<PageSink> MakePrinterSink(const std::string& cDestination);

// The text the user is told when the job could not be submitted.
std::string SpoolerDownText(const std::string& cSchedulerText, const std::string& cKeptFile);

}  // namespace kx::print
