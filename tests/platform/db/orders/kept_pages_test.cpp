// An exclusive open keeps changed index pages in memory: a flush and a close must leave a file that an
// independent reader lists as the engine walks it, and that equals a fresh rebuild.

#include <gtest/gtest.h>

#include <map>

#include "platform/db/cdx/compound_index.h"
#include "platform/db/engine.h"
#include "platform/db/tag_keys.h"
#include "platform/rt/error.h"
#include "platform/rt/set.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/support/temp_data_root.h"

namespace kx::db {
namespace {

using rt::Value;

// Pairs a tag name with the key type that indexDump decodes it as.
struct DumpedTag {
    const char* name;
    const char* type;
};
constexpr DumpedTag kTags[] = {{"NAME", "char"}, {"QTY", "num"}};

class KeptPages : public ::testing::Test {
  protected:
    // root and path are members, so they are set before SetUp runs. The table starts empty, with
    // two tags.
    void SetUp() override {
        rt::resetSets();
        auto field = [](const char* name, const char* type, int length) {
            return Value::arrayOf(
                {Value::string(name), Value::string(type), Value::integer(length), Value::integer(0)});
        };
        ASSERT_TRUE(createTable(path, Value::arrayOf({field("NAME", "C", 12), field("QTY", "N", 6)})));
        ASSERT_TRUE(useArea(true, path, "", false, false));
        ASSERT_TRUE(createTag("NAME", "UPPER(NAME)"));
        // With the condition QTY > 0, a rewrite that changes a quantity's sign moves the record
        // into or out of this tag.
        ASSERT_TRUE(createTag("QTY", "QTY", "QTY > 0"));
    }
    void TearDown() override {
        workspace().closeAll();
        rt::resetSets();
    }

    // Appends rows and rewrites and deletes some earlier ones, enough to split and merge many pages.
    void change(int appends, int seed) {
        WorkArea& area = *workspace().currentArea();
        for (int i = 0; i < appends; ++i) {
            ASSERT_TRUE(area.appendBlank());
            // Names repeat modulo 1009. For example, seed 1 with i = 0 gives "row1".
            area.put(0, "row" + std::to_string((i * 7919 + seed) % 1009));
            // Quantities run from -50 to 149, so appends fall on both sides of QTY > 0.
            area.put(1, double((i * 31 + seed) % 200 - 50));
            if (i % 5 == 0) {
                // Every fifth append goes back to an earlier record. 1 + x % recordCount stays
                // within 1..count: at i = 5 with seed 1 there are 6 records, 66 % 6 = 0, so record
                // 1.
                area.goTo(1 + std::uint32_t(i * 13 + seed) % area.recordCount());
                area.put(1, double(i % 70));
                // Only appends where i is a multiple of 15 reach this point, so one rewritten
                // record in three is deleted.
                if (i % 3 == 0) area.deleteRecord();
            }
        }
    }
    // A tag the reader cannot list is left out of the map, so an empty map means the reader is not
    // installed.
    std::map<std::string, kxtest::cdx::DumpedKeys> dumpEveryTag() {
        std::map<std::string, kxtest::cdx::DumpedKeys> dumps;
        for (const DumpedTag& tag : kTags) {
            auto dumped = kxtest::cdx::indexDump(root / "Moves.cdx", tag.name, tag.type);
            if (dumped) dumps[tag.name] = *dumped;
        }
        return dumps;
    }

    // root must stay declared before path, since path's initializer reads root.
    kxtest::TempDataRoot root;
    std::string path = (root / "Moves.dbf").string();
    rt::ScopedErrorBlock block{[](rt::Error& error) -> Value {
        ADD_FAILURE() << "raised " << error.genCode << ": " << error.description;
        return Value::logical(false);
    }};
};

TEST_F(KeptPages, FlushWritesWhatTheEngineWalks) {
    change(3000, 1);
    WorkArea& area = *workspace().currentArea();
    // Flushing writes the kept pages while the table stays open, and the dump then reads them
    // beside the open area.
    area.flush();
    auto dumps = dumpEveryTag();
    if (dumps.empty()) GTEST_SKIP() << "index_dump is not installed";
    for (const DumpedTag& tag : kTags) {
        area.setOrder(area.orderNamed(tag.name));
        std::vector<std::uint32_t> walked, listed;
        for (area.goTop(); !area.eof(); area.skip())
            walked.push_back(area.recno());
        for (const auto& entry : dumps[tag.name])
            listed.push_back(entry.second);
        EXPECT_EQ(listed, walked) << tag.name;
    }
}

TEST_F(KeptPages, CloseLeavesWhatAFreshRebuildWrites) {
    change(3000, 2);
    // Closing and reopening makes the second round of changes start from pages read back from the
    // file, not from pages kept in memory.
    workspace().closeAll();
    ASSERT_TRUE(useArea(true, path, "", false, false));
    change(1500, 3);
    std::uint32_t count = workspace().currentArea()->recordCount();
    workspace().closeAll();
    // The closed file's structure is checked against the record count and the ESWIN collation
    // before its keys are dumped.
    cdx::CompoundIndex::open(cdx::openPath(root / "Moves.cdx", false)).validate(count, &eswinCollation());
    auto closed = dumpEveryTag();
    if (closed.empty()) GTEST_SKIP() << "index_dump is not installed";
    ASSERT_TRUE(useArea(true, path, "", false, false));
    // reindex rebuilds both tags from the table. The map comparison then demands the same keys and
    // record numbers as the file the changes left.
    ASSERT_TRUE(reindex());
    workspace().closeAll();
    EXPECT_EQ(closed, dumpEveryTag());
}

}  // namespace
}  // namespace kx::db
