/*
 * Tests TableFile, which reads and writes a table's records and memos over in-memory storage.
 * Three sample rows are written with `fill`, then read back value by value. They are also rendered
 * by `engineRows` and compared with what the `dbfreadRows` helper prints, for tables written here,
 * by other writers and by the Python dbf package. Further tests cover packed and zapped copies
 * written into new storage, clearing the production index flag in the header, and a header record
 * count that lags behind the file's size.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/db/canonical_text.h"
#include "platform/db/engine_error.h"
#include "platform/db/table_file.h"
#include "platform/rt/dates.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/temp_data_root.h"

namespace kx::db {
namespace {

// The memo field makes created files carry the memo version byte, as the first test checks.
const std::vector<FieldSpec> kStructure = {{"NAME", 'C', 12, 0},
                                           {"AMOUNT", 'N', 10, 2},
                                           {"BORN", 'D', 8, 0},
                                           {"OK", 'L', 1, 0},
                                           {"NOTES", 'M', 10, 0}};

// Our rows in the form dbfreadRows prints: live rows first, then deleted ones.
std::string engineRows(TableFile& table) {
    // Walks records by number whatever their deletion mark, reading the flag byte directly. Fields
    // whose isSystem is true are skipped.
    std::string live, deleted;
    Record record;
    for (std::uint32_t recno = 1; recno <= table.recordCount(); ++recno) {
        table.readRecord(recno, record);
        std::string line = record[0] == kDeletedFlag ? "*" : " ";
        for (std::size_t i = 0; i < table.fieldCount(); ++i) {
            if (table.field(i).isSystem()) continue;
            line += " " + table.field(i).name + "=" + canonicalValue(table.field(i), table.value(record, i));
        }
        (record[0] == kDeletedFlag ? deleted : live) += line + "\n";
    }
    return live + deleted;
}

struct Row {
    std::string name;
    double amount;
    Date born;
    bool ok;
    std::string notes;
};

// The rows cover a line break and quotes in a memo, an empty date and memo, and a negative amount.
// They also cover an amount filling all ten places (1234567.89) and a memo of 5000 bytes.
const Row kRows[] = {
    {"Ana", 12.5, Date{rt::dayNumber(2011, 6, 15)}, true, "first\r\nline \"quoted\""},
    {"Bo\xF1o", -3.25, Date{}, false, ""},
    {"Carla", 1234567.89, Date{rt::dayNumber(1999, 12, 31)}, true, std::string(5000, 'z')},
};

void fill(TableFile& table) {
    for (const Row& row : kRows) {
        Record record = table.blankRecord();
        table.setValue(record, 0, row.name);
        table.setValue(record, 1, row.amount);
        table.setValue(record, 2, row.born);
        table.setValue(record, 3, row.ok);
        table.setValue(record, 4, row.notes);
        table.appendRecord(record);
    }
}

TEST(TableFile, WrittenRowsReadBackAndTheFileStaysWellFormed) {
    MemoryStorage dbf, fpt;
    TableFile::create(dbf, &fpt, kStructure);
    {
        // This TableFile is destroyed at the end of the block, before the storage is opened again,
        // so the reader below sees what the writer left.
        TableFile table(dbf, &fpt);
        fill(table);
    }
    TableFile table(dbf, &fpt);
    ASSERT_EQ(table.recordCount(), 3u);
    const TableLayout& layout = table.layout();
    // The file holds the header, three records of recordLength bytes each, and one end-of-file
    // byte.
    EXPECT_EQ(dbf.size(), layout.headerLength + 3u * layout.recordLength + 1);
    EXPECT_EQ(dbf.bytes().back(), kEndOfFile);
    EXPECT_EQ(dbf.bytes()[0], kVersionWithMemo);
    Record record;
    for (std::uint32_t recno = 1; recno <= 3; ++recno) {
        const Row& row = kRows[recno - 1];
        table.readRecord(recno, record);
        // Text reads back padded with spaces to the field's twelve places.
        EXPECT_EQ(table.value(record, 0), FieldValue(row.name + std::string(12 - row.name.size(), ' ')));
        EXPECT_EQ(table.value(record, 1), FieldValue(row.amount));
        EXPECT_EQ(table.value(record, 2), FieldValue(row.born));
        EXPECT_EQ(table.value(record, 3), FieldValue(row.ok));
        EXPECT_EQ(table.value(record, 4), FieldValue(row.notes));
    }
}

TEST(TableFile, DbfreadReadsWhatWeWrite) {
    kxtest::TempDataRoot root;
    MemoryStorage dbf, fpt;
    TableFile::create(dbf, &fpt, kStructure);
    std::string ours;
    {
        TableFile table(dbf, &fpt);
        fill(table);
        Record record;
        table.readRecord(2, record);
        // Setting the first byte to the deletion flag and writing the record back marks row 2
        // deleted.
        record[0] = kDeletedFlag;
        table.writeRecord(2, record);
        // Flushed before rendering, so storage holds the final header and records when the bytes
        // are written out below.
        table.flush();
        ours = engineRows(table);
    }
    kxtest::writeBytes(root / "people.dbf", dbf.bytes());
    kxtest::writeBytes(root / "people.fpt", fpt.bytes());
    EXPECT_EQ(kxtest::dbfreadRows(root / "people.dbf"), ours);
}

TEST(TableFile, TablesOfOtherWritersReadAsDbfreadReadsThem) {
    bool any = false;
    for (const char* name : {"afox5.dbf", "types.dbf", "rooms.dbf"}) {
        auto path = kxtest::foreignFixture(name);
        // A missing fixture is skipped; the test as a whole skips only when none is found.
        if (!path) continue;
        any = true;
        MemoryStorage dbf(kxtest::readBytes(*path));
        MemoryStorage fpt;
        // The memo is looked for with an upper-case FPT extension. A table without one opens with
        // no memo storage.
        auto memoPath = std::filesystem::path(*path).replace_extension(".FPT");
        if (std::filesystem::exists(memoPath)) fpt = MemoryStorage(kxtest::readBytes(memoPath));
        TableFile table(dbf, fpt.size() ? &fpt : nullptr);
        EXPECT_EQ(engineRows(table), kxtest::dbfreadRows(*path)) << name;
        // Reading must leave the table's bytes unchanged.
        EXPECT_EQ(dbf.bytes(), kxtest::readBytes(*path)) << "reading changed " << name;
    }
    if (!any) GTEST_SKIP() << "the shared fixtures folder of other writers' tables is missing";
}

TEST(TableFile, TableWrittenByPythonDbfOpensWithTheSameValues) {
    kxtest::TempDataRoot root;
    auto path = root / "made.dbf";
    // The Python dbf package writes three rows: the second deleted, the third with an unset
    // logical and a 300-byte memo.
    kxtest::runPython(
        "import dbf, datetime\n"
        "t = dbf.Table('" +
        path.string() +
        "', 'NAME C(10); AMT N(8,2); BORN D; OK L; NOTES M', dbf_type='fp', codepage='cp1252')\n"
        "t.open(dbf.READ_WRITE)\n"
        "t.append(('Ana', 12.5, datetime.date(2011, 6, 15), True, 'a memo'))\n"
        "t.append(('Bo', -1, None, False, ''))\n"
        "t.append(('Cy', 0.25, datetime.date(2000, 2, 29), None, 'x' * 300))\n"
        "dbf.delete(t[1])\n"
        "t.close()\n");
    MemoryStorage dbf(kxtest::readBytes(path));
    MemoryStorage fpt(kxtest::readBytes(root / "made.fpt"));
    TableFile table(dbf, &fpt);
    // The deleted row is still counted.
    EXPECT_EQ(table.recordCount(), 3u);
    EXPECT_EQ(engineRows(table), kxtest::dbfreadRows(path));
}

TEST(TableFile, PackedCopyKeepsLiveRowsAndZappedCopyEmptiesTableAndMemo) {
    MemoryStorage dbf, fpt;
    TableFile::create(dbf, &fpt, kStructure);
    TableFile table(dbf, &fpt);
    fill(table);
    Record record;
    table.readRecord(1, record);
    record[0] = kDeletedFlag;
    // Record 1 is marked deleted, so the packed copy should keep rows 2 and 3.
    table.writeRecord(1, record);

    MemoryStorage packedDbf;
    table.writePacked(packedDbf);
    // The packed table reuses the original memo storage. Its memo pointers still find the
    // 5000-byte memo of what was record 3 and is now record 2.
    TableFile packed(packedDbf, &fpt);
    ASSERT_EQ(packed.recordCount(), 2u);
    // recordOffset(3) is where a third record would start, so the size allows exactly two records
    // and the end-of-file byte.
    EXPECT_EQ(packedDbf.size(), packed.layout().recordOffset(3) + 1);
    packed.readRecord(2, record);
    EXPECT_EQ(packed.value(record, 4), FieldValue(std::string(5000, 'z')));

    MemoryStorage zappedDbf, zappedFpt;
    // The zapped copy gets fresh memo storage that ends up holding only its header.
    table.writeZapped(zappedDbf, &zappedFpt);
    TableFile zapped(zappedDbf, &zappedFpt);
    EXPECT_EQ(zapped.recordCount(), 0u);
    EXPECT_EQ(zappedDbf.size(), zapped.layout().headerLength + 1u);
    EXPECT_EQ(zappedFpt.size(), kMemoHeaderSize);
}

TEST(TableFile, ProductionIndexFlagIsClearedInTheHeader) {
    MemoryStorage dbf;
    TableFile::create(dbf, nullptr, {{"A", 'C', 3, 0}});
    std::vector<std::uint8_t> bytes = dbf.bytes();
    // Byte 28 holds the table flags, read back as layout().tableFlags.
    bytes[28] = kFlagProductionIndex;
    MemoryStorage flagged(bytes);
    {
        TableFile table(flagged, nullptr);
        EXPECT_EQ(table.layout().tableFlags, kFlagProductionIndex);
        table.setProductionIndexFlag(false);
    }
    EXPECT_EQ(flagged.bytes()[28], 0);
    bytes[28] = 0;
    // Apart from byte 28 the bytes are unchanged, so clearing the flag rewrites nothing else.
    EXPECT_EQ(flagged.bytes(), bytes);
}

TEST(TableFile, CountBehindTheFileIsTakenFromTheSize) {
    MemoryStorage dbf;
    TableFile::create(dbf, nullptr, {{"A", 'C', 3, 0}});
    {
        TableFile table(dbf, nullptr);
        table.appendRecord(table.blankRecord());
        table.appendRecord(table.blankRecord());
    }
    std::vector<std::uint8_t> bytes = dbf.bytes();
    bytes[4] = 1;  // a header that lags behind another process's append
    MemoryStorage lagging(bytes);
    TableFile table(lagging, nullptr);
    // recordCount first reports the header's count. It reports two only after uncountedRecords has
    // found the extra record, so the order of these calls matters.
    EXPECT_EQ(table.recordCount(), 1u);
    EXPECT_EQ(table.uncountedRecords(), 1u);  // one record the header does not count yet
    EXPECT_EQ(table.recordCount(), 2u);
}

}  // namespace
}  // namespace kx::db
