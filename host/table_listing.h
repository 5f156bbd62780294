#pragma once
// A table listed through the report engine: a column per field with the field name as its title, numeric
// fields totalled, the table's name as the title and the page number in the footer, in a font small enough
// for the widest sheet the device can turn to (dbfprint, kxdemo's sample listing).

#include <memory>
#include <string>
#include <vector>

namespace kx::db {
class WorkArea;
}
namespace kx::print {
class TPrinter;
class TReport;
}  // namespace kx::print

namespace kx::host {

// A report of the work area's table (every field) on the device, titled cTitle; the area stays open while
// the report runs.
// The same columns, title and footer given to a report the caller made.
void FillTableListing(print::TReport& report, db::WorkArea& area, const std::string& cTitle);
// A field shown under its own title.
struct ListedField {
    std::string cField;
    std::string cTitle;
};
// The same with only the named fields, in their order, under their titles; fields the table lacks are left
// out.
void FillTableListing(print::TReport& report, db::WorkArea& area, const std::string& cTitle,
                      const std::vector<ListedField>& aFields);
std::shared_ptr<print::TReport> TableListing(std::shared_ptr<print::TPrinter> device, db::WorkArea& area,
                                             const std::string& cTitle);

}  // namespace kx::host
