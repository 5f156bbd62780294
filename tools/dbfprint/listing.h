#pragma once
// A table listed through the report engine: a column per field with the field name as its title, numeric
// fields totalled, the table's name as the title and the page number in the footer, in a font small enough
// for the widest sheet the device can turn to.

#include <memory>
#include <string>

namespace kx::print {
class TPrinter;
class TReport;
}  // namespace kx::print

namespace kx::dbfprint {

// A report of the current work area (every field) on the device, titled cTitle.
std::shared_ptr<print::TReport> TableListing(std::shared_ptr<print::TPrinter> device,
                                             const std::string& cTitle);

}  // namespace kx::dbfprint
