#pragma once
// A data folder, recorded message boxes, an error block that follows the error handler's contract for failed
// opens (net error set, the system's code kept in NERRORCODE, result false) and fresh view state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rt/error.h"
#include "platform/rt/value.h"
#include "tests/support/temp_data_root.h"

namespace kxtest {

struct ShownBox {
    std::string cBox;    // "MSGSTOP", "MSGALERT", "MSGINFO"
    std::string cText;   // CP1252
    std::string cTitle;  // CP1252
};

class TablesTest : public ::testing::Test {
  protected:
    TablesTest();
    ~TablesTest() override;

    // The Windows-form path of a file of the data folder ("/tmp/.../Usuarios").
    std::string path(const std::string& name) const;
    // Creates a table of the data folder with fields NOMBRE C(10), IMPORTE N(8,2), ALTA D, ACTIVO L and rows.
    void makeTable(const std::string& name, int rows = 0);

    TempDataRoot root;
    std::vector<ShownBox> shown;
    int errorCode = -1;  // what NERRORCODE holds; -1 for nothing

  private:
    kx::rt::ScopedErrorBlock errorBlock_;
};

// CP1252 text from a UTF-8 source literal.
std::string cp(const std::string& utf8);

}  // namespace kxtest
