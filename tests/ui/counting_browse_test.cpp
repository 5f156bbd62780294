// The counting browse: the size of a key range counted only while it fits on the screen and lies among the
// first records, skips that stay inside the range, a type that does not match the index, and the position
// kept by counting.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/dialog.h"
#include "platform/rt/arguments.h"
#include "platform/rt/registry.h"
#include "platform/rt/set.h"
#include "tests/support/temp_data_root.h"
#include "ui/wbrowse_ex.h"

namespace kx::ui {
namespace {

using rt::Value;

// The records whose range key was read.
std::set<std::uint32_t> readRecords;

// Each test starts from reset run-time sets with the engine functions and COUNTED defined, and
// gets a popup dialog to hold the browse; the headless member lets a test queue keys that answer
// message boxes.
class CountingBrowse : public ::testing::Test {
  protected:
    CountingBrowse() {
        rt::resetSets();
        db::registerEngineFunctions();
        // The range key passes through a counter, so a test sees how many records were read.
        rt::define("COUNTED", [](rt::Arguments& a) {
            // The lambda captures nothing, so it writes to the file-level set; a set counts each
            // record once however often its key is evaluated, and a test must clear it just before
            // the step it measures.
            readRecords.insert(db::workspace().currentArea()->recno());
            return a[0];
        });
        dialog = kit::TDialog::NewInMemory(0, 0, 400, 400, "Lista", nullptr, true, kit::WS_POPUP);
    }
    ~CountingBrowse() override {
        // The browse is released before the dialog it lives in, and both before the work areas
        // close.
        browse.reset();
        dialog.reset();
        db::workspace().closeAll();
        rt::resetSets();
    }
    // A table KEYS with a key field K (of the given type) holding `keys` in that order, indexed on K.
    void makeTable(const std::vector<Value>& keys, const char* type = "C", int length = 4, int decimals = 0) {
        std::string path = (root / "keys.dbf").string();
        // Files left by an earlier case are removed, so each call builds the table and its index
        // from nothing.
        for (const char* extension : {".dbf", ".cdx"})
            std::filesystem::remove(root / ("keys" + std::string(extension)));
        ASSERT_TRUE(db::createTable(
            path, Value::arrayOf({Value::arrayOf({Value::string("K"), Value::string(type),
                                                  Value::integer(length), Value::integer(decimals)})})));
        ASSERT_TRUE(db::useArea(true, path, "KEYS", false, false));
        for (const Value& key : keys) {
            // Records are appended in the order of `keys`, so record n holds keys[n-1]; the tag is
            // built only once every key is written.
            db::appendBlank();
            db::fieldPut(1, key);
        }
        db::createTag("K", "K");
        // Leaves KEYS at its first record in index order.
        db::usedArea("GOTOP")->goTop();
    }
    void makeBrowse() {
        browse = std::make_shared<TWBrowseEx>();
        browse->New(0, 0, 300, 100, nullptr, {"Clave"}, {100}, dialog.get(), "", {}, {}, nullptr, nullptr,
                    nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false, "KEYS");
        // Ten rows on the screen.
        browse->Move(0, 0, 300, 2 + 11 * browse->nRowHeight());
        ASSERT_EQ(browse->nRowCount(), 10);
    }
    static std::vector<Value> codes(int from, int to) {
        std::vector<Value> out;
        for (int n = from; n <= to; ++n) {
            std::string digits = std::to_string(n);
            // Left-pads to four digits: 7 gives "0007", 20 gives "0020", 1000 stays "1000"; the
            // min keeps the pad count at zero for longer numbers.
            out.push_back(
                Value::string(std::string(4 - std::min<std::size_t>(4, digits.size()), '0') + digits));
        }
        return out;
    }
    static std::uint32_t recno() { return db::workspace().area("KEYS")->recno(); }

