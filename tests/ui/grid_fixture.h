#pragma once
// What the grid tests share: the engine registered in the run time, a scratch folder, a shown dialog, a
// table GRID (CODE C(4), NAME C(12), AMOUNT N(8,2), ACTIVE L, NOTES M, tag CODE) or an array with the same
// rows, and a TKXBrowse over either with the columns Codigo, Nombre, Importe, Activo and Notas.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/dialog.h"
#include "platform/rt/error.h"
#include "platform/rt/value.h"
#include "tests/support/temp_data_root.h"
#include "ui/kx_browse.h"

namespace kxtest {

class GridTest : public ::testing::Test {
  protected:
    GridTest();
    ~GridTest() override;

    // The table GRID with rows "0001".."nnnn", names "name n", amounts n * 1.5, ACTIVE for odd rows.
    void makeTable(int nRows);
    std::string tablePath() const;
    // The same rows as an array of {code, name, amount, active, notes}.
    static kx::rt::Value makeArray(int nRows);
    // A grid in cell mode over the table (lArray false) or over `rows`; NAME and AMOUNT editable.
    std::shared_ptr<kx::ui::TKXBrowse> makeGrid(bool lArray, int nWidth = 380, int nHeight = 160);
    // The field of the table's current row, or of the array's current row.
    kx::rt::Value cell(const std::string& cField);
    // Shows the dialog without a modal loop, and takes its picture.
    std::shared_ptr<kx::kit::Image> snapshot();
    // Closes the table so that outside readers see it whole.
    static void closeTables();

    kxtest::TempDataRoot root;
    kx::kit::headless::ScopedHeadless headless{kx::kit::headless::Script()};
    std::shared_ptr<kx::kit::TDialog> dialog;
    std::shared_ptr<kx::ui::TKXBrowse> grid;
    kx::rt::Value rows;
    std::vector<kx::rt::Error> raised;
    kx::rt::ScopedErrorBlock block{[this](kx::rt::Error& error) {
        raised.push_back(error);
        return kx::rt::Value::logical(false);
    }};
};

// A get/set block over a field of the current work area.
kx::rt::Value FieldBlock(const std::string& cField);
// A get/set block over element n of the current row of an array grid.
kx::rt::Value ElementBlock(const kx::ui::TKXBrowse& oGrid, std::size_t n);

}  // namespace kxtest
