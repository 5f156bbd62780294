/*
 * Tests for the tag directory of a compound index: creating, listing, deleting and reopening tags,
 * the directory growing past one page of names, rejecting definitions the format cannot store,
 * sorting builds over a memory budget or under a collation, whole-file validation, and a second
 * open of the same file. Each test makes its own index under a TempDataRoot and builds tags
 * through buildTag, add and finish. It then checks the results through tags(), entries() and
 * validate(). Expected failures are compared by CdxError code through errorOf.
 */
#include <gtest/gtest.h>

#include <array>

#include <fstream>
#include <random>

#include "platform/db/cdx/compound_index.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/platform/db/cdx/tag_definition.h"
#include "tests/support/temp_data_root.h"

namespace cdx = kx::db::cdx;

namespace {

// Keeps the order tags() returns, so comparisons check creation order as well as content.
std::vector<std::string> names(const std::vector<cdx::TagDefinition>& tags) {
    std::vector<std::string> out;
    for (const auto& t : tags)
        out.push_back(t.name);
    return out;
}

// Only a CdxError is caught, and any other exception passes out to gtest. If nothing is thrown, a
// non-fatal failure is recorded and Io is returned, so a caller expecting any other code fails as
// well.
cdx::CdxError::Code errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const cdx::CdxError& e) {
        return e.code();
    }
    ADD_FAILURE() << "no error raised";
    return cdx::CdxError::Code::Io;
}

// Tags keep creation order, their texts and flags across a reopen; a dropped tag's pages serve the next tag.
TEST(TagDirectory, CreateListDeleteAndReopen) {
    // The inner block closes the first CompoundIndex before the reopen, so the reopen reads only
    // what reached the file.
    kxtest::TempDataRoot root;
    const auto path = root / "T.CDX";
    // This is the size with all four tags built, compared later to show that inserts reuse freed
    // pages instead of growing the file.
    std::uintmax_t sizeWithAll = 0;
    {
        auto index = cdx::CompoundIndex::create(cdx::createPath(path));
        const char* created[] = {"zeta", "Alpha", "MID_1", "b2"};
        for (const char* name : created) {
            auto definition = kxtest::cdx::tagSpec(name, 12);
            // The key expression differs from the name, so the check on tags[2] after the reopen
            // proves the text was stored rather than rebuilt from the name.
            definition.keyExpression = std::string("UPPER(") + name + ")";
            if (std::string(name) == "MID_1") definition.forExpression = ".NOT. DELETED()";
            if (std::string(name) == "b2") definition.descending = definition.unique = true;
            auto builder = index.buildTag(definition);
            // Each tag gets records 1 to 2000 once each, the same bound later passed to validate.
            for (std::uint32_t r = 1; r <= 2000; ++r)
                builder.add("K" + std::to_string(r), r);
            builder.finish();
        }
        // The flush comes before file_size so the measured size includes every written page.
        index.flush();
        sizeWithAll = std::filesystem::file_size(path);
    }
    auto index = cdx::CompoundIndex::open(cdx::openPath(path, true));
    auto tags = index.tags();
    // Lower-case names come back upper-cased ("zeta" becomes "ZETA") and stay in creation order,
    // not sorted.
    EXPECT_EQ(names(tags), (std::vector<std::string>{"ZETA", "ALPHA", "MID_1", "B2"}));
    EXPECT_EQ(tags[2].keyExpression, "UPPER(MID_1)");
    EXPECT_EQ(tags[2].forExpression, ".NOT. DELETED()");
    EXPECT_TRUE(tags[3].unique && tags[3].descending);
    EXPECT_FALSE(tags[0].unique || tags[0].descending || !tags[0].forExpression.empty());

    // Deleting "alpha" removes ALPHA, so name lookup ignores case.
    index.deleteTag("alpha");
    EXPECT_EQ(names(index.tags()), (std::vector<std::string>{"ZETA", "MID_1", "B2"}));
    EXPECT_EQ(errorOf([&] { index.tag("ALPHA"); }), cdx::CdxError::Code::NoSuchTag);
    index.validate(2000);

    // Grow the remaining tags by inserts: the new pages come from the dropped tag.
    auto zeta = index.tag("ZETA");
    for (std::uint32_t r = 2001; r <= 3000; ++r)
        zeta->insert("K" + std::to_string(r), r);
    // The test requires equality, not at-most: any growth would mean a page was appended instead
    // of taken from the dropped tag.
    EXPECT_EQ(std::filesystem::file_size(path), sizeWithAll);
    index.validate(3000);
    // The FOR text is only stored. Keys given to the builder are all kept, so MID_1 still holds
    // 2000 entries.
    const auto dumped = kxtest::cdx::indexDump(path, "MID_1", "char");
    // An empty result means the outside reader is absent, and the check is then skipped.
    if (dumped) {
        EXPECT_EQ(dumped->size(), 2000u);
    }
}

