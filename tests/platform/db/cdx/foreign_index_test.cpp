/*
 * Opens a compound index from a shared fixture file made outside this code and checks its tag
 * list, expressions and key settings, compares every tag's full contents with an external dump
 * tool, and seeks in one tag. The fixture's path is set in SetUp, and every test is skipped when
 * the fixture is absent; the comparison test is also skipped when the tool is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/cdx/compound_index.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/platform/db/db_test_support.h"

namespace cdx = kx::db::cdx;

namespace {

// Strips trailing blanks so the list compares equal to the dump tool's output; an all-blank key
// becomes empty, since find_last_not_of gives npos and npos plus one is zero.
kxtest::cdx::DumpedKeys trimmedEntries(const cdx::Tag& tag) {
    kxtest::cdx::DumpedKeys keys;
    for (const cdx::Entry& e : tag.entries()) {
        std::string key = e.key;
        key.erase(key.find_last_not_of(' ') + 1);
        keys.emplace_back(key, e.record);
    }
    return keys;
}

class ForeignIndex : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto fixture = kxtest::foreignFixture("rooms.cdx");
        if (!fixture) GTEST_SKIP() << "no shared fixture rooms.cdx";
        path_ = *fixture;
    }
    std::filesystem::path path_;
};

TEST_F(ForeignIndex, ListsTagsInCreationOrderWithTheirTexts) {
    auto index = cdx::CompoundIndex::open(cdx::openPath(path_, false));
    const auto tags = index.tags();
    ASSERT_EQ(tags.size(), 5u);
    std::vector<std::string> names;
    for (const auto& t : tags)
        names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ROOMNAME", "FACILITY", "AUDIO", "MAIN", "FILM"}));
    EXPECT_EQ(tags[0].keyExpression, "roomname");
    EXPECT_EQ(tags[0].forExpression, "");
    EXPECT_EQ(tags[2].forExpression, "TRIM(UPPER(facility))==\"AUDIO\"");
    for (const auto& t : tags) {
        EXPECT_EQ(t.keyLength, 10) << t.name;
        EXPECT_EQ(t.keyType, cdx::KeyType::Character) << t.name;
        EXPECT_FALSE(t.unique || t.descending) << t.name;
    }
    index.validate(42);
}

TEST_F(ForeignIndex, EveryTagMatchesThePerlReader) {
    auto index = cdx::CompoundIndex::open(cdx::openPath(path_, false));
    for (const auto& info : index.tags()) {
        const auto dumped = kxtest::cdx::indexDump(path_, info.name, "char");
        // GTEST_SKIP returns from the test body, so a missing tool ends the test at the first tag
        // without comparing any.
        if (!dumped) GTEST_SKIP() << "index_dump is not installed";
        EXPECT_EQ(trimmedEntries(*index.tag(info.name)), *dumped) << info.name;
    }
}

TEST_F(ForeignIndex, SeeksInAFoxProTag) {
    auto index = cdx::CompoundIndex::open(cdx::openPath(path_, false));
    // The lookup by a lowercase name finds the tag the file lists as ROOMNAME.
    auto cursor = index.tag("roomname")->cursor();
    EXPECT_TRUE(cursor.seek("AVID"));
    EXPECT_EQ(cursor.record(), 40u);
    EXPECT_TRUE(cursor.seek("BAY", cdx::Cursor::Match::Partial));
    // Keys come back padded with blanks to the key length of 10.
    EXPECT_EQ(cursor.key(), "BAY 7     ");
    // A missed exact seek leaves the cursor on the next key; in byte order lowercase follows
    // uppercase, so the mixed-case key comes after BAZ.
    EXPECT_FALSE(cursor.seek("BAZ"));
    ASSERT_TRUE(cursor.valid());
    EXPECT_EQ(cursor.key(), "Bay  1    ");
}

}  // namespace
