/*
 * Opens a table after a crash as a user's next open would and checks it against its own records:
 * the production index must open undamaged, the header's record count must fit the file's length,
 * each index file must pass validation, and each tag's entries must equal a list built here from
 * the records. freshSort derives the entries one tag should hold, and differences reports how the
 * tag's own list departs from them. checkedTable runs both for each tag, then collects the
 * canonical rows and closes the area it opened.
 */
#include "tests/platform/db/crash/table_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/db/canonical_text.h"
#include "platform/db/engine.h"
#include "platform/db/tag_keys.h"
#include "platform/db/tag_order.h"

namespace kxtest {
namespace {

using namespace kx::db;

// The entries the tag must hold: each qualifying record under its key, sorted as the tag sorts.
std::vector<cdx::Entry> freshSort(TagOrder& tag, TableFile& file) {
    std::vector<cdx::Entry> entries;
    Record image;
    for (std::uint32_t recno = 1; recno <= file.recordCount(); ++recno) {
        file.readRecord(recno, image);
        // Records for which qualifyingKey gives no key, such as those a tag's filter leaves out,
        // get no entry in the expected list.
        if (auto key = tag.keys().qualifyingKey(recno, image)) entries.push_back({*key, recno});
    }
    const cdx::Collation& collation = tag.keys().collation();
    // A stable sort keeps equal keys in the ascending record order they were pushed in, so keys
    // "ITEM7" at records 3 and 9 stay as 3 then 9.
    std::stable_sort(entries.begin(), entries.end(), [&](const cdx::Entry& a, const cdx::Entry& b) {
        return collation.compare(a.key, b.key) < 0;
    });
    if (tag.unique()) {
        auto same = [&](const cdx::Entry& a, const cdx::Entry& b) {
            return collation.compare(a.key, b.key) == 0;
        };
        // std::unique keeps the first entry of each run of equal keys, which is the lowest record
        // number thanks to the stable sort: keys at records 3 and 9 leave only record 3.
        entries.erase(std::unique(entries.begin(), entries.end(), same), entries.end());
    }
    return entries;
}

// The entries one list has and the other lacks, as text ("" when the lists are equal).
std::string differences(const std::vector<cdx::Entry>& listed, const std::vector<cdx::Entry>& expected) {
    std::string text;
    auto show = [&](const char* what, const cdx::Entry& entry) {
        text += std::string(what) + " \"" + entry.key + "\" " + std::to_string(entry.record) + "\n";
    };
    std::size_t i = 0, j = 0;
    // Walks both lists in step. Equal entries advance both. An expected entry absent from the rest
    // of listed is "missing". Otherwise the listed entry is "extra" if expected lacks it anywhere,
    // or "misplaced" if it sits elsewhere. For listed {A 1, C 3} and expected {A 1, B 2, C 3}, A
    // matches, B is missing, and C matches, giving "missing \"B\" 2\n".
    while (i < listed.size() || j < expected.size()) {
        if (i < listed.size() && j < expected.size() && listed[i] == expected[j]) {
            ++i, ++j;
        } else if (j < expected.size() &&
                   std::find(listed.begin() + i, listed.end(), expected[j]) == listed.end()) {
            show("missing", expected[j++]);
        } else if (i < listed.size()) {
            show(std::find(expected.begin(), expected.end(), listed[i]) == expected.end() ? "extra"
                                                                                          : "misplaced",
                 listed[i]);
            ++i;
        } else {
            show("missing", expected[j++]);
        }
    }
    return text;
}

}  // namespace

CheckedTable checkedTable(const std::string& windowsPath) {
    CheckedTable checked;
    WorkArea& area = workspace().use(windowsPath, "CHECKED", {.exclusive = true});
    // EXPECT rather than ASSERT, so any damage reported on open fails the test but the checks
    // below still run.
    EXPECT_EQ(area.indexDamage(), "");
    TableFile& file = area.table().file();
    const TableLayout& layout = file.layout();
    // Header length plus count times record length must not exceed the file: a 1000-byte header
    // and 3 records of 300 bytes need 1900 bytes, so a 1600-byte file would mean the header counts
    // records that never reached the disk.
    EXPECT_LE(layout.headerLength + std::uint64_t(layout.recordCount) * layout.recordLength,
              std::filesystem::file_size(area.table().path()));
    for (const auto& bag : area.indexes())
        bag->read([&](cdx::CompoundIndex& index) { index.validate(file.recordCount(), &eswinCollation()); });
    for (std::size_t number = 1; number <= area.orderCount(); ++number) {
        // Orders that are not TagOrder are skipped, so they are neither named in tags nor checked.
        auto* tag = dynamic_cast<TagOrder*>(&area.order(number));
        if (!tag) continue;
        // Names are gathered in order-number order, which the power-cut tests compare with the
        // list of tags they created.
        checked.tags.push_back(tag->name());
        EXPECT_EQ(differences(tag->entries(), freshSort(*tag, file)), "") << "tag " << tag->name();
    }
    // Every record number from 1 to the count is read, deleted records included.
    for (std::uint32_t recno = 1; recno <= file.recordCount(); ++recno)
        checked.rows.push_back(canonicalRow(file, recno));
    workspace().close(area.number());
    return checked;
}

}  // namespace kxtest
