#pragma once
// What the browse tests share: the engine registered in the run time, a scratch folder, a shown dialog to
// hold browses, and tables and arrays of numbered rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/rt/error.h"
#include "platform/rt/value.h"
#include "tests/support/temp_data_root.h"

namespace kxtest {

class BrowseTest : public ::testing::Test {
  protected:
    BrowseTest();
    ~BrowseTest() override;

    // A run-time function of the engine.
    static kx::rt::Value call(const char* name, std::vector<kx::rt::Value> args = {});
    // A table `alias` with CODE C(2) "01".."nn" and NAME C(10), the rows stored in the order `stored` gives
    // (each a number 1..n), with the tag CODE as its controlling order.
    void makeTable(const std::string& alias, const std::vector<int>& stored);
    // An array of rows {"01", "name 1"} ... {"nn", "name n"}.
    static kx::rt::Value makeArray(int nRows);
    // The CODE of the alias's current row.
    static std::string codeOf(const std::string& alias);
    // Sizes a browse to show exactly `nRows` data rows.
    static void fitRows(kx::kit::TWBrowse& browse, int nRows);
    // The dialog shown, without a modal loop; its pictures are taken with snapshot().
    std::shared_ptr<kx::kit::Image> snapshot();

    kxtest::TempDataRoot root;
    kx::kit::headless::ScopedHeadless headless;
    std::shared_ptr<kx::kit::TDialog> dialog;
    std::vector<kx::rt::Error> raised;
    kx::rt::ScopedErrorBlock block{[this](kx::rt::Error& error) {
        raised.push_back(error);
        return kx::rt::Value::logical(false);
    }};
};

}  // namespace kxtest
