/*
 * Implements kxtest::BrowseTest. Each test gets freshly reset SETs, the database engine's
 * functions and a popup dialog. Helpers create a DBF table through the run time's named functions,
 * build an array of the same rows, read a field from another alias, size a browse to a row count,
 * and take a picture of the dialog, activating it without a modal loop on first use. Teardown
 * drops the dialog, then closes every work area and resets the SETs.
 */
#include "tests/platform/kit_browse/browse_fixture.h"

#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/font.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/set.h"

namespace kxtest {

using kx::rt::Value;

BrowseTest::BrowseTest() {
    kx::rt::resetSets();
    kx::db::registerEngineFunctions();
    dialog = kx::kit::TDialog::NewInMemory(0, 0, 400, 500, "Listas", nullptr, true, kx::kit::WS_POPUP);
}

BrowseTest::~BrowseTest() {
    // The dialog goes first, then every open work area is closed and the SETs are reset so the
    // next test starts from the same state.
    dialog.reset();
    kx::db::workspace().closeAll();
    kx::rt::resetSets();
}

// Calls a run time function by its registered name with the given arguments.
Value BrowseTest::call(const char* name, std::vector<Value> args) {
    return kx::rt::callFunction(name, kx::rt::Args(args));
}

namespace {

std::string numbered(int n) {
    // Pads single digits with a leading 0, so 3 becomes "03" and 12 stays "12". This matches the
    // CODE field's width of 2.
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

// Creates a table named alias.dbf under root with CODE (C, 2) and NAME (C, 10). It opens it in a
// new area under that alias, not shared and not read-only. The rows are appended in the order
// given, then indexed and ordered on CODE and left at the top. Stored as {3, 1, 2}, the rows are
// read as "01", "02", "03".
void BrowseTest::makeTable(const std::string& alias, const std::vector<int>& stored) {
    std::string path = (root / (alias + ".dbf")).string();
    auto field = [](const char* name, int length) {
        return Value::arrayOf(
            {Value::string(name), Value::string("C"), Value::integer(length), Value::integer(0)});
    };
    ASSERT_TRUE(call("DBCREATE", {Value::string(path), Value::arrayOf({field("CODE", 2), field("NAME", 10)})})
                    .asLogical());
    ASSERT_TRUE(call("DBUSEAREA", {Value::logical(true), Value(), Value::string(path), Value::string(alias),
                                   Value::logical(false), Value::logical(false)})
                    .asLogical());
    for (int n : stored) {
        ASSERT_TRUE(call("DBAPPEND").asLogical());
        call("FIELDPUT", {Value::integer(1), Value::string(numbered(n))});
        call("FIELDPUT", {Value::integer(2), Value::string("name " + std::to_string(n))});
    }
    call("ORDCREATE", {Value::string(""), Value::string("CODE"), Value::string("CODE")});
    call("ORDSETFOCUS", {Value::string("CODE")});
    call("DBGOTOP");
}

// Builds rows 1 to nRows as {code, name} pairs with the same text the table would hold.
Value BrowseTest::makeArray(int nRows) {
    Value rows = Value::newArray(0);
    for (int n = 1; n <= nRows; ++n)
        rows.array().push(
            Value::arrayOf({Value::string(numbered(n)), Value::string("name " + std::to_string(n))}));
    return rows;
}

std::string BrowseTest::codeOf(const std::string& alias) {
    // The current area is saved first and selected again afterwards, so reading another alias
    // leaves the selection as it was.
    Value previous = call("SELECT");
    call("DBSELECTAREA", {Value::string(alias)});
    std::string code = call("FIELDGET", {Value::integer(1)}).string();
    call("DBSELECTAREA", {previous});
    return code;
}

void BrowseTest::fitRows(kx::kit::TWBrowse& browse, int nRows) {
    // The height is 2 pixels plus nRows + 1 row heights. With a row height of 18 and 5 rows, that
    // is 2 + 6 * 18 = 110, and the browse must then count exactly 5 rows.
    browse.Move(browse.nTop, browse.nLeft, browse.nWidth(), 2 + (nRows + 1) * browse.nRowHeight());
    ASSERT_EQ(browse.nRowCount(), nRows);
}

std::shared_ptr<kx::kit::Image> BrowseTest::snapshot() {
    // The dialog is activated without a modal loop the first time only. Later calls take a picture
    // of it as it is.
    if (!dialog->lCreated) dialog->Activate({.lModal = false});
    return headless->Snapshot(*dialog);
}

}  // namespace kxtest
