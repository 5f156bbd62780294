/*
 * Owns a uniquely named temporary folder for its lifetime; construction throws std::runtime_error
 * when mkdtemp fails.
 */
#include "tests/support/temp_data_root.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace kxtest {

TempDataRoot::TempDataRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kxtest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data root");
    path_ = pattern;
}

TempDataRoot::~TempDataRoot() {
    std::error_code ignored;
    // Owner rights are restored on the root first so a test that locked it does not block removal,
    // and errors are ignored.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace kxtest
