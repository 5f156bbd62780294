/*
 * Checks that a character tag given the run time's collation weights orders names exactly as the
 * run time's text comparison does, for keys added by the builder and for keys inserted afterwards,
 * and that partial seeks land by that order. The weights come one byte at a time from
 * rt::collationWeight and the expected list is sorted with rt::collate, so both sides rest on the
 * same run time functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/db/cdx/compound_index.h"
#include "platform/rt/text.h"
#include "tests/platform/db/cdx/tag_definition.h"
#include "tests/support/temp_data_root.h"

namespace cdx = kx::db::cdx;

namespace {

// The collation the table engine passes: the run time's ESWIN weights.
cdx::Collation eswin() {
    std::array<std::uint8_t, 256> weights{};
    for (int c = 0; c < 256; ++c)
        weights[c] = kx::rt::collationWeight(static_cast<unsigned char>(c));
    return cdx::Collation(weights);
}

// A tag of names with accented capitals lists them as the run time orders texts, through builds and inserts,
// and finds them by partial keys.
TEST(EswinOrder, AccentedCapitalsSortAndSeekAsTheRunTimeOrdersTexts) {
    const cdx::Collation order = eswin();
    // Adjacent literals end each hex escape before the next letter; otherwise a following hex
    // digit such as E would be read as part of the escape.
    const std::vector<std::string> names = {
        "NU\xD1"
        "EZ",
        "NUNEZ",
        "NUOVO",
        "\xC1LVAREZ",
        "ALVARO",
        "AZNAR",
        "\xD3SCAR",
        "OSCAR",
        "ORTEGA",
        "\xC9LIDA",
        "ELENA",
        "nu\xF1"
        "ez"};
    kxtest::TempDataRoot root;
    auto index = cdx::CompoundIndex::create(cdx::createPath(root / "E.CDX"));
    cdx::TagOptions options;
    options.collation = &order;
    auto builder = index.buildTag(kxtest::cdx::tagSpec("NAME", 12), options);
    // Even positions go through the builder and odd ones through insert, so both paths must agree
    // on the order; each record number is the name's position plus one.
    for (std::uint32_t i = 0; i < names.size(); i += 2)
        builder.add(names[i], i + 1);
    auto tag = builder.finish();
    for (std::uint32_t i = 1; i < names.size(); i += 2)
        tag->insert(names[i], i + 1);

    std::vector<std::string> expected;
    for (const auto& n : names)
        expected.push_back(cdx::characterKey(n, 12));
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return kx::rt::collate(a, b) < 0; });
    std::vector<std::string> listed;
    for (const auto& e : tag->entries())
        listed.push_back(e.key);
    EXPECT_EQ(listed, expected);
    // validate is given the same collation the tag was built with, and the count of every name
    // added.
    index.validate(std::uint32_t(names.size()), &order);

    auto c = tag->cursor();
    EXPECT_TRUE(c.seek("\xC1", cdx::Cursor::Match::Partial));
    EXPECT_EQ(c.key(), cdx::characterKey("\xC1LVAREZ", 12));
    EXPECT_TRUE(c.seek("NU\xD1", cdx::Cursor::Match::Partial));
    // Record 1 is the name at position 0 of the list.
    EXPECT_EQ(c.record(), 1u);
    // A missed partial seek still leaves the cursor on the next key in order, here the one sharing
    // the three-character prefix.
    EXPECT_FALSE(
        c.seek("NU\xD1"
               "A",
               cdx::Cursor::Match::Partial));
    EXPECT_EQ(c.key(), cdx::characterKey("NU\xD1"
                                         "EZ",
                                         12));
}

}  // namespace
