#pragma once
// The report viewer: the last "Error.log" in a read-only text box.

#include <filesystem>
#include <string>

namespace kx::errors {

// The text the viewer shows: the report's first 15000 characters (its final end-of-file byte left out),
// without leading white space and trailing blanks; "" when there is no report.
std::string lastReportText(const std::filesystem::path& report);

// MOSTRARULTIMOERROR(): shows the report at the report's place (reportPath) until "Cerrar" or the close box.
void MOSTRARULTIMOERROR();

}  // namespace kx::errors
