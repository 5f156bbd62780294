/*
 * Drives the tags of a production index and of named bags through the engine and its runtime
 * functions. The tests cover ordering under the ESWIN collation, exact, partial, soft and last
 * seeks, and tags kept right by every kind of write. They also cover rekeying when a key reads a
 * variable or a memo, and the counter reported for an index still as rebuilt. Further tests open
 * and drop the production index, apply scopes, add bags, meet a damaged index and raise errors for
 * bad keys. The fixture collects raised errors instead of failing at once, and its helpers list
 * record numbers in the controlling order in either direction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "platform/db/cdx/compound_index.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/db/tag_order.h"
#include "platform/rt/dates.h"
#include "platform/rt/error.h"
#include "platform/rt/registry.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"
#include "platform/rt/variables.h"
#include "tests/support/temp_data_root.h"

namespace kx::db {
namespace {

using rt::Value;
using rt::operator""_cp;

// Reads a whole file so two index files can be compared byte for byte.
std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class TagOrderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::resetSets();
        // Registering the engine functions lets rt::callFunction find ORDNAME, ORDSCOPE, DBSEEK
        // and the other functions used below.
        registerEngineFunctions();
    }
    void TearDown() override {
        // Errors are printed at teardown so an unexpected raise shows even in tests that check
        // only the last genCode.
        for (const rt::Error& error : raised)
            std::cerr << "raised " << error.genCode << ": " << error.description << "\n";
        workspace().closeAll();
        rt::resetSets();
    }

    Value row(const char* name, const char* type, int length, int decimals) {
        return Value::arrayOf(
            {Value::string(name), Value::string(type), Value::integer(length), Value::integer(decimals)});
    }
    // NAME C(10), PRICE N(8,2), DAY D with the given rows, open exclusively.
    std::string makeTable(const std::vector<std::tuple<std::string, double, int>>& rows,
                          const std::string& name = "Stock") {
        std::string path = (root / (name + ".dbf")).string();
        EXPECT_TRUE(createTable(
            path, Value::arrayOf({row("NAME", "C", 10, 0), row("PRICE", "N", 8, 2), row("DAY", "D", 8, 0)})));
        EXPECT_TRUE(useArea(true, path, "", false, false));
        for (const auto& [text, price, day] : rows) {
            EXPECT_TRUE(appendBlank());
            fieldPut(1, Value::string(text));
            fieldPut(2, Value::decimal(price, 2));
            // day is a day of January 2011.
            fieldPut(3, Value::date(rt::dayNumber(2011, 1, day)));
        }
        return path;
    }
    WorkArea& area() { return *workspace().currentArea(); }
    // The record numbers in the controlling order, top to bottom.
    std::vector<std::uint32_t> walk() {
        std::vector<std::uint32_t> seen;
        for (area().goTop(); !area().eof(); area().skip())
            seen.push_back(area().recno());
        return seen;
    }
    std::vector<std::uint32_t> walkBack() {
        std::vector<std::uint32_t> seen;
        // The loop stops at either end, so an empty order, or one whose goBottom lands at eof,
        // yields nothing.
        for (area().goBottom(); !area().bof() && !area().eof(); area().skip(-1))
            seen.push_back(area().recno());
        return seen;
    }

    kxtest::TempDataRoot root;
    std::vector<rt::Error> raised;
    // raised is declared before this block because the handler pushes into it through this.
    rt::ScopedErrorBlock block{[this](rt::Error& error) {
        raised.push_back(error);
        return Value::logical(false);
    }};
};

TEST_F(TagOrderTest, TagOrdersRecordsAndSeeksExactPartialAndSoft) {
    makeTable(
        {{"pera", 3.5, 10}, {"Ávila"_cp, 1.25, 30}, {"manzana", 2, 20}, {"Avena", 9, 25}, {"pera", 1, 5}});
    ASSERT_TRUE(createTag("NAME", "UPPER(NAME)"));
    // A newly created tag becomes the controlling order.
    EXPECT_EQ(area().orderNumber(), 1u);
    // ESWIN: Á right after A, so "AVENA" < "ÁVILA".
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{4, 2, 3, 1, 5}));
    EXPECT_EQ(walkBack(), (std::vector<std::uint32_t>{5, 1, 3, 2, 4}));

    EXPECT_TRUE(seek(Value::string("PERA")));
    EXPECT_EQ(area().recno(), 1u);
    EXPECT_TRUE(area().found());
    // The third argument asks for the last match, which is record 5 rather than record 1.
    EXPECT_TRUE(seek(Value::string("PERA"), std::nullopt, true));
    EXPECT_EQ(area().recno(), 5u);
    EXPECT_TRUE(seek(Value::string("MAN")));  // SET EXACT off: only the given bytes
    EXPECT_EQ(area().recno(), 3u);
    rt::set(rt::SetOption::Exact, Value::logical(true));
    // With SET EXACT on, "MAN" must match the whole key, so the seek fails and leaves the area at
    // eof.
    EXPECT_FALSE(seek(Value::string("MAN")));
    EXPECT_TRUE(area().eof());
    EXPECT_FALSE(seek(Value::string("MAN"), true));  // soft: stands on the next key
    EXPECT_EQ(area().recno(), 3u);
    EXPECT_FALSE(area().found());
    // Upper-casing "ávila" yields the stored key of record 2, so upper maps the accented letter in
    // this code page.
    EXPECT_TRUE(seek(Value::string(rt::upper("ávila"_cp))));
    EXPECT_EQ(area().recno(), 2u);

    ASSERT_TRUE(createTag("PRICE", "PRICE"));
    // Prices 3.5, 1.25, 2, 9 and 1 ascend as 1(5), 1.25(2), 2(3), 3.5(1), 9(4).
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{5, 2, 3, 1, 4}));
    EXPECT_TRUE(seek(Value::decimal(1.25, 2)));
    EXPECT_EQ(area().recno(), 2u);
    ASSERT_TRUE(createTag("DAY", "DAY", "", false, true));  // descending
    // Days 10, 30, 20, 25 and 5 descend as 30(2), 25(4), 20(3), 10(1), 5(5).
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{2, 4, 3, 1, 5}));
    EXPECT_TRUE(seek(Value::date(rt::dayNumber(2011, 1, 20))));
    EXPECT_EQ(area().recno(), 3u);
    // Day 22 is not stored, so the soft seek returns false and stands on a record.
    EXPECT_FALSE(seek(Value::date(rt::dayNumber(2011, 1, 22)), true));
    EXPECT_EQ(area().recno(), 3u);  // descending: the next key down
    EXPECT_TRUE(raised.empty());
}

TEST_F(TagOrderTest, EveryWriteKeepsTagsRightAndForIsReevaluated) {
    makeTable({{"b", 1, 1}, {"a", 2, 2}, {"c", 3, 3}});
    // LIVE drops deleted records. CHEAP is unique and keeps only prices below 3.
    ASSERT_TRUE(createTag("LIVE", "NAME", ".NOT. DELETED()"));
    ASSERT_TRUE(createTag("CHEAP", "NAME", "PRICE < 3", true));
    // The tag name is matched regardless of case.
    ASSERT_TRUE(setOrder(Value::string("live")));
    // The names b, a and c give the order 2, 1, 3.
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{2, 1, 3}));
    area().goTo(2);
    area().deleteRecord();
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{1, 3}));
    area().goTo(2);
    // After the recall, record 2 passes the condition again and is filed under its new name "d",
    // after "c".
    area().recall();
    fieldPut(1, Value::string("d"));
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{1, 3, 2}));
    appendBlank();
    fieldPut(1, Value::string("a"));
    fieldPut(2, Value::integer(1));
    // Record 4, named "a", goes first.
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{4, 1, 3, 2}));

    ASSERT_TRUE(setOrder(Value::string("CHEAP")));
    // Record 3's price of 3 fails PRICE < 3. The others order as a(4), b(1), d(2).
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{4, 1, 2}));
    area().goTo(1);
    fieldPut(1, Value::string("a"));  // unique: the lower record takes the key
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{1, 2}));
    area().goTo(1);
    fieldPut(1, Value::string("b"));  // and gives it back
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{4, 1, 2}));

    area().goTo(1);
    area().deleteRecord();
    // pack removes record 1 and renumbers d, c and a to records 1, 2 and 3. LIVE, as order 1, then
    // lists a(3), c(2), d(1).
    area().pack();
    ASSERT_TRUE(setOrder(Value::integer(1)));
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{3, 2, 1}));
    // zap empties the table and every tag with it.
    area().zap();
    EXPECT_TRUE(walk().empty());
    EXPECT_TRUE(raised.empty());
}

// A write leaves a tag alone when the fields its expressions read are unchanged; a key that reads anything
// else (a variable, a memo text changed behind the same pointer) is still filed anew from what it last was.
TEST_F(TagOrderTest, WritesRekeyWhenWhatTheKeyReadsMayHaveChanged) {
    // SUFFIX is public, so the SUFFIXED key reads a variable that the test reassigns between
    // writes.
    rt::declarePublic("SUFFIX", Value::string("5"));
    std::string path = (root / "notes.dbf").string();
    ASSERT_TRUE(createTable(
        path, Value::arrayOf({row("NAME", "C", 10, 0), row("PRICE", "N", 8, 2), row("NOTES", "M", 10, 0)})));
    ASSERT_TRUE(useArea(true, path, "", false, false));
    ASSERT_TRUE(appendBlank());
    fieldPut(1, Value::string("b"));
    ASSERT_TRUE(createTag("PLAIN", "UPPER(NAME)"));
    // This tag is built while SUFFIX is "5", so record 1 is filed as "b" padded to ten characters,
    // followed by 5.
    ASSERT_TRUE(createTag("SUFFIXED", "NAME + SUFFIX"));
    ASSERT_TRUE(createTag("NOTES", "PADR(NOTES, 4)"));
    rt::assignVariable("SUFFIX", Value::string("9"));
    ASSERT_TRUE(appendBlank());
    fieldPut(1, Value::string("b"));  // filed as "b9", after record 1's "b5"
    fieldPut(3, Value::string("aaaa"));
    rt::assignVariable("SUFFIX", Value::string("0"));
    // PRICE is read by no key, yet SUFFIXED is refiled because it reads a variable. Record 2
    // becomes "b…0" and moves ahead of record 1's "b…5".
    fieldPut(2, Value::integer(7));      // the key now gives "b0": record 2 moves ahead
    fieldPut(3, Value::string("zzzz"));  // rewritten in place: the same pointer
    ASSERT_TRUE(setOrder(Value::string("SUFFIXED")));
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{2, 1}));
    ASSERT_TRUE(setOrder(Value::string("NOTES")));
    // The NOTES key is refiled even though the memo pointer did not change, so "zzzz" finds record
    // 2.
    EXPECT_TRUE(seek(Value::string("zzzz")));
    EXPECT_EQ(area().recno(), 2u);
    ASSERT_TRUE(setOrder(Value::string("PLAIN")));
    area().goTo(1);
    // This PRICE write leaves PLAIN's field alone. The NAME write that follows makes the keys
    // B(2), C(1).
    fieldPut(2, Value::integer(3));
    fieldPut(1, Value::string("c"));
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{2, 1}));
    area().goTo(2);
    fieldPut(1, Value::string("d"));
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_TRUE(raised.empty());
    rt::releaseAllVariables();
}

// An index this open rebuilt, whose keys no write moved since, is what a REINDEX writes but for the change
// counter its marks moved, which the answer gives back; a moved key, or a key that reads a variable, gives
// none.
TEST_F(TagOrderTest, AnIndexIsAsRebuiltUntilAWriteMovesAKey) {
    rt::declarePublic("SUFFIX", Value::string("5"));
    std::string path = makeTable({{"b", 1, 1}, {"a", 2, 2}});
    ASSERT_TRUE(createTag("NAME", "UPPER(NAME)"));
    ASSERT_TRUE(createTag("DAY", "DTOS(DAY)+NAME"));
    // The function returns an empty optional while the index differs from a rebuild, and the
    // counter once it matches one.
    EXPECT_FALSE(productionIndexCounterAsRebuilt(area())) << "a tag made is a change";
    ASSERT_TRUE(reindex());
    const std::optional<std::uint32_t> counter = productionIndexCounterAsRebuilt(area());
    ASSERT_TRUE(counter);
    area().goTo(1);
    // No tag reads PRICE, so this write keeps the index as rebuilt and the counter unchanged.
    fieldPut(2, Value::integer(5));  // no key reads PRICE
    EXPECT_EQ(productionIndexCounterAsRebuilt(area()), counter);
    workspace().closeAll();
    std::vector<std::uint8_t> expected = bytesOf(root / "Stock.cdx");
    // The counter is stored big-endian at bytes 8 to 11. For example, 0x00000102 gives 00 00 01
    // 02, with the most significant byte at offset 8.
    for (int i = 0; i < 4; ++i)
        expected[8 + i] = std::uint8_t(*counter >> (24 - 8 * i));
    ASSERT_TRUE(useArea(true, path, "", false, false));
    // A second reindex from the same rows must equal the earlier file with that counter put back.
    ASSERT_TRUE(reindex());
    workspace().closeAll();
    EXPECT_EQ(bytesOf(root / "Stock.cdx"), expected);

    ASSERT_TRUE(useArea(true, path, "", false, false));
    ASSERT_TRUE(reindex());
    fieldPut(1, Value::string("z"));
    EXPECT_FALSE(productionIndexCounterAsRebuilt(area())) << "a key moved";
    ASSERT_TRUE(createTag("SUFFIXED", "NAME + SUFFIX"));
    ASSERT_TRUE(reindex());
    // Even straight after a reindex, a tag that reads a variable means no counter is given.
    EXPECT_FALSE(productionIndexCounterAsRebuilt(area())) << "a key that reads a variable";
    EXPECT_TRUE(raised.empty());
    rt::releaseAllVariables();
}

TEST_F(TagOrderTest, ProductionIndexOpensWithItsTableAndTheHeaderFlagFollows) {
    std::string path = makeTable({{"x", 1, 1}, {"y", 2, 2}});
    ASSERT_TRUE(createTag("NAME", "NAME"));
    // Negating the price makes the keys -1 and -2, so record 2 comes first.
    ASSERT_TRUE(createTag("PRICE", "-PRICE"));
    EXPECT_TRUE(area().table().file().layout().tableFlags & kFlagProductionIndex);
    workspace().closeAll();
    // The fourth argument opens the table shared. The production index opens with it, but no order
    // is controlling.
    ASSERT_TRUE(useArea(true, path, "", true, false));
    EXPECT_EQ(area().orderCount(), 2u);
    EXPECT_EQ(area().orderNumber(), 0u);
    auto call = [](const char* name, std::initializer_list<Value> args) {
        return rt::callFunction(name, args);
    };
    EXPECT_EQ(call("ORDNAME", {Value::integer(2)}).string(), "PRICE");
    EXPECT_EQ(call("ORDKEY", {Value::string("price")}).string(), "-PRICE");
    // The bag name is the table's base name in upper case.
    EXPECT_EQ(call("ORDBAGNAME", {Value::integer(1)}).string(), "STOCK");
    EXPECT_EQ(call("ORDCOUNT", {}).asInteger(), 2);
    call("DBSETORDER", {Value::integer(2)});
    EXPECT_EQ(call("INDEXORD", {}).asInteger(), 2);
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{2, 1}));
    // Key -1 belongs to price 1, which is record 1.
    EXPECT_TRUE(call("DBSEEK", {Value::integer(-1)}).asLogical());
    EXPECT_EQ(area().recno(), 1u);
    // ORDSETFOCUS returns the name of the order it replaces.
    EXPECT_EQ(call("ORDSETFOCUS", {Value::string("NAME")}).string(), "PRICE");
    // INDEXKEY(0) refers to the controlling order, which is now NAME.
    EXPECT_EQ(call("INDEXKEY", {Value::integer(0)}).string(), "NAME");

    // Changing tags needs exclusive use.
    EXPECT_FALSE(deleteTag("NAME"));
    // In shared use, deleteTag is refused and the refusal is raised, not thrown.
    EXPECT_EQ(raised.back().genCode, 38);
    workspace().closeAll();
    ASSERT_TRUE(useArea(true, path, "", false, false));
    ASSERT_TRUE(deleteTag("name"));
    ASSERT_TRUE(deleteTag("PRICE"));
    // Dropping the last tag deletes the file and clears the header flag.
    EXPECT_FALSE(std::filesystem::exists(root / "Stock.cdx"));
    EXPECT_FALSE(area().table().file().layout().tableFlags & kFlagProductionIndex);
}

TEST_F(TagOrderTest, ScopesLimitMovesAndSeeksInBothDirections) {
    makeTable({{"ab", 1, 1}, {"ba", 2, 2}, {"bb", 3, 3}, {"bc", 4, 4}, {"ca", 5, 5}});
    auto call = [](const char* name, std::initializer_list<Value> args) {
        return rt::callFunction(name, args);
    };
    ASSERT_TRUE(createTag("NAME", "NAME"));
    // Scope 0 bounds the top and scope 1 the bottom. With "b" to "bb", only ba(2) and bb(3)
    // remain; ab falls below and bc above.
    call("ORDSCOPE", {Value::integer(0), Value::string("b")});
    call("ORDSCOPE", {Value::integer(1), Value::string("bb")});
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{2, 3}));
    EXPECT_EQ(walkBack(), (std::vector<std::uint32_t>{3, 2}));
    // A key outside the scope is not found even though a record holds it.
    EXPECT_FALSE(seek(Value::string("ca")));
    EXPECT_TRUE(area().eof());
    EXPECT_TRUE(seek(Value::string("bb")));
    // An empty Value clears the bottom scope and returns the old value. The walk then runs from
    // "b" to the end.
    EXPECT_EQ(call("ORDSCOPE", {Value::integer(1), Value()}).string(), "bb");
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{2, 3, 4, 5}));

    ASSERT_TRUE(createTag("DOWN", "NAME", "", false, true));
    call("ORDSCOPE", {Value::integer(0), Value::string("bc")});
    // In a descending order the top scope is the larger key, so "bc" to "ba" gives bc(4), bb(3),
    // ba(2).
    call("ORDSCOPE", {Value::integer(1), Value::string("ba")});
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{4, 3, 2}));
    EXPECT_EQ(walkBack(), (std::vector<std::uint32_t>{2, 3, 4}));
    EXPECT_TRUE(raised.empty());
}

TEST_F(TagOrderTest, NamedBagsAddTheirTagsAfterTheProductionIndex) {
    std::string path = makeTable({{"b", 2, 1}, {"a", 1, 2}});
    ASSERT_TRUE(createTag("NAME", "NAME"));
    // The sixth argument puts PRICE in Extra.cdx. DAY, created after it, still goes to the
    // production index, and production tags number first, so ORDNAME(2) is DAY.
    ASSERT_TRUE(createTag("PRICE", "PRICE", "", false, false, "Extra"));
    ASSERT_TRUE(createTag("DAY", "DAY"));
    auto call = [](const char* name, std::initializer_list<Value> args) {
        return rt::callFunction(name, args);
    };
    EXPECT_EQ(call("ORDNAME", {Value::integer(2)}).string(), "DAY");
    EXPECT_EQ(call("ORDBAGNAME", {Value::string("PRICE")}).string(), "EXTRA");
    EXPECT_EQ(call("ORDCOUNT", {Value::string("Extra.cdx")}).asInteger(), 1);
    workspace().closeAll();

    // A shared open brings only the production index's two tags. The Extra bag has to be added
    // explicitly.
    ASSERT_TRUE(useArea(true, path, "", true, false));
    EXPECT_EQ(area().orderCount(), 2u);
    call("ORDLISTADD", {Value::string("extra")});
    EXPECT_EQ(area().orderCount(), 3u);
    ASSERT_TRUE(setOrder(Value::string("price")));
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{2, 1}));
    // Shared use: the other tags still follow writes.
    ASSERT_TRUE(area().lockRecord(2));
    area().goTo(2);
    fieldPut(2, Value::integer(9));
    // Price 9 moves record 2 after record 1's price of 2.
    EXPECT_EQ(walk(), (std::vector<std::uint32_t>{1, 2}));
    // Clearing drops the added bag's tag, keeps the production tags and leaves no controlling
    // order.
    call("ORDLISTCLEAR", {});
    EXPECT_EQ(area().orderCount(), 2u);
    EXPECT_EQ(area().orderNumber(), 0u);
    call("ORDLISTADD", {Value::string("missing")});
    // Opening a bag that does not exist is raised with the operating system's code carried in
    // osCode.
    EXPECT_EQ(raised.back().genCode, 21);
    EXPECT_EQ(raised.back().osCode, 2);
}

TEST_F(TagOrderTest, ADamagedProductionIndexIsLeftAloneAndTheTableOpens) {
    std::string path = makeTable({{"x", 1, 1}});
    workspace().closeAll();
    // The index is written under an upper-case name, and the open still finds it and reports it in
    // indexDamage.
    std::filesystem::path cdx = root / "STOCK.CDX";
    { std::ofstream(cdx) << "not an index"; }
    ASSERT_TRUE(useArea(true, path, "", false, false));
    EXPECT_EQ(area().orderCount(), 0u);
    EXPECT_NE(area().indexDamage().find("STOCK.CDX"), std::string::npos);
    // A write with no orders must not touch the damaged file. The check below expects the same 12
    // bytes as before.
    fieldPut(1, Value::string("y"));
    workspace().closeAll();
    EXPECT_EQ(std::filesystem::file_size(cdx), 12u);
    EXPECT_TRUE(raised.empty());
}

TEST_F(TagOrderTest, BadKeysRaiseClearErrors) {
    makeTable({{"x", 1, 1}});
    // The key is missing its closing parenthesis.
    EXPECT_FALSE(createTag("BAD", "UPPER(NAME"));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].genCode, 7);
    EXPECT_NE(raised[0].description.find("does not compile"), std::string::npos);
    // Thirty copies of a ten-character field give 300-character keys, which createTag refuses with
    // its own genCode.
    EXPECT_FALSE(createTag("LONG", "REPLICATE(NAME, 30)"));
    EXPECT_EQ(raised.back().genCode, 34);
    // With no controlling order, both the seek and the selection of an unknown tag raise genCode
    // 36.
    EXPECT_FALSE(seek(Value::string("x")));  // natural order
    EXPECT_EQ(raised.back().genCode, 36);
    EXPECT_FALSE(setOrder(Value::string("NONE")));
    EXPECT_EQ(raised.back().genCode, 36);
    EXPECT_EQ(area().orderCount(), 0u);
}

}  // namespace
}  // namespace kx::db