// The names are a shuffle of TAG0 to TAG119, because 7 and 120 share no factor. For example, i=1
// gives TAG7 and i=18 gives TAG6 (126 % 120), so tags() must keep creation order rather than sort.
TEST(TagDirectory, ManyTagsMakeTheDirectoryATree) {
    kxtest::TempDataRoot root;
    auto index = cdx::CompoundIndex::create(cdx::createPath(root / "M.CDX"));
    std::vector<std::string> expected;
    for (int i = 0; i < 120; ++i) {
        const std::string name = "TAG" + std::to_string(i * 7 % 120);
        auto builder = index.buildTag(kxtest::cdx::tagSpec(name, 4));
        builder.add(std::to_string(i), std::uint32_t(i + 1));
        builder.finish();
        expected.push_back(name);
    }
    EXPECT_EQ(names(index.tags()), expected);
    // The even-numbered tags are deleted from scattered positions in the directory, leaving 60.
    for (int i = 0; i < 120; i += 2)
        index.deleteTag("TAG" + std::to_string(i));
    index.validate(120);
    EXPECT_EQ(index.tags().size(), 60u);
}

TEST(TagDirectory, RejectsWhatTheFormatCannotHold) {
    kxtest::TempDataRoot root;
    auto index = cdx::CompoundIndex::create(cdx::createPath(root / "R.CDX"));
    // NAME exists first, so the lower-case "name" case below collides with it and yields
    // TagExists.
    index.buildTag(kxtest::cdx::tagSpec("NAME", 10)).finish();
    using Code = cdx::CdxError::Code;
    auto longTexts = kxtest::cdx::tagSpec("LONG", 10);
    longTexts.keyExpression = std::string(300, 'k');
    longTexts.forExpression = std::string(300, 'f');
    // The cases are an 11-character name, an embedded blank, an empty name, key length 241 (the
    // property test builds with 240), key length 0, and 300-character key and FOR texts.
    const std::pair<cdx::TagDefinition, Code> cases[] = {
        {kxtest::cdx::tagSpec("name", 10), Code::TagExists},
        {kxtest::cdx::tagSpec("ELEVENCHARS", 10), Code::BadArgument},
        {kxtest::cdx::tagSpec("BAD NAME", 10), Code::BadArgument},
        {kxtest::cdx::tagSpec("", 10), Code::BadArgument},
        {kxtest::cdx::tagSpec("HUGE", 241), Code::KeyTooLong},
        {kxtest::cdx::tagSpec("ZERO", 0), Code::BadArgument},
        {longTexts, Code::BadArgument},
    };
    for (const auto& [definition, code] : cases) {
        // Every rejected build must leave no tag behind, which the check on tags() below confirms.
        EXPECT_EQ(errorOf([&] { index.buildTag(definition).finish(); }), code) << definition.name;
    }
    auto tag = index.tag("NAME");
    // "ELEVEN BYTES" is 12 bytes against NAME's key length of 10, so the insert throws rather than
    // truncating.
    EXPECT_EQ(errorOf([&] { tag->insert("ELEVEN BYTES", 1); }), Code::KeyTooLong);
    EXPECT_EQ(errorOf([&] { tag->insert("ZERO", 0); }), Code::BadArgument);
    EXPECT_EQ(names(index.tags()), std::vector<std::string>{"NAME"});
    index.validate();
}

