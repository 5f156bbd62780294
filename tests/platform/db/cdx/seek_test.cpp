/*
 * Tests cursor seeks and walks over tags built into one fresh compound index: exact, partial and
 * from-the-end seeks over character keys, numeric and date keys, a descending tag walked across
 * many leaves, a custom collation, and a unique tag. The Seek fixture owns a temporary root and
 * the index file; build adds a tag through the builder with an optional collation and returns the
 * finished tag, so all of a test's tags share that file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/db/cdx/compound_index.h"
#include "tests/platform/db/cdx/tag_definition.h"
#include "tests/support/temp_data_root.h"

namespace cdx = kx::db::cdx;
using Match = cdx::Cursor::Match;

namespace {

class Seek : public ::testing::Test {
  protected:
    std::shared_ptr<cdx::Tag> build(const cdx::TagDefinition& definition,
                                    const std::vector<cdx::Entry>& entries,
                                    const cdx::Collation* collation = nullptr) {
        cdx::TagOptions options;
        options.collation = collation;
        auto builder = index_.buildTag(definition, options);
        for (const auto& e : entries)
            builder.add(e.key, e.record);
        return builder.finish();
    }
    kxtest::TempDataRoot root_;
    // Members are built in declaration order, so root_ exists before the index file is created
    // under it.
    cdx::CompoundIndex index_ = cdx::CompoundIndex::create(cdx::createPath(root_ / "S.CDX"));
};

TEST_F(Seek, CharacterKeysExactSoftPartialAndFromTheEnd) {
    auto tag = build(kxtest::cdx::tagSpec("NAME", 10),
                     {{"CARLOS", 5}, {"ANA", 2}, {"ANTONIO", 3}, {"CARLOS", 1}, {"", 4}});
    auto c = tag->cursor();
    struct Case {
        const char* key;
        Match match;
        bool last;
        bool found;
        std::uint32_t record;  // 0 = the cursor ends up past the end
    };
    // Worked cases: B misses; from the front the cursor stops on the next key, CARLOS record 1,
    // and from the end on the last key before it, ANTONIO record 3. Z runs past the end, shown by
    // record 0, and 0 searched from the end lands on the blank key, record 4.
    const Case cases[] = {
        {"CARLOS", Match::Exact, false, true, 1},   {"CARLOS", Match::Exact, true, true, 5},
        {"CAR", Match::Exact, false, false, 1},     {"CAR", Match::Partial, false, true, 1},
        {"AN", Match::Partial, true, true, 3},      {"B", Match::Exact, false, false, 1},
        {"B", Match::Exact, true, false, 3},        {"Z", Match::Exact, false, false, 0},
        {"", Match::Exact, false, true, 4},         {"", Match::Partial, false, true, 4},
        {"ANA", Match::Exact, false, true, 2},      {"ANA ", Match::Partial, false, true, 2},
        {"ANTONIO", Match::Partial, true, true, 3}, {"0", Match::Exact, true, false, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.key) + (k.last ? " last" : " first"));
        EXPECT_EQ(k.last ? c.seekLast(k.key, k.match) : c.seek(k.key, k.match), k.found);
        ASSERT_EQ(c.valid(), k.record != 0);
        if (k.record) {
            EXPECT_EQ(c.record(), k.record);
        }
    }
    // The blank key sorts first, so there is nothing before it.
    EXPECT_FALSE(c.seekLast("", Match::Exact) && c.prev());
    // Eleven characters exceed the key length of 10.
    EXPECT_THROW(c.seek("ABCDEFGHIJK"), cdx::CdxError);
    // CARLOS with record 5 is the last entry, so next fails.
    EXPECT_TRUE(c.seekEntry("CARLOS", 5));
    EXPECT_FALSE(c.next());
}

TEST_F(Seek, NumbersWithDecimalsAndDates) {
    std::vector<cdx::Entry> numbers;
    // Zero of both signs, a tiny positive and values of both signs, so the keys must sort by
    // numeric value.
    const double values[] = {1.5, 1.25, -2.75, 0.0, -0.0, 100.01, -100.01, 1e-9};
    for (std::uint32_t i = 0; i < std::size(values); ++i)
        numbers.push_back({cdx::numericKey(values[i]), i + 1});
    auto amount = build(kxtest::cdx::tagSpec("AMOUNT", 8, cdx::KeyType::Numeric), numbers);
    std::vector<double> listed;
    for (const auto& e : amount->entries())
        listed.push_back(cdx::decodeNumericKey(e.key));
    EXPECT_EQ(listed, (std::vector<double>{-100.01, -2.75, 0, 0, 1e-9, 1.25, 1.5, 100.01}));
    auto c = amount->cursor();
    EXPECT_TRUE(c.seek(cdx::numericKey(1.25)));
    EXPECT_EQ(c.record(), 2u);
    EXPECT_TRUE(c.seek(cdx::numericKey(-0.0)));  // -0 and +0 are one key
    EXPECT_EQ(c.record(), 4u);
    // 1.3 misses and the cursor stops on the next value, 1.5, which is record 1.
    EXPECT_FALSE(c.seek(cdx::numericKey(1.3)));
    EXPECT_EQ(c.record(), 1u);
    // -3 misses; the next value is -2.75, record 3.
    EXPECT_FALSE(c.seek(cdx::numericKey(-3)));
    EXPECT_EQ(c.record(), 3u);

    auto due = build(kxtest::cdx::tagSpec("DUE", 8, cdx::KeyType::Numeric),
                     {{cdx::dateKey(2455728), 1}, {cdx::dateKey(0), 2}, {cdx::dateKey(2455727), 3}});
    auto d = due->cursor();
    EXPECT_TRUE(d.first());
    EXPECT_EQ(d.record(), 2u);  // the empty date sorts first
    EXPECT_TRUE(d.seek(cdx::dateKey(2455728)));
    EXPECT_EQ(d.record(), 1u);
    // No date follows the last one, so the cursor ends past the end.
    EXPECT_FALSE(d.seek(cdx::dateKey(2455729)));
    EXPECT_FALSE(d.valid());
    EXPECT_EQ(cdx::dateKey(2455728), std::string("\xc1\x42\xbc\x58\x00\x00\x00\x00", 8));
}

// Forward and backward walks cross many leaves; a descending tag is the backward walk.
TEST_F(Seek, WalksBothWaysAcrossLeaves) {
    std::vector<cdx::Entry> entries;
    // r mod 997 gives each key three or four times over 3000 records, so entries with one key are
    // ordered by record.
    for (std::uint32_t r = 1; r <= 3000; ++r)
        entries.push_back({cdx::characterKey("K" + std::to_string(r % 997), 12), r});
    auto definition = kxtest::cdx::tagSpec("K", 12);
    definition.descending = true;
    auto tag = build(definition, entries);
    EXPECT_TRUE(tag->definition().descending);
    // Walking last to first and then reversing must give ascending key-then-record order, the
    // order the cursor walks this tag.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.key != b.key ? a.key < b.key : a.record < b.record;
    });
    std::vector<cdx::Entry> backward;
    auto c = tag->cursor();
    for (bool ok = c.last(); ok; ok = c.prev())
        backward.push_back({std::string(c.key()), c.record()});
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, entries);
    // Once prev runs off the front the cursor is invalid and next cannot move it.
    EXPECT_FALSE(c.valid());
    EXPECT_FALSE(c.next());
    std::size_t forward = 0;
    for (bool ok = c.first(); ok; ok = c.next())
        ++forward;
    EXPECT_EQ(forward, entries.size());
    EXPECT_TRUE(c.prev());  // from past the end back to the last entry
    EXPECT_EQ(c.record(), entries.back().record);
}

// Character keys follow the collation given for the tag, not their byte values.
TEST_F(Seek, CharacterOrderFollowsTheCollation) {
    // Builds a permutation of the 256 byte values; each byte's weight is then its position in it.
    std::vector<std::uint8_t> order(256);
    std::iota(order.begin(), order.end(), 0);
    // An accented capital right after its base letter.
    order.erase(std::find(order.begin(), order.end(), 0xC9));
    // The accented byte is moved to right after E, and the bytes that sat between them each shift
    // up one place.
    order.insert(std::find(order.begin(), order.end(), 'E') + 1, 0xC9);
    std::array<std::uint8_t, 256> weights{};
    for (int i = 0; i < 256; ++i)
        weights[order[i]] = std::uint8_t(i);
    const cdx::Collation eswinLike(weights);

    auto tag = build(kxtest::cdx::tagSpec("CITY", 8),
                     {{"FARO", 1}, {"\xC9VORA", 2}, {"EVORA", 3}, {"ELVAS", 4}}, &eswinLike);
    std::vector<std::uint32_t> records;
    for (const auto& e : tag->entries())
        records.push_back(e.record);
    // The accented form sorts after every E key and before FARO: ELVAS 4, EVORA 3, the accented
    // form 2, FARO 1.
    EXPECT_EQ(records, (std::vector<std::uint32_t>{4, 3, 2, 1}));
    auto c = tag->cursor();
    EXPECT_TRUE(c.seek("\xC9", Match::Partial));
    EXPECT_EQ(c.record(), 2u);
    // The inserted key sorts before the other accented one, as G precedes V, so next from it
    // reaches record 2.
    EXPECT_TRUE(tag->insert("\xC9GUA", 5));
    EXPECT_TRUE(c.seek("\xC9GUA"));
    EXPECT_TRUE(c.next());
    EXPECT_EQ(c.record(), 2u);
    index_.validate(5, &eswinLike);
    EXPECT_THROW(index_.validate(5), cdx::CdxError);  // plain byte order puts the accented keys last
}

// Of each duplicate pair the entry kept is the one with the lower record, A 4 and B 3, not the
// first one added; a later insert of an existing key is refused and returns false.
TEST_F(Seek, UniqueTagKeepsTheFirstRecordOfEachValue) {
    auto definition = kxtest::cdx::tagSpec("U", 4);
    definition.unique = true;
    auto tag = build(definition, {{"B", 7}, {"A", 9}, {"B", 3}, {"A", 4}});
    EXPECT_EQ(tag->entries(), (std::vector<cdx::Entry>{{"A   ", 4}, {"B   ", 3}}));
    EXPECT_FALSE(tag->insert("A", 1));
    EXPECT_TRUE(tag->insert("C", 1));
    // Looked up by a lowercase name, the tag still reports unique.
    auto reopened = index_.tag("u");
    EXPECT_TRUE(reopened->definition().unique);
}

}  // namespace
