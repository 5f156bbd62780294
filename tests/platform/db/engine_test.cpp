/*
 * Exercises the engine's run-time entry points over real tables in a temporary folder. It covers
 * failed opens and refused field writes reaching the error block, values passing between fields
 * and run-time Values, a refused append lock, SET options, commands aimed at a given area, and
 * functions called by name. Each test's raised errors collect in the fixture's list through a
 * scoped error block, whose answer a test may change. SetUp and TearDown reset the SET options,
 * and TearDown also closes every area, so no state carries over between tests.
 */
#include "platform/db/engine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/engine_functions.h"
#include "platform/db/lock_layout.h"
#include "platform/rt/array.h"
#include "platform/rt/error.h"
#include "platform/rt/registry.h"
#include "platform/rt/set.h"
#include "tests/support/temp_data_root.h"

namespace kx::db {
namespace {

using rt::Value;

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { rt::resetSets(); }
    void TearDown() override {
        workspace().closeAll();
        rt::resetSets();
    }

    Value structureOf(std::initializer_list<Value> rows) { return Value::arrayOf(rows); }
    // Builds one structure entry of name, type, length and decimals, the array shape createTable
    // takes.
    Value row(const char* name, const char* type, int length, int decimals) {
        return Value::arrayOf(
            {Value::string(name), Value::string(type), Value::integer(length), Value::integer(decimals)});
    }
    std::string makeTable(const std::string& name) {
        std::string path = (root / name).string();
        EXPECT_TRUE(createTable(path, structureOf({row("NAME", "C", 6, 0), row("PRICE", "N", 8, 2),
                                                   row("QTY", "N", 4, 0), row("DAY", "D", 8, 0)})));
        return path;
    }

    kxtest::TempDataRoot root;
    std::vector<rt::Error> raised;
    Value answer = Value::logical(false);
    // Records every error and answers the current value of answer, false unless a test changes it.
    // That answer becomes the failing call's result, as the first test shows.
    rt::ScopedErrorBlock block{[this](rt::Error& error) {
        raised.push_back(error);
        return answer;
    }};
};

TEST_F(EngineTest, FailedOpenRaisesAndTheBlocksAnswerIsTheResult) {
    setNetErr(true);
    EXPECT_FALSE(useArea(true, (root / "missing").string(), "", true, false));
    EXPECT_FALSE(netErr());  // the handler, not the engine, sets it
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].genCode, 21);
    EXPECT_EQ(raised[0].osCode, 2);
    EXPECT_EQ(raised[0].subSystem, "DBFCDX");
    EXPECT_NE(raised[0].description.find("missing.dbf"), std::string::npos);
    EXPECT_TRUE(raised[0].canDefault);
    EXPECT_EQ(lastError(), 5004);

    std::string path = makeTable("Stock.dbf");
    EXPECT_EQ(lastError(), 0);  // reset by the next operation
    answer = Value::logical(true);
    // With answer set to true, the failing open returns true. The missing folder gives a different
    // osCode and lastError than the missing file above.
    EXPECT_TRUE(useArea(true, (root / "nofolder" / "x").string(), "", true, false));
    EXPECT_EQ(raised.back().osCode, 3);
    EXPECT_EQ(lastError(), 6021);
}

