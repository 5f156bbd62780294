#pragma once
// The text of "Error.log": the head (application, version, description, arguments, call stack, system) is
// composed before the handler changes the error; the tail (variables, drivers, tables, classes, memory) only
// when the error ends the program.

#include <string>
#include <vector>

#include "platform/rt/error.h"
#include "platform/rt/frames.h"

namespace kx::errors {

struct ReportHead {
    std::string text;
    // " Llamado desde NAME(line)", innermost first: also shown by the crash dialog.
    std::vector<std::string> callLines;
};

ReportHead composeReportHead(const rt::Error& oError);
std::string composeReportTail();

// The version section: the pairs of AKXVERSION() when that function exists and answers an array.
std::string INFOVERSION();

// The call levels the report lists: from the failing routine outwards, at most 72, named ones only.
std::vector<const rt::CallFrame*> reportedFrames();

}  // namespace kx::errors
