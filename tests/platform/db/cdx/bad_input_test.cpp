/*
 * Builds a valid compound index of 4000 keys, overwrites bytes at fixed offsets of its known
 * layout, writes it back and reopens it for each action in a fresh index. Each case's lambda edits
 * the raw byte vector before the file is rewritten, and the two actions, a full listing and a seek
 * followed by an insert, each count as passing only when CdxError is raised somewhere between open
 * and validate. For cases on the insert path the file must afterwards match the damaged bytes
 * exactly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/db/cdx/compound_index.h"
#include "tests/platform/db/cdx/tag_definition.h"
#include "tests/support/temp_data_root.h"

namespace cdx = kx::db::cdx;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps every byte as stored, so the damaged copy differs from the built file only
// where a case edits it.
Bytes readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Little-endian read; the top byte is widened to uint32 first because a byte of 0x80 or more
// shifted left by 24 as an int would not fit.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
// Low byte first, as in le32; putBe32 below writes high byte first and is used for the child
// pointers the interior-node cases overwrite.
void putLe32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (8 * i));
}
void putBe32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (24 - 8 * i));
}

// Layout of the file made below: file header, directory leaf 0x400, tag header 0x600, leaves from 0xA00 on,
// then the interior levels with the root last.
constexpr std::size_t kTagHeader = 0x600;
// The LeafChainLoops case takes the second leaf to start 512 bytes after this one.
constexpr std::size_t kFirstLeaf = 0xA00;

// The name shows in failure output through PrintTo and becomes the test's suffix through the
// instantiation's name generator.
struct BadCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    bool onInsertPath = true;  // false: an insert never reads the damage; only the validation finds it
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

// Each damaged file raises CdxError on open, on listing or on the first walk, search or change; none crashes
// or hangs, and a change that meets the damage writes nothing.
class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, RaisesAnErrorAndWritesNothing) {
    kxtest::TempDataRoot root;
    const auto path = root / "BAD.CDX";
    {
        auto index = cdx::CompoundIndex::create(cdx::createPath(path));
        auto builder = index.buildTag(kxtest::cdx::tagSpec("T", 20));
        // 4000 keys span many leaves and interior levels above them, so the root, the leaf chain
        // and the child pointers are all separate pages the cases can damage.
        for (std::uint32_t r = 1; r <= 4000; ++r)
            builder.add(cdx::characterKey("KEY" + std::to_string(r), 20), r);
        builder.finish();
    }
    Bytes bytes = readAll(path);
    GetParam().damage(bytes);
    writeAll(path, bytes);

    // True only when CdxError comes from open, the action or validate; finishing without one
    // returns false, and any other exception escapes and fails the test.
    auto attempt = [&](const std::function<void(cdx::CompoundIndex&)>& action) {
        try {
            auto index = cdx::CompoundIndex::open(cdx::openPath(path, true));
            action(index);
            index.validate(4000);
        } catch (const cdx::CdxError&) {
            return true;
        }
        return false;
    };
    EXPECT_TRUE(attempt([](cdx::CompoundIndex& index) {
        for (const auto& info : index.tags())
            index.tag(info.name)->entries();
    }));
    EXPECT_TRUE(attempt([](cdx::CompoundIndex& index) {
        auto tag = index.tag("T");
        // KEY0 sorts before every built key, since '0' precedes '1', so the seek and the insert
        // both start at the front of the tag.
        tag->cursor().seek("KEY0");
        tag->insert("KEY0", 1);
    }));
    // Damage off the insert path is only met by validate, after the insert may already have
    // changed the file, so no byte comparison is made for those cases.
    if (GetParam().onInsertPath) {
        EXPECT_EQ(readAll(path), bytes);
    }
}

// The tag's root page offset, read from the first field of the tag header.
std::uint32_t root(const Bytes& b) {
    return le32(b, kTagHeader);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BadInput,
    ::testing::Values(
        BadCase{"Truncated", [](Bytes& b) { b.resize(1000); }},
        BadCase{"RootOutsideTheFile", [](Bytes& b) { putLe32(b, kTagHeader, 0x7FFFFE00); }},
        BadCase{"RootOffPageBoundary", [](Bytes& b) { putLe32(b, kTagHeader, root(b) + 3); }},
        BadCase{"RootIsTheFileHeader", [](Bytes& b) { putLe32(b, kTagHeader, 0); }},
        BadCase{"DirectoryPointsOutside", [](Bytes& b) { b[0x418] = b[0x419] = b[0x41A] = 0xEE; }},
        BadCase{"KeyLengthTooLong", [](Bytes& b) { b[kTagHeader + 12] = 0x2C, b[kTagHeader + 13] = 0x01; }},
        BadCase{"NotACompactIndex", [](Bytes& b) { b[14] = 0; }},
        BadCase{"LeafLinksToItself", [](Bytes& b) { putLe32(b, kFirstLeaf + 8, kFirstLeaf); }, false},
        BadCase{"LeafChainLoops",
                [](Bytes& b) {
                    // Sets the sibling links at +8 of the second leaf and +4 of the first leaf to
                    // point at each other, so following them cycles between the two pages.
                    putLe32(b, kFirstLeaf + 512 + 8, kFirstLeaf);
                    putLe32(b, kFirstLeaf + 4, kFirstLeaf + 512);
                },
                false},
        BadCase{"ChildIsItsParent", [](Bytes& b) { putBe32(b, root(b) + 12 + 20 + 4, root(b)); }},
        BadCase{"ChildOutsideTheFile", [](Bytes& b) { putBe32(b, root(b) + 12 + 20 + 4, 0x10000000); }},
        BadCase{"LeafEntryWidthZero", [](Bytes& b) { b[kFirstLeaf + 23] = 0; }},
        BadCase{"LeafEntryWidthNine", [](Bytes& b) { b[kFirstLeaf + 23] = 9; }},
        BadCase{"LeafTooManyKeys", [](Bytes& b) { b[kFirstLeaf + 2] = 0xFF, b[kFirstLeaf + 3] = 0x7F; }},
        BadCase{"LeafCountsExceedKeyLength", [](Bytes& b) { b[kFirstLeaf + 24 + 5] = 0xFF; }},
        BadCase{"InteriorCountZero", [](Bytes& b) { b[root(b) + 2] = b[root(b) + 3] = 0; }},
        BadCase{"FreeListLoops",
                [](Bytes& b) {
                    // Appends a spare page whose first field points to itself and sets the file
                    // header's field at offset 4 to that page, so following the chain from there
                    // never ends.
                    const std::size_t spare = b.size();
                    b.resize(spare + 512);
                    putLe32(b, spare, std::uint32_t(spare));
                    putLe32(b, 4, std::uint32_t(spare));
                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