TEST_F(EngineTest, FieldsReadAndWriteAsRunTimeValues) {
    std::string path = makeTable("Stock.dbf");
    ASSERT_TRUE(useArea(true, path, "", false, false));
    ASSERT_TRUE(appendBlank());
    // "name " in lower case with a trailing blank still finds field 1.
    EXPECT_TRUE(fieldPut(fieldPos("name "), Value::string("Widget")));
    // 12.345 with 3 decimals, written into N(8,2), reads back as 12.35 with 2 decimals: the
    // field's own decimals decide.
    EXPECT_TRUE(fieldPut(2, Value::decimal(12.345, 3)));
    EXPECT_TRUE(fieldPut(3, Value::integer(42)));
    EXPECT_TRUE(fieldPut(4, Value::date(rt::dayNumber(2011, 6, 15))));
    EXPECT_EQ(fieldGet(1).string(), "Widget");
    EXPECT_DOUBLE_EQ(fieldGet(2).asDouble(), 12.35);
    EXPECT_EQ(fieldGet(2).decimals(), 2);
    EXPECT_EQ(fieldGet(3).asInteger(), 42);
    EXPECT_EQ(fieldGet(4).dayNumber(), rt::dayNumber(2011, 6, 15));

    EXPECT_FALSE(fieldPut(3, Value::integer(123456)));  // does not fit N(4)
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].genCode, 34);
    // The refused write leaves the earlier 42 in place.
    EXPECT_EQ(fieldGet(3).asInteger(), 42);
    // A number written into the character field is refused with a different genCode.
    EXPECT_FALSE(fieldPut(1, Value::integer(1)));
    EXPECT_EQ(raised.back().genCode, 33);

    Value fields = structure();
    ASSERT_EQ(fields.array().size(), 4u);
    // at counts from 1 here: PRICE is the second field, and its row holds the name at 1, the
    // length at 3 and the decimals at 4.
    EXPECT_EQ(fields.array().at(2).array().at(1).string(), "PRICE");
    EXPECT_EQ(fields.array().at(2).array().at(3).asInteger(), 8);
    EXPECT_EQ(fields.array().at(2).array().at(4).asInteger(), 2);
}

TEST_F(EngineTest, RefusedAppendLockRaisesAppendLockError) {
    std::string path = makeTable("Stock.dbf");
    ASSERT_TRUE(useArea(true, path, "", true, false));
    // A second handle on the same file takes the header's lock range exclusively, as another
    // process would. appendBlank then cannot get its lock and raises, and the same append succeeds
    // once the range is unlocked.
    auto other = os::File::open(path, os::Access::ReadWrite, os::Share::Shared);
    ASSERT_TRUE(other);
    LockRange header = LockLayout(workspace().currentArea()->table().file().layout()).header();
    ASSERT_EQ(other->lock(header.offset, header.length, os::LockKind::Exclusive), os::WinError::None);
    EXPECT_FALSE(appendBlank());
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].genCode, 40);
    EXPECT_EQ(raised[0].osCode, 0);
    other->unlock(header.offset, header.length);
    EXPECT_TRUE(appendBlank());
}

TEST_F(EngineTest, FollowsTheRunTimesSetOptions) {
    std::string path = makeTable("Stock.dbf");
    // With the default folder set, "STOCK" opens with no path or extension, and the alias is the
    // name in upper case.
    rt::set(rt::SetOption::Default, Value::string(root.path().string()));
    ASSERT_TRUE(useArea(true, "STOCK", "", false, false));
    EXPECT_EQ(workspace().currentArea()->alias(), "STOCK");
    ASSERT_TRUE(appendBlank());
    ASSERT_TRUE(appendBlank());
    workspace().currentArea()->goTo(1);
    workspace().currentArea()->deleteRecord();
    // With SET DELETED on, goTop passes over the deleted record 1 and lands on record 2.
    rt::set(rt::SetOption::Deleted, Value::logical(true));
    workspace().currentArea()->goTop();
    EXPECT_EQ(workspace().currentArea()->recno(), 2u);

    std::string other = makeTable("Other.dbf");
    ASSERT_TRUE(useArea(true, other, "OTHER", false, false));
    // evaluateInArea runs the block in the named area and leaves area 1 current afterwards. An
    // unknown alias raises instead.
    workspace().select(1);
    Value seen = evaluateInArea(Value::string("other"),
                                [] { return Value::string(workspace().currentArea()->alias()); });
    EXPECT_EQ(seen.string(), "OTHER");
    EXPECT_EQ(workspace().currentNumber(), 1);
    evaluateInArea(Value::string("nobody"), [] { return Value(); });
    EXPECT_EQ(raised.back().genCode, 15);
}

