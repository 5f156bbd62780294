/*
 * Property tests for one tag's tree: random inserts and removals run in batches, and after each
 * batch the tag's entries must equal a std::set model ordered by key and then record. Four shapes
 * are run: short keys, long runs of duplicates, a unique tag, and 240-byte keys. Batches mostly
 * grow and then mostly shrink the tree, and the tag is finally emptied and reused. A second test
 * fills, empties and refills a tag to show the file does not keep growing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "platform/db/cdx/compound_index.h"
#include "tests/platform/db/cdx/tag_definition.h"
#include "tests/support/temp_data_root.h"

namespace cdx = kx::db::cdx;

namespace {

struct PropertyCase {
    const char* name;
    std::uint16_t keyLength;
    bool unique;
    int distinctKeys;  // few distinct keys = long runs of duplicates
};

// This lets gtest print a case by its name in failure output.
void PrintTo(const PropertyCase& c, std::ostream* out) {
    *out << c.name;
}

// Random inserts and removals; after every batch the tag lists exactly a sorted copy and its tree is valid.
class TreeProperty : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(TreeProperty, TagStaysEqualToASortedCopy) {
    const PropertyCase& c = GetParam();
    kxtest::TempDataRoot root;
    auto index = cdx::CompoundIndex::create(cdx::createPath(root / "P.CDX"));
    auto definition = kxtest::cdx::tagSpec("P", c.keyLength);
    definition.unique = c.unique;
    auto tag = index.buildTag(definition).finish();

    std::mt19937 random(12345);
    // This uses the same order as the tag: key bytes first, then record number breaking ties.
    auto compare = [](const cdx::Entry& a, const cdx::Entry& b) {
        return a.key != b.key ? a.key < b.key : a.record < b.record;
    };
    std::set<cdx::Entry, decltype(compare)> model(compare);
    // This tracks which keys are present, because a unique tag refuses a second record for a key
    // it already holds.
    std::set<std::string> keysInModel;
    auto randomKey = [&] {
        const int n = int(random() % std::uint32_t(c.distinctKeys));
        // Shared prefixes and varied trailing blanks exercise both compressions.
        std::string text = "P" + std::to_string(n % 7) + std::string(n % 5, 'x') + std::to_string(n);
        return cdx::characterKey(text, c.keyLength);
    };
    for (int batch = 0; batch < 40; ++batch) {
        // Batches 0 to 4 of every eight only insert, and batches 5 to 7 mostly remove, so the tree
        // repeatedly grows and shrinks.
        const bool growing = batch % 8 < 5;
        for (int op = 0; op < 150; ++op) {
            if (growing || model.empty() || random() % 3 == 0) {
                cdx::Entry e{randomKey(), std::uint32_t(random() % 100000 + 1)};
                // insert returns false for an exact duplicate entry, or for a key already present
                // in a unique tag.
                const bool expected = !model.count(e) && !(c.unique && keysInModel.count(e.key));
                ASSERT_EQ(tag->insert(e.key, e.record), expected);
                if (expected) {
                    model.insert(e);
                    keysInModel.insert(e.key);
                }
            } else {
                auto it = std::next(model.begin(), std::ptrdiff_t(random() % model.size()));
                ASSERT_TRUE(tag->remove(it->key, it->record));
                // A second remove of the same entry must report false.
                ASSERT_FALSE(tag->remove(it->key, it->record));
                // The key leaves keysInModel only when no other record still carries it.
                if (std::none_of(model.begin(), model.end(),
                                 [&](const auto& e) { return &e != &*it && e.key == it->key; })) {
                    keysInModel.erase(it->key);
                }
                model.erase(it);
            }
        }
        ASSERT_NO_THROW(tag->validate(100000)) << "batch " << batch;
        ASSERT_EQ(tag->entries(), std::vector<cdx::Entry>(model.begin(), model.end())) << "batch " << batch;
    }
    // Emptied completely, the tag is a single empty root again and takes keys as before.
    for (const auto& e : model)
        ASSERT_TRUE(tag->remove(e.key, e.record));
    tag->validate();
    EXPECT_TRUE(tag->entries().empty());
    EXPECT_TRUE(tag->insert(randomKey(), 1));
    index.validate();
}

INSTANTIATE_TEST_SUITE_P(Shapes, TreeProperty,
                         ::testing::Values(PropertyCase{"ShortKeys", 10, false, 100000},
                                           PropertyCase{"Duplicates", 12, false, 30},
                                           PropertyCase{"Unique", 12, true, 400},
                                           PropertyCase{"LongKeys", 240, false, 100000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pages freed by removals are recycled: a file that grows, shrinks and grows again stays about the same size.
TEST(TreeProperty, FreedPagesAreReused) {
    kxtest::TempDataRoot root;
    auto index = cdx::CompoundIndex::create(cdx::createPath(root / "F.CDX"));
    auto tag = index.buildTag(kxtest::cdx::tagSpec("F", 40)).finish();
    auto fill = [&](bool add) {
        for (std::uint32_t r = 1; r <= 3000; ++r) {
            // 3001 is prime, so r*7 % 3001 gives 3000 distinct, scattered keys. For example, r=1
            // gives KEY7 and r=429 gives KEY2.
            const std::string key = cdx::characterKey("KEY" + std::to_string(r * 7 % 3001), 40);
            ASSERT_TRUE(add ? tag->insert(key, r) : tag->remove(key, r));
        }
    };
    fill(true);
    const auto grown = std::filesystem::file_size(root / "F.CDX");
    fill(false);
    fill(true);
    // The refill may exceed the first fill's size by at most 4 * 512 bytes.
    EXPECT_LE(std::filesystem::file_size(root / "F.CDX"), grown + 4 * 512);
    index.validate(3000);
}

}  // namespace
