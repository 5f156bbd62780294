/*
 * Prepares each tables test. It registers the library's functions, replaces the three message-box
 * functions with recorders that fill shown, and serves NERRORCODE from the errorCode field. It
 * also installs an error block for failed opens. Construction and destruction reset view and
 * data-location state so no test sees another's. makeTable builds the four-field table in the data
 * folder and fills its rows.
 */
#include "tests/tables/tables_fixture.h"

#include "platform/db/engine.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tables/data_location.h"
#include "tables/registration.h"
#include "tables/views.h"

namespace kxtest {

using kx::rt::Value;

// Expectations compare bytes, so UTF-8 literals are converted to the CP1252 text the library
// shows.
std::string cp(const std::string& utf8) {
    return kx::rt::toCp1252(utf8);
}

TablesTest::TablesTest()
    : errorBlock_([this](kx::rt::Error& error) {
          // Only these three generic codes count as a failed open: the net error is set, a
          // non-zero system code is kept and false is returned. Any other error fails the test.
          if (error.genCode == 20 || error.genCode == 21 || error.genCode == 40) {
              kx::db::setNetErr(true);
              if (error.osCode != 0) errorCode = error.osCode;
              return Value::logical(false);
          }
          ADD_FAILURE() << "unexpected error " << error.genCode << ": " << error.description;
          return Value::logical(false);
      }) {
    kx::tables::registerFunctions();
    for (const char* box : {"MSGSTOP", "MSGALERT", "MSGINFO"}) {
        // box is captured by value and points at a string literal. The first argument is recorded
        // as text and the second as title, and a missing one becomes empty.
        kx::rt::registerFunction(box, [this, box](kx::rt::Args args) {
            shown.push_back(
                {box, args.size() > 0 ? args[0].string() : "", args.size() > 1 ? args[1].string() : ""});
            return Value();
        });
    }
    kx::rt::registerFunction("NERRORCODE", [this](kx::rt::Args args) {
        // A numeric argument sets the code. While it is still -1 the function answers nil.
        if (!args.empty() && args[0].isNumber()) errorCode = int(args[0].asInteger());
        return errorCode < 0 ? Value() : Value::integer(errorCode);
    });
    kx::tables::resetViews();
    kx::tables::resetDataLocation();
    // A budget of 2000 handles keeps ordinary tests clear of the limit, which only the test that
    // lowers it reaches.
    kx::tables::NHANDLERS(2000);
}

TablesTest::~TablesTest() {
    // Closing every area before the resets means the next test starts with no table open.
    kx::db::workspace().closeAll();
    kx::tables::resetViews();
    kx::tables::resetDataLocation();
}

std::string TablesTest::path(const std::string& name) const {
    return (root / name).string();
}

void TablesTest::makeTable(const std::string& name, int rows) {
    Value structure = Value::arrayOf({
        Value::arrayOf({Value::string("NOMBRE"), Value::string("C"), Value::integer(10), Value::integer(0)}),
        Value::arrayOf({Value::string("IMPORTE"), Value::string("N"), Value::integer(8), Value::integer(2)}),
        Value::arrayOf({Value::string("ALTA"), Value::string("D"), Value::integer(8), Value::integer(0)}),
        Value::arrayOf({Value::string("ACTIVO"), Value::string("L"), Value::integer(1), Value::integer(0)}),
    });
    ASSERT_TRUE(kx::db::createTable(path(name), structure));
    // With zero rows the table is left empty and never opened.
    if (rows == 0) return;
    // Opened under the FILLER alias and closed again at the end, so tests can open the file under
    // their own aliases.
    ASSERT_TRUE(kx::db::useArea(true, path(name), "FILLER", false, false));
    for (int i = 1; i <= rows; ++i) {
        ASSERT_TRUE(kx::db::appendBlank());
        // Field 1 gets "Fila i" and field 2 gets i*1.5 (row 3 holds 4.50). ALTA and ACTIVO stay
        // blank.
        kx::db::fieldPut(1, Value::string("Fila " + std::to_string(i)));
        kx::db::fieldPut(2, Value::decimal(i * 1.5, 2));
    }
    kx::db::workspace().closeCurrent();
}

}  // namespace kxtest