TEST_F(EngineTest, GuardedCommandsActOnTheAreaTheyAreGivenAndLeaveTheCurrentOneAlone) {
    std::string path = (root / "Notes.dbf").string();
    ASSERT_TRUE(createTable(path, structureOf({row("CODE", "C", 4, 0), row("TEXT", "M", 10, 0)})));
    ASSERT_TRUE(useArea(true, path, "NOTES", true, false));
    WorkArea& notes = *workspace().currentArea();
    ASSERT_TRUE(useArea(true, makeTable("Stock.dbf"), "", false, false));
    const int current = workspace().currentNumber();

    ASSERT_TRUE(appendBlank(notes));  // locks the new row in shared use
    EXPECT_TRUE(fieldPut(notes, fieldPos(notes, "code "), Value::string("B")));
    EXPECT_TRUE(fieldPut(notes, 2, Value::string("first text")));
    ASSERT_TRUE(notes.lockFile());  // a new tag needs the file lock in shared use
    ASSERT_TRUE(createTag(notes, "CODE", "CODE"));
    // The seek uses the CODE tag just created on notes, while the current area stays untouched, as
    // the next checks confirm.
    EXPECT_TRUE(seek(notes, Value::string("B")));
    EXPECT_FALSE(seek(notes, Value::string("A")));
    ASSERT_TRUE(goTop(notes));
    EXPECT_EQ(fieldGet(notes, 2).string(), "first text");
    EXPECT_EQ(workspace().currentNumber(), current);
    EXPECT_EQ(workspace().currentArea()->recordCount(), 0u);

    // Without the row's lock in shared use nothing is written, the memo text included.
    notes.unlockAll();
    // The memo file's size is taken so the refused write below can be shown to have added no
    // block.
    const auto memoSize = std::filesystem::file_size(root / "Notes.fpt");
    EXPECT_FALSE(fieldPut(notes, 2, Value::string("a longer text that needs a block of its own")));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].genCode, 38);
    EXPECT_EQ(std::filesystem::file_size(root / "Notes.fpt"), memoSize);
    EXPECT_EQ(fieldGet(notes, 2).string(), "first text");
    // Once the row lock is taken, the same kind of memo write goes through.
    EXPECT_TRUE(lockRecord(notes));
    EXPECT_TRUE(fieldPut(notes, 2, Value::string("second")));
    EXPECT_EQ(fieldGet(notes, 2).string(), "second");
}

TEST_F(EngineTest, RegisteredFunctionsWorkOnTheCurrentArea) {
    // Makes the engine's functions callable by name. Before any table is open, EOF is true and
    // RECNO is 0.
    registerEngineFunctions();
    auto call = [](const char* name, std::initializer_list<Value> args) {
        return rt::callFunction(name, args);
    };
    EXPECT_TRUE(call("EOF", {}).asLogical());
    EXPECT_EQ(call("RECNO", {}).asInteger(), 0);
    std::string path = (root / "Calls.dbf").string();
    ASSERT_TRUE(call("DBCREATE", {Value::string(path), structureOf({row("NAME", "C", 4, 0)})}).asLogical());
    ASSERT_TRUE(call("DBUSEAREA", {Value::logical(true), Value(), Value::string(path), Value::string("calls"),
                                   Value::logical(true), Value::logical(false)})
                    .asLogical());
    EXPECT_EQ(call("ALIAS", {}).string(), "CALLS");
    EXPECT_EQ(call("SELECT", {Value::string("calls")}).asInteger(), 1);
    for (const char* name : {"ab", "cd"}) {
        ASSERT_TRUE(call("DBAPPEND", {}).asLogical());
        call("FIELDPUT", {Value::integer(1), Value::string(name)});
        call("DBUNLOCK", {});
    }
    EXPECT_EQ(call("RECCOUNT", {}).asInteger(), 2);
    call("DBGOTOP", {});
    // FIELDGET returns "ab  ", padded with blanks to the field's width of 4.
    EXPECT_EQ(call("FIELDGET", {call("FIELDPOS", {Value::string("name")})}).string(), "ab  ");
    // The row lock is taken before the delete, since a write to a row needs it in shared use.
    EXPECT_TRUE(call("RLOCK", {}).asLogical());
    call("DBDELETE", {});
    EXPECT_TRUE(call("DELETED", {}).asLogical());
    call("DBSKIP", {Value::integer(1)});
    EXPECT_EQ(call("RECNO", {}).asInteger(), 2);
    // DBSKIP with no argument moves one record, past record 2 to end of file.
    call("DBSKIP", {});
    EXPECT_TRUE(call("EOF", {}).asLogical());
    EXPECT_EQ(call("FIELDNAME", {Value::integer(1)}).string(), "NAME");
    call("DBCLOSEALL", {});
    EXPECT_FALSE(call("USED", {}).asLogical());
    // None of the calls above raised an error.
    EXPECT_TRUE(raised.empty());
}

}  // namespace
}  // namespace kx::db