    kxtest::TempDataRoot root;
    kit::headless::ScopedHeadless headless{kit::headless::Script()};
    std::shared_ptr<kit::TDialog> dialog;
    std::shared_ptr<TWBrowseEx> browse;
};

// With ten rows on screen, three keys at records 5 to 7 are counted exactly, eleven keys give
// kHugeLen, and keys at records 998 to 1000 also give kHugeLen after at most two reads because
// they do not lie among the first records; a range past every key, and an empty table, count zero.
TEST_F(CountingBrowse, CountsARangeOnlyWhileItFitsAndLiesAmongTheFirstRecords) {
    struct Case {
        const char* cName;
        std::vector<Value> keys;
        Value from;
        Value to;
        std::int64_t nCount;
        std::size_t nMostReads;  // records whose key the count reads
    } cases[] = {
        {"three of twenty", codes(1, 20), Value::string("0005"), Value::string("0007"), 3, 8},
        {"eleven of twenty", codes(1, 20), Value::string("0005"), Value::string("0015"),
         kit::TWBrowse::kHugeLen, 14},
        {"ending at record 1000", codes(1, 1000), Value::string("0998"), Value::string("1000"),
         kit::TWBrowse::kHugeLen, 2},
        {"beyond every key", codes(1, 20), Value::string("0030"), Value::string("0040"), 0, 2},
        {"an empty table", {}, Value::string("0001"), Value::string("0009"), 0, 0},
        {"one key", codes(1, 20), Value::string("0020"), Value::string("0020"), 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cName);
        db::workspace().closeAll();
        makeTable(c.keys);
        makeBrowse();
        // Wrapping K in COUNTED makes every key the browse reads land in readRecords.
        browse->SetFilter("COUNTED(K)", c.from, c.to);
        // Cleared after SetFilter, so only the reads made by nCuenta are measured.
        readRecords.clear();
        std::uint32_t before = recno();
        EXPECT_EQ(browse->nCuenta(), c.nCount);
        EXPECT_LE(readRecords.size(), c.nMostReads);
        EXPECT_EQ(recno(), before);  // counting keeps the position
        // nCuenta also leaves its result in nLen.
        EXPECT_EQ(browse->nLen, c.nCount);
    }
}

// The count runs up to the last key the upper bound lets through: 1.5 takes the decimal key 1.5;
// "A" takes "A", "Az" and "Az~" but not "B"; "0005x" is longer than the field and still ends the
// range at "0005", giving three keys.
TEST_F(CountingBrowse, TheRangesLastRecordIsTheLastWhoseKeyPassesTheTest) {
    struct Case {
        const char* cName;
        std::vector<Value> keys;
        const char* type;
        int length;
        int decimals;
        Value from;
        Value to;
        std::int64_t nCount;
    } cases[] = {
        {"decimal keys",
         {Value::decimal(1.0, 1), Value::decimal(1.5, 1), Value::decimal(2.0, 1)},
         "N",
         5,
         1,
         Value::decimal(1.0, 1),
         Value::decimal(1.5, 1),
         2},
        {"keys past z",
         {Value::string("A"), Value::string("Az"), Value::string("Az~"), Value::string("B")},
         "C",
         4,
         0,
         Value::string("A"),
         Value::string("A"),
         3},
        {"an upper key between keys", codes(1, 9), "C", 4, 0, Value::string("0003"), Value::string("0005x"),
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cName);
        db::workspace().closeAll();
        makeTable(c.keys, c.type, c.length, c.decimals);
        makeBrowse();
        browse->SetFilter("K", c.from, c.to);
        EXPECT_EQ(browse->nCuenta(), c.nCount);
    }
}

TEST_F(CountingBrowse, SkipsStayInsideTheRange) {
    makeTable(codes(1, 20));
    makeBrowse();
    // SetFilter leaves the area on the range's first key, "0005".
    browse->SetFilter("K", Value::string("0005"), Value::string("0007"));
    EXPECT_EQ(db::fieldGet(1).string(), "0005");
    // From 0005 only two steps remain inside the range, so asking for five returns 2 and stops at
    // 0007; going back works the same way.
    EXPECT_EQ(browse->Skip(5), 2);
    EXPECT_EQ(db::fieldGet(1).string(), "0007");
    EXPECT_EQ(browse->Skip(-5), -2);
    EXPECT_EQ(db::fieldGet(1).string(), "0005");
    browse->GoBottom();
    EXPECT_EQ(db::fieldGet(1).string(), "0007");
}

TEST_F(CountingBrowse, ARangeOfAnotherTypeThanTheIndexAlertsAndHasNoRows) {
    makeTable(codes(1, 5));
    makeBrowse();
    // Enter is queued first so it closes the alert that SetFilter raises; that alert is the only
    // recording.
    headless->GetScript().Key(kit::VK_RETURN);
    // Integer bounds against an index on the character field K.
    browse->SetFilter("K", Value::integer(1), Value::integer(3));
    ASSERT_EQ(headless->Recordings().size(), 1u);
    const auto& texts = headless->Recordings()[0].aTexts;
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "TWBrowse SetFilter() types don't match with current Index Key type!"),
              texts.end());
    EXPECT_EQ(browse->nCuenta(), 0);
    EXPECT_FALSE(browse->HasRows());
}

TEST_F(CountingBrowse, WithoutARangeEveryRowIsShownAndPaintingCountsNothing) {
    makeTable(codes(1, 3));
    makeBrowse();
    // No bounds are given, so every record is in the browse.
    browse->SetFilter("COUNTED(K)");
    EXPECT_EQ(browse->nCuenta(), 3);
    // Cleared after counting, so only painting is measured; taking a snapshot of the shown dialog
    // must not evaluate COUNTED at all.
    readRecords.clear();
    EXPECT_TRUE(browse->HasRows());
    dialog->Activate({.lModal = false});
    headless->Snapshot(*dialog);
    EXPECT_TRUE(readRecords.empty());
    // From the first of three records only two skips are possible.
    EXPECT_EQ(browse->Skip(10), 2);
}

}  // namespace
}  // namespace kx::ui
