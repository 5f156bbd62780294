/*
 * Builds the data the grid tests work on, and the grid over it. The table GRID is made through
 * run-time functions called by name: it is filled while open exclusively, indexed on CODE, then
 * reopened shared, and the array form holds the same rows. makeGrid gives each column a get/set
 * block, either a FieldBlock over the current work area for the table or an ElementBlock over the
 * grid's current array row, and cell reads values back the same way. The destructor releases the
 * grid before its dialog, then closes every table.
 */
#include "tests/ui/grid_fixture.h"

#include <filesystem>

#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/controls/column.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/registry.h"
#include "platform/rt/set.h"
#include "ui/registration.h"

namespace kxtest {

using kx::rt::Value;
namespace kit = kx::kit;

namespace {

// Calls a registered run-time function by name with the given arguments.
Value call(const char* name, std::vector<Value> args = {}) {
    return kx::rt::callFunction(name, kx::rt::Args(args));
}

// Pads to four digits, so 12 gives "0012".
std::string code(int n) {
    std::string digits = std::to_string(n);
    return std::string(4 - digits.size(), '0') + digits;
}

}  // namespace

Value FieldBlock(const std::string& cField) {
    // The field position is looked up on every call, so the block reads and writes whichever work
    // area is current when it runs; given an argument, it writes first and returns the new value.
    return kx::rt::makeBlock([cField](kx::rt::Args args) {
        std::size_t position = kx::db::fieldPos(cField);
        if (!args.empty()) kx::db::fieldPut(position, args[0]);
        return kx::db::fieldGet(position);
    });
}

Value ElementBlock(const kx::ui::TKXBrowse& oGrid, std::size_t n) {
    // The block keeps a pointer to the grid, so the grid must outlive it; it reads aArray and nAt
    // on each call, so it follows row changes.
    const kx::ui::TKXBrowse* grid = &oGrid;
    return kx::rt::makeBlock([grid, n](kx::rt::Args args) {
        Value& row = grid->aArray.array().at(static_cast<std::size_t>(grid->nAt));
        // Elements here are numbered from 1: column i uses element i + 1.
        if (!args.empty()) row.array().at(n) = args[0];
        return row.array().at(n);
    });
}

GridTest::GridTest() {
    // The sets are reset and both the engine and the program functions are registered before any
    // table or grid is made.
    kx::rt::resetSets();
    kx::db::registerEngineFunctions();
    kx::ui::registerFunctions();
}

GridTest::~GridTest() {
    // The grid goes before its dialog; then the tables close and the sets are reset for the next
    // test.
    grid.reset();
    dialog.reset();
    closeTables();
    kx::rt::resetSets();
}

std::string GridTest::tablePath() const {
    return (root / "grid.dbf").string();
}

void GridTest::makeTable(int nRows) {
    // Leftover table, memo and index files are removed, so each call starts from an empty table.
    for (const char* extension : {".dbf", ".fpt", ".cdx"})
        std::filesystem::remove(root / ("grid" + std::string(extension)));
    auto field = [](const char* name, const char* type, int length, int decimals = 0) {
        return Value::arrayOf(
            {Value::string(name), Value::string(type), Value::integer(length), Value::integer(decimals)});
    };
    ASSERT_TRUE(call("DBCREATE", {Value::string(tablePath()),
                                  Value::arrayOf({field("CODE", "C", 4), field("NAME", "C", 12),
                                                  field("AMOUNT", "N", 8, 2), field("ACTIVE", "L", 1),
                                                  field("NOTES", "M", 10)})})
                    .asLogical());
    auto use = [&](bool lShared) {
        return call("DBUSEAREA", {Value::logical(true), Value(), Value::string(tablePath()),
                                  Value::string("GRID"), Value::logical(lShared), Value::logical(false)})
            .asLogical();
    };
    // Opened exclusively for the appends and the index build.
    ASSERT_TRUE(use(false));
    for (int n = 1; n <= nRows; ++n) {
        ASSERT_TRUE(call("DBAPPEND").asLogical());
        call("FIELDPUT", {Value::integer(1), Value::string(code(n))});
        call("FIELDPUT", {Value::integer(2), Value::string("name " + std::to_string(n))});
        call("FIELDPUT", {Value::integer(3), Value::decimal(n * 1.5, 2)});
        // ACTIVE is true for odd rows; row 3's amount, for example, is 3 * 1.5 = 4.50.
        call("FIELDPUT", {Value::integer(4), Value::logical(n % 2 == 1)});
        call("FIELDPUT", {Value::integer(5), Value::memo("note " + std::to_string(n))});
    }
    call("ORDCREATE", {Value::string(""), Value::string("CODE"), Value::string("CODE")});
    call("DBCLOSEAREA");
    // Shared, as the program's tables are: an edit takes the row's lock.
    ASSERT_TRUE(use(true));
    // The reopened area is put in CODE order at its first row.
    call("ORDSETFOCUS", {Value::string("CODE")});
    call("DBGOTOP");
}

Value GridTest::makeArray(int nRows) {
    Value out = Value::newArray(0);
    for (int n = 1; n <= nRows; ++n)
        out.array().push(Value::arrayOf({Value::string(code(n)), Value::string("name " + std::to_string(n)),
                                         Value::decimal(n * 1.5, 2), Value::logical(n % 2 == 1),
                                         Value::memo("note " + std::to_string(n))}));
    return out;
}

std::shared_ptr<kx::ui::TKXBrowse> GridTest::makeGrid(bool lArray, int nWidth, int nHeight) {
    // Each call makes a new dialog, so a case can call makeGrid again after resetting.
    dialog = kit::TDialog::NewInMemory(0, 0, 220, 420, "Rejilla", nullptr, true, kit::WS_POPUP);
    grid = std::make_shared<kx::ui::TKXBrowse>();
    // The alias "ARRAY" marks an array grid, and cell checks for it.
    grid->New(8, 8, nWidth, nHeight, nullptr, {}, {}, dialog.get(), "", {}, {}, nullptr, nullptr, nullptr,
              nullptr, nullptr, std::nullopt, std::nullopt, "", false,
              lArray ? std::optional<std::string>("ARRAY") : "GRID");
    const char* fields[] = {"CODE", "NAME", "AMOUNT", "ACTIVE", "NOTES"};
    const char* headings[] = {"Codigo", "Nombre", "Importe", "Activo", "Notas"};
    int widths[] = {60, 110, 80, 60, 90};
    for (std::size_t i = 0; i < 5; ++i) {
        Value data = lArray ? ElementBlock(*grid, i + 1) : FieldBlock(fields[i]);
        auto column = kit::TColumn::New(headings[i], data, "", nullptr, nullptr, i == 2 ? 1 : 0, widths[i]);
        // The editable columns are Nombre, Importe and Notas; only Codigo has an order, which a
        // header double click uses.
        column->lEdit = i == 1 || i == 2 || i == 4;
        column->cOrder = i == 0 ? "CODE" : "";
        grid->AddColumn(column);
    }
    grid->lCellBrw = true;
    // An array already in rows is reused; otherwise five rows are made and kept in rows, so the
    // test reads the very array the grid edits.
    if (lArray) grid->SetArray(rows.isArray() ? rows : (rows = makeArray(5)));
    grid->Refresh();
    return grid;
}

Value GridTest::cell(const std::string& cField) {
    // For an array grid, a known field name maps to element i + 1 of the current row; any other
    // name falls through to the table read.
    if (grid && grid->cAlias == "ARRAY") {
        const char* fields[] = {"CODE", "NAME", "AMOUNT", "ACTIVE", "NOTES"};
        for (std::size_t i = 0; i < 5; ++i)
            if (cField == fields[i])
                return grid->aArray.array().at(static_cast<std::size_t>(grid->nAt)).array().at(i + 1);
    }
    // Reads inside GRID, whatever area is current.
    return kx::db::evaluateInArea(Value::string("GRID"),
                                  [&] { return kx::db::fieldGet(kx::db::fieldPos(cField)); });
}

std::shared_ptr<kx::kit::Image> GridTest::snapshot() {
    // The dialog is activated non-modally only the first time, so later snapshots reuse the dialog
    // that was already created.
    if (!dialog->lCreated) dialog->Activate({.lModal = false});
    return headless->Snapshot(*dialog);
}

void GridTest::closeTables() {
    kx::db::workspace().closeAll();
}

}  // namespace kxtest