// Over budget, the keys are sorted in runs on a temporary file and merged; the result equals an in-memory
// build.
TEST(TagDirectory, BuildBeyondTheMemoryBudgetMergesRuns) {
    kxtest::TempDataRoot root;
    auto index = cdx::CompoundIndex::create(cdx::createPath(root / "B.CDX"));
    std::mt19937 random(3);
    std::vector<cdx::Entry> entries;
    for (std::uint32_t r = 1; r <= 20000; ++r) {
        // 20000 records share at most 5000 distinct keys, so each key repeats about four times and
        // the record number orders the duplicates.
        entries.push_back({cdx::characterKey(std::to_string(random() % 5000), 12), r});
    }
    cdx::BuildOptions small;
    // 16 KiB is far below the 240000 bytes of 12-byte keys, so the build must spill several runs
    // into the temporary folder.
    small.memoryBudget = 16 * 1024;
    small.temporaryFolder = root.path();
    auto spilled = index.buildTag(kxtest::cdx::tagSpec("SPILLED", 12), {}, small);
    auto inMemory = index.buildTag(kxtest::cdx::tagSpec("MEMORY", 12));
    for (const auto& e : entries) {
        spilled.add(e.key, e.record);
        inMemory.add(e.key, e.record);
    }
    const auto a = spilled.finish()->entries();
    const auto b = inMemory.finish()->entries();
    EXPECT_EQ(a.size(), entries.size());
    // Equality covers record numbers too, so the merge must order tied keys by record exactly as
    // the in-memory sort does.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end(), [](const auto& x, const auto& y) {
        return x.key != y.key ? x.key < y.key : x.record < y.record;
    }));
    index.validate(20000);
}

// Under a collation the keys are sorted by their weights (bytes of equal weight tie, then the record number
// decides) and keep their own bytes, in memory and in runs alike.
TEST(TagDirectory, BuildSortsByTheCollationsWeightsAndKeepsTheKeysBytes) {
    kxtest::TempDataRoot root;
    // Byte b weighs 255-b, reversing the order, and then each lower-case letter takes its
    // capital's weight. For example, 'A' (65) and 'a' both weigh 190 while 'Z' weighs 165, so Z
    // sorts before A.
    std::array<std::uint8_t, 256> weights{};
    for (int byte = 0; byte < 256; ++byte)
        weights[byte] = std::uint8_t(255 - byte);
    for (int letter = 'a'; letter <= 'z'; ++letter)
        weights[letter] = weights[letter - 'a' + 'A'];
    const cdx::Collation reversed(weights);
    auto index = cdx::CompoundIndex::create(cdx::createPath(root / "W.CDX"));
    std::mt19937 random(5);
    // The alphabet mixes case pairs, digits and a blank, so both ties and the reversed order
    // occur.
    const std::string letters = "aAbBzZ09 ";
    cdx::BuildOptions small;
    // A 4 KiB budget forces runs for 3000 keys.
    small.memoryBudget = 4 * 1024;
    small.temporaryFolder = root.path();
    auto spilled = index.buildTag(kxtest::cdx::tagSpec("SPILLED", 3),
                                  {.keyType = std::nullopt, .collation = &reversed}, small);
    auto inMemory =
        index.buildTag(kxtest::cdx::tagSpec("MEMORY", 3), {.keyType = std::nullopt, .collation = &reversed});
    for (std::uint32_t r = 1; r <= 3000; ++r) {
        std::string key(1 + random() % 3, ' ');
        for (char& c : key)
            c = letters[random() % letters.size()];
        spilled.add(key, r);
        inMemory.add(key, r);
    }
    const auto a = spilled.finish()->entries();
    EXPECT_EQ(a, inMemory.finish()->entries());
    ASSERT_EQ(a.size(), 3000u);
    for (std::size_t i = 1; i < a.size(); ++i) {
        // Adjacent entries must rise by weight. On equal weight, as with "a" and "A", the lower
        // record number comes first.
        int order = reversed.compare(a[i - 1].key, a[i].key);
        ASSERT_TRUE(order < 0 || (order == 0 && a[i - 1].record < a[i].record)) << i;
    }
    // A key still starting with lower-case 'a' shows that keys keep their own bytes rather than
    // their weights or an upper-cased form.
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](const cdx::Entry& e) { return e.key[0] == 'a'; }));
}

}  // namespace

