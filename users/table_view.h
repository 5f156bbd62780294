#pragma once
// The tables one operation opens together as a view (tables/views.h), closed when the object goes and the
// work area that was current before made current again.

#include <optional>
#include <string>
#include <vector>

namespace kx::users {

struct ViewMember {
    std::string cFile;    // the table's name, without extension
    std::string cFolder;  // ending in "\"
    bool lExclusive = false;
    std::optional<std::string> cTempOf{};  // a temporary table with the structure of the member at this
                                           // position ("6"), made in the temporary folder
};

class TableView {
  public:
    explicit TableView(const std::vector<ViewMember>& aMembers, bool lQuiet = false);
    ~TableView();
    TableView(const TableView&) = delete;
    TableView& operator=(const TableView&) = delete;

    // Whether every table opened (otherwise the view has told the user why, unless quiet).
    bool opened() const { return nView_ != 0; }
    int nView() const { return nView_; }
    // The alias of member n (1-based).
    const std::string& alias(std::size_t n) const { return aliases_.at(n - 1); }
    void close();

  private:
    int nView_ = 0;
    int previousArea_ = 0;
    std::vector<std::string> aliases_;
};

}  // namespace kx::users
