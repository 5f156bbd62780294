#pragma once
// What a table holds after a crash, checked as a user's next open finds it.

#include <string>
#include <vector>

namespace kxtest {

struct CheckedTable {
    std::vector<std::string> rows;  // canonical rows in record order
    std::vector<std::string> tags;  // the production index's tags in creation order
};

// Opens the table exclusively (an index a writer left unfinished is rebuilt then) and checks it: the
// production index opened undamaged, the header counts no record the file lacks, every index file passes
// validation, and every tag lists exactly the records that qualify, in key order (a fresh sort here).
CheckedTable checkedTable(const std::string& windowsPath);

}  // namespace kxtest
