// Every tag the engine writes, as the independent Perl reader lists it: the same keys in the same order.

#include <gtest/gtest.h>

#include "platform/db/engine.h"
#include "platform/rt/dates.h"
#include "platform/rt/error.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/support/temp_data_root.h"

namespace kx::db {
namespace {

using rt::Value;
using rt::operator""_cp;

// Holds the createTag arguments for one tag, plus dumpType, which tells the Perl reader whether to
// decode keys as "char" or "num".
struct ReaderCase {
    const char* tag;
    const char* key;
    const char* condition;
    bool unique;
    bool descending;
    const char* dumpType;
};

TEST(ForeignReader, PerlIndexDumpListsEveryTagAsTheEngineWalksIt) {
    rt::resetSets();
    kxtest::TempDataRoot root;
    // Any raised runtime error fails the test but lets it continue.
    rt::ScopedErrorBlock block{[](rt::Error& error) -> Value {
        ADD_FAILURE() << "raised " << error.genCode << ": " << error.description;
        return Value::logical(false);
    }};
    auto field = [](const char* name, const char* type, int length, int decimals) {
        return Value::arrayOf(
            {Value::string(name), Value::string(type), Value::integer(length), Value::integer(decimals)});
    };
    std::string path = (root / "Clients.dbf").string();
    ASSERT_TRUE(createTable(path, Value::arrayOf({field("NAME", "C", 12, 0), field("BALANCE", "N", 10, 2),
                                                  field("SINCE", "D", 8, 0)})));
    ASSERT_TRUE(useArea(true, path, "", false, false));
    // The list mixes accented code-page names with plain ones and one empty name, so keys exercise
    // the collation. The empty name gives keys made of digits only.
    const std::vector<std::string> names = {"Ávila"_cp, "avena", "Ñandú"_cp, "nube",
                                            "Óscar"_cp, "oso",   "",         "zapato"};
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(appendBlank());
        // The 8 names and the 97 suffixes repeat together every 776 rows, so i = 0 and i = 776
        // both give "Ávila0". This gives the UNIQ tag duplicates to drop.
        fieldPut(1, Value::string(names[i % names.size()] + std::to_string(i % 97)));
        // Balances range over -100.00 to 100.00. For example, i = 1 gives (7919 - 10000) / 100 =
        // -20.81. This lets the SINCE condition BALANCE > 0 leave some records out.
        fieldPut(2, Value::decimal((i * 7919 % 20001 - 10000) / 100.0, 2));
        fieldPut(3, Value::date(rt::dayNumber(2010, 1, 1) + i * 13 % 700));
        // Every eleventh record is deleted, so the LIVE tag's .NOT. DELETED() condition has
        // records to skip.
        if (i % 11 == 0) workspace().currentArea()->deleteRecord();
    }
    const std::vector<ReaderCase> cases = {
        {"NAME", "UPPER(NAME)", "", false, false, "char"},
        {"LIVE", "NAME", ".NOT. DELETED()", false, false, "char"},
        {"UNIQ", "UPPER(NAME)", "", true, false, "char"},
        {"BALANCE", "BALANCE", "", false, false, "num"},
        {"SINCE", "SINCE", "BALANCE > 0", false, true, "num"},
    };
    for (const ReaderCase& c : cases)
        ASSERT_TRUE(createTag(c.tag, c.key, c.condition, c.unique, c.descending));
    WorkArea& area = *workspace().currentArea();
    // The exclusive open keeps changed index pages in memory until a flush; the reader runs beside it.
    area.flush();
    for (const ReaderCase& c : cases) {
        // The engine's walk, in stored (ascending) order, with the keys as the reader prints them.
        area.setOrder(area.orderNamed(c.tag));
        kxtest::cdx::DumpedKeys walked;
        for (area.goTop(); !area.eof(); area.skip()) {
            std::string key;
            // For char tags, the expected key is rebuilt from NAME: upper-cased unless the key is
            // plain NAME, with trailing blanks cut to match the reader's output. Numeric tags keep
            // an empty key and are compared by record number only.
            if (std::string(c.dumpType) == "char") {
                key = std::get<std::string_view>(area.get(0));
                if (std::string(c.key) != "NAME") key = rt::upper(key);
                key.erase(key.find_last_not_of(' ') + 1);
            }
            walked.emplace_back(key, area.recno());
        }
        // The walk of a descending tag runs opposite to the stored order the reader lists, so it
        // is reversed to line up.
        if (c.descending) std::reverse(walked.begin(), walked.end());
        auto dumped = kxtest::cdx::indexDump(root / "Clients.cdx", c.tag, c.dumpType);
        // The check sits inside the loop, but the reader is either installed or not, so it can
        // only skip on the first case.
        if (!dumped) GTEST_SKIP() << "index_dump is not installed";
        ASSERT_EQ(dumped->size(), walked.size()) << c.tag;
        for (std::size_t i = 0; i < walked.size(); ++i) {
            // Record numbers are compared for every tag; keys are compared only for char tags,
            // whose printed form the walk can rebuild.
            ASSERT_EQ((*dumped)[i].second, walked[i].second) << c.tag << " entry " << i;
            if (std::string(c.dumpType) == "char") {
                ASSERT_EQ((*dumped)[i].first, walked[i].first) << c.tag;
            }
        }
    }
    workspace().closeAll();
}

}  // namespace
}  // namespace kx::db