namespace {

// Two tags whose roots lead to the same pages read fine one by one; only the whole-file check sees it.
TEST(TagDirectory, ValidationFindsPagesSharedByTwoTags) {
    kxtest::TempDataRoot root;
    const auto path = root / "S.CDX";
    std::uint32_t firstHeader = 0, secondHeader = 0;
    {
        auto index = cdx::CompoundIndex::create(cdx::createPath(path));
        // headerOffset is each tag's header position in the file, used below to edit the file
        // directly.
        firstHeader = index.buildTag(kxtest::cdx::tagSpec("ONE", 6)).finish()->definition().headerOffset;
        secondHeader = index.buildTag(kxtest::cdx::tagSpec("TWO", 6)).finish()->definition().headerOffset;
        // Validating before the edit ties the later Corrupt result to the edit alone.
        index.validate();
    }
    {
        // The inner scope closes the stream, so the copied four bytes are written before the index
        // is reopened.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        char rootOfOne[4];
        file.seekg(firstHeader);
        file.read(rootOfOne, 4);
        file.seekp(secondHeader);
        file.write(rootOfOne, 4);
    }
    auto index = cdx::CompoundIndex::open(cdx::openPath(path, false));
    // TWO alone still reads as a well-formed tree, so its own validate passes.
    EXPECT_NO_THROW(index.tag("TWO")->validate());
    EXPECT_EQ(errorOf([&] { index.validate(); }), cdx::CdxError::Code::Corrupt);
}

}  // namespace

namespace {

// Two opens of one file, as two processes: a change made through one is seen by the other after refresh(),
// and a handle of a tag the other deleted fails instead of reading recycled pages.
TEST(TagDirectory, SecondOpenSeesChangesAfterRefresh) {
    kxtest::TempDataRoot root;
    const auto path = root / "TWO.CDX";
    auto writer = cdx::CompoundIndex::create(cdx::createPath(path));
    for (const char* name : {"KEEP", "DROP"}) {
        auto builder = writer.buildTag(kxtest::cdx::tagSpec(name, 8));
        for (std::uint32_t r = 1; r <= 500; ++r)
            builder.add("R" + std::to_string(r), r);
        builder.finish();
    }
    // The reader opens the file while the writer is still open, as a second process would.
    auto reader = cdx::CompoundIndex::open(cdx::openPath(path, false));
    auto kept = reader.tag("KEEP");
    auto dropped = reader.tag("DROP");
    EXPECT_FALSE(kept->cursor().seek("NEW"));

    writer.tag("KEEP")->insert("NEW", 501);
    writer.deleteTag("DROP");
    // The kept handle, obtained before refresh, is still usable afterwards and sees the writer's
    // new key.
    reader.refresh();
    EXPECT_TRUE(kept->cursor().seek("NEW"));
    // The handle of the dropped tag fails with NoSuchTag rather than reading pages the writer may
    // reuse.
    EXPECT_EQ(errorOf([&] { dropped->entries(); }), cdx::CdxError::Code::NoSuchTag);
    // The comma runs the writer's valid seek first, so the error must come from the stale reader
    // handle, not from the writer.
    EXPECT_EQ(errorOf([&] { writer.tag("KEEP")->cursor().seek("X"), dropped->cursor().first(); }),
              cdx::CdxError::Code::NoSuchTag);
}

}  // namespace
