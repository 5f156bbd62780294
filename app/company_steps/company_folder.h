#pragma once
// The folder of a company's tables.

#include <optional>
#include <string>
#include <string_view>

namespace kx::app {

// The folder of the company on which the area cAlias stands: cRoot + "\Emp" + COD + "\". Nothing when the
// code would lead out of the installation (a separator, ".." or ":"): the step then leaves the company alone.
std::optional<std::string> companyFolder(std::string_view cRoot, std::string_view cAlias);

}  // namespace kx::app
