/*
 * Tests the table commands against real files under a temporary root: appending from another
 * table, copying to a new one, locate and continue, and count. A fixture builds a four-field
 * source table through a Workspace, and `rows` prints each record as bracketed text, so one
 * comparison covers a whole table. Several tests run the byte-level RowCopier and per-field value
 * conversion on the same stored bytes. They require equal records or equal error text. Some
 * results are also read back by an outside reader through `dbfreadRows` once the areas are closed.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/db/engine_error.h"
#include "platform/db/row_copier.h"
#include "platform/db/table_commands.h"
#include "platform/db/workspace.h"
#include "platform/rt/dates.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/temp_data_root.h"

namespace kx::db {
namespace {

// Each test gets its own temporary data root and workspace, so tables made in one test are not
// seen by the next.
class TableCommandsTest : public ::testing::Test {
  protected:
    // Rows {CODE, QTY, NOTE}: ("A", 1, "memo A"), ("B", 2, ""), ("C", 3, "memo C"); B deleted.
    std::string makeSource() {
        std::string path = (root / "source.dbf").string();
        Table::create(path,
                      {{"CODE", 'C', 4, 0}, {"QTY", 'N', 6, 1}, {"NOTE", 'M', 10, 0}, {"WHEN", 'D', 8, 0}});
        // Exclusive use lets the rows be written without taking record locks.
        WorkArea& area = workspace.use(path, std::nullopt, {.exclusive = true});
        const char* codes[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            area.appendBlank();
            area.put(0, std::string(codes[i]));
            area.put(1, double(i + 1));
            // B's memo is written empty, so one row has a blank memo.
            area.put(2, i == 1 ? std::string() : std::string("memo ") + codes[i]);
            // WHEN gets 2011-01-01, 2011-01-02 and 2011-01-03 for A, B and C.
            area.put(3, Date{rt::dayNumber(2011, 1, i + 1)});
        }
        // Record 2 is B; the append and copy tests expect this deletion mark to be skipped or
        // carried.
        area.goTo(2);
        area.deleteRecord();
        // Closing releases the exclusive hold, so each test can reopen the file in the mode it
        // needs.
        workspace.closeCurrent();
        return path;
    }

    // Numbers are printed times ten and truncated, so QTY 1.0 shows as [10]. Dates print as dtos
    // text such as [20110101]. Logical values print nothing at all.
    std::vector<std::string> rows(WorkArea& area) {
        std::vector<std::string> seen;
        // goTop and skip follow the workspace's deleted setting, so when it is on, hidden rows
        // never appear here.
        for (area.goTop(); !area.eof(); area.skip()) {
            std::string row = area.deleted() ? "*" : "";
            for (std::size_t i = 0; i < area.fieldCount(); ++i) {
                FieldValue value = owned(area.get(i));
                if (auto text = std::get_if<std::string>(&value)) row += "[" + *text + "]";
                if (auto number = std::get_if<double>(&value))
                    row += "[" + std::to_string(int(*number * 10)) + "]";
                if (auto date = std::get_if<Date>(&value)) row += "[" + rt::dtos(date->julianDay) + "]";
            }
            seen.push_back(row);
        }
        return seen;
    }

    kxtest::TempDataRoot root;
    Workspace workspace;
};

TEST_F(TableCommandsTest, AppendFromIdenticalStructureSkipsDeletedRowsAndCarriesMemos) {
    std::string source = makeSource();
    std::string target = (root / "target.dbf").string();
    Table::create(target,
                  {{"CODE", 'C', 4, 0}, {"QTY", 'N', 6, 1}, {"NOTE", 'M', 10, 0}, {"WHEN", 'D', 8, 0}});
    WorkArea& area = workspace.use(target, std::nullopt, {});
    // Two rows arrive because B carries the deletion mark and is left out even though the deleted
    // setting is off.
    EXPECT_EQ(appendFrom(area, source), 2u);
    EXPECT_EQ(rows(area),
              (std::vector<std::string>{"[A   ][10][memo A][20110101]", "[C   ][30][memo C][20110103]"}));
    // The outside reader runs only after every area is closed, so it reads the file as the engine
    // left it.
    workspace.closeAll();
    EXPECT_EQ(kxtest::dbfreadRows(target),
              "  CODE=\"A\" QTY=1.0 NOTE=\"memo A\" WHEN=2011-01-01\n"
              "  CODE=\"C\" QTY=3.0 NOTE=\"memo C\" WHEN=2011-01-03\n");
}

TEST_F(TableCommandsTest, AppendFromMatchesFieldsByNameAndConvertsTypes) {
    std::string source = makeSource();
    std::string target = (root / "other.dbf").string();
    // The target fields come in another order and types: WHEN and QTY become text, CODE narrows to
    // two, and EXTRA has no source field.
    Table::create(target,
                  {{"WHEN", 'C', 8, 0}, {"EXTRA", 'L', 1, 0}, {"QTY", 'C', 6, 0}, {"CODE", 'C', 2, 0}});
    WorkArea& area = workspace.use(target, std::nullopt, {.exclusive = true});
    EXPECT_EQ(appendFrom(area, source), 2u);
    // Four fields show three brackets because `rows` prints no logical. The date arrives as its
    // dtos text, QTY 1 as "   1.0" right-aligned in six places, and CODE is cut to "A ".
    EXPECT_EQ(rows(area), (std::vector<std::string>{"[20110101][   1.0][A ]", "[20110103][   3.0][C ]"}));
}

// Between different structures, texts and logicals of one type and size arrive as conversion leaves them:
// texts byte for byte, logicals as T or F whatever letter the source stored.
TEST_F(TableCommandsTest, AppendFromCarriesTextsAndLogicalsOfOneShapeAsConversionWould) {
    std::string source = (root / "flags.dbf").string();
    Table::create(source, {{"NAME", 'C', 3, 0}, {"OK", 'L', 1, 0}});
    WorkArea& from = workspace.use(source, std::nullopt, {.exclusive = true});
    const std::string stored = "TFt? y";
    for (char flag : stored) {
        // Byte 0 is the deletion flag, bytes 1 to 3 hold NAME, and byte 4 holds OK, which gets the
        // same letter as NAME's last byte.
        Record image = from.table().file().blankRecord();
        image[1] = 0xF1;
        image[2] = 0;
        image[3] = std::uint8_t(flag);
        image[4] = std::uint8_t(flag);
        from.appendRecord(image);
    }
    workspace.closeCurrent();
    std::string target = (root / "flipped.dbf").string();
    // The target swaps the order, so OK sits at byte 1 and NAME at bytes 2 to 4, and each field
    // lands at a different offset than in the source.
    Table::create(target, {{"OK", 'L', 1, 0}, {"NAME", 'C', 3, 0}});
    WorkArea& area = workspace.use(target, std::nullopt, {.exclusive = true});
    EXPECT_EQ(appendFrom(area, source), stored.size());
    std::string flags;
    for (area.goTop(); !area.eof(); area.skip()) {
        const Record& image = area.record();
        // NAME's three bytes, zero byte included, must arrive unchanged.
        EXPECT_EQ(std::string(image.begin() + 2, image.end()),
                  std::string("\xF1\0", 2) + stored[flags.size()]);
        flags += char(image[1]);
    }
    // Traced letter by letter: T and t become T; F, ? and space become F; y becomes T.
    EXPECT_EQ(flags, "TFTFFT");
}

// What a row of stored bytes becomes through the copier, and through conversion of each field's value (the
// way every field went before fields were copied as bytes): the record, or the error raised.
void expectCopiedAsConverted(const kxtest::TempDataRoot& root, const std::vector<FieldSpec>& from,
                             const std::vector<FieldSpec>& to,
                             const std::vector<std::vector<std::string_view>>& stored) {
    // Every call recreates the same two file names; the tables opened here are released when the
    // function returns.
    std::string sourcePath = (root / "from.dbf").string();
    std::string targetPath = (root / "to.dbf").string();
    Table::create(sourcePath, from);
    Table::create(targetPath, to);
    auto source = Table::open(sourcePath, {.exclusive = true});
    auto target = Table::open(targetPath, {.exclusive = true});
    // One copier is built for the pair of tables and then used for every row.
    RowCopier copier(source->file(), *target);
    // Turns either result into one string, the record's bytes or "error " plus the message, so a
    // single comparison covers both.
    auto outcome = [](const std::function<Record()>& copy) {
        try {
            Record image = copy();
            return std::string(image.begin(), image.end());
        } catch (const EngineError& error) {
            return std::string("error ") + error.what();
        }
    };
    for (const auto& row : stored) {
        Record image = source->file().blankRecord();
        std::string shown;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const FieldDescriptor& field = source->file().field(i);
            // Each string is written raw at its field's offset over a blank record. A shorter
            // string, such as the seven-byte "****.**" in an eight-wide field, leaves the
            // remaining bytes blank. No string may be longer than its field.
            std::copy(row[i].begin(), row[i].end(), image.begin() + field.offset);
            shown += "[" + std::string(row[i]) + "]";
        }
        std::string converted = outcome([&] {
            Record into = target->file().blankRecord();
            for (std::size_t i = 0; i < row.size(); ++i) {
                const FieldDescriptor& field = source->file().field(i);
                // Fields are matched by name, and every source field must exist in the target.
                std::size_t j = *target->file().fieldIndex(field.name);
                // When convertValue gives no value, the target field keeps its blank bytes.
                if (auto value = convertValue(field, source->file().value(image, i), target->file().field(j)))
                    target->setValue(into, j, *value);
            }
            return into;
        });
        // The shown row is printed on a mismatch to tell which stored bytes disagreed.
        EXPECT_EQ(outcome([&] { return copier.copy(image); }), converted) << shown;
    }
}

// Numbers and dates between fields of one definition arrive as conversion writes them, whatever bytes the
// source holds: those the engine writes, and those other writers leave (blanks, zeros in front, a minus zero,
// a number left-aligned, overflow stars, dates that do not exist, more digits than are read exactly).
TEST_F(TableCommandsTest, AppendFromCarriesNumbersAndDatesOfOneDefinitionAsConversionWould) {
    const std::vector<FieldSpec> structure = {
        {"QTY", 'N', 8, 2}, {"WHOLE", 'N', 5, 0}, {"BIG", 'N', 18, 2}, {"WHEN", 'D', 8, 0}};
    // The target holds the same four definitions in reverse order, so every field changes place
    // while keeping its definition.
    expectCopiedAsConverted(root, structure, std::vector<FieldSpec>(structure.rbegin(), structure.rend()),
                            {
                                {"   12.50", "   42", "   999999999999.99", "20110131"},
                                {"-1234.05", "-9999", "  -12345678901.23", "00010101"},
                                {"    0.00", "    0", "              0.00", "99991231"},
                                {"   -0.00", "   -0", "  9999999999999.99", "20240229"},
                                {"00012.50", "00042", " 99999999999999.99", "19000229"},
                                {"12.5    ", "42   ", " 123456789012345.6", "20110230"},
                                {"        ", "     ", "                  ", "        "},
                                {"****.**", "*****", "              .50", "2011013 "},
                                {"   12.5 ", "  4 2", "         -12.5000", "00000000"},
                                {"  1234.5", "  +42", "            1e3.00", "99999999"},
                            });
}

// Between fields of other definitions too: texts cut and padded, logicals as T/F or "T"/"F", numbers into
// narrower and wider fields (digits that do not fit raise what conversion raises) and into texts, dates
// into texts; each with the bytes the engine writes and those other writers leave.
TEST_F(TableCommandsTest, AppendFromBetweenDefinitionsWritesWhatConversionWould) {
    // The last text holds a zero byte, so it is built with an explicit length of eight.
    const std::vector<std::string_view> texts = {"abcdefgh", "ab      ", "        ", "  ab cd ",
                                                 std::string_view("\xF1\0xyz   ", 8)};
    const std::vector<std::string_view> flags = {"T", "F", "t", "y", "Y", "n", "?", " "};
    const std::vector<std::string_view> amounts = {
        "   12.50", "-1234.05", "    0.00", "   -0.00", "00012.50", "12.5    ", "        ", "****.**",
        "  1234.5", "99999.99", "-9999.99", "   -0.50", "    9.99", " 1234.05", " -999.99"};
    const std::vector<std::string_view> days = {"20110131", "00010101", "20240229", "19000229",
                                                "        ", "2011013 ", "00000000", "99999999"};
    struct Case {
        FieldSpec from, to;
        // Refers to one of the vectors above, which outlive every case.
        const std::vector<std::string_view>& stored;
    };
    const std::vector<Case> cases = {
        {{"F", 'C', 8, 0}, {"F", 'C', 5, 0}, texts},   {{"F", 'C', 8, 0}, {"F", 'C', 12, 0}, texts},
        {{"F", 'L', 1, 0}, {"F", 'L', 1, 0}, flags},   {{"F", 'L', 1, 0}, {"F", 'C', 3, 0}, flags},
        {{"F", 'N', 8, 2}, {"F", 'N', 6, 2}, amounts}, {{"F", 'N', 8, 2}, {"F", 'N', 14, 2}, amounts},
        {{"F", 'N', 8, 2}, {"F", 'F', 9, 2}, amounts}, {{"F", 'N', 8, 2}, {"F", 'N', 8, 1}, amounts},
        {{"F", 'N', 8, 2}, {"F", 'N', 4, 2}, amounts}, {{"F", 'N', 8, 2}, {"F", 'C', 10, 0}, amounts},
        {{"F", 'N', 8, 2}, {"F", 'C', 5, 0}, amounts}, {{"F", 'N', 8, 6}, {"F", 'N', 12, 6}, amounts},
        {{"F", 'N', 8, 0}, {"F", 'N', 4, 0}, amounts}, {{"F", 'C', 8, 0}, {"F", 'N', 8, 2}, amounts},
        {{"F", 'D', 8, 0}, {"F", 'C', 8, 0}, days},    {{"F", 'D', 8, 0}, {"F", 'C', 4, 0}, days},
        {{"F", 'D', 8, 0}, {"F", 'C', 10, 0}, days},   {{"F", 'C', 8, 0}, {"F", 'D', 8, 0}, days},
    };
    for (const Case& one : cases) {
        // The trace names each pair by type, length and decimals, for example N8,2 to N6,2.
        SCOPED_TRACE(std::string(1, one.from.type) + std::to_string(one.from.length) + "," +
                     std::to_string(one.from.decimals) + " to " + std::string(1, one.to.type) +
                     std::to_string(one.to.length) + "," + std::to_string(one.to.decimals));
        std::vector<std::vector<std::string_view>> rows;
        for (std::string_view bytes : one.stored)
            rows.push_back({bytes.substr(0, std::size_t(one.from.length))});
        // KEEP follows F in the source but comes first in the target, so F moves from offset 1 to
        // offset 3. KEEP's source bytes are never written and stay blank.
        expectCopiedAsConverted(root, {one.from, {"KEEP", 'C', 2, 0}}, {{"KEEP", 'C', 2, 0}, one.to}, rows);
    }
}

TEST_F(TableCommandsTest, CopyToWritesTheRowsTheAreaShows) {
    std::string source = makeSource();
    WorkArea& area = workspace.use(source, std::nullopt, {});
    std::string copy = (root / "copy.dbf").string();
    // All three rows are copied, deleted B included, while the deleted setting is off.
    EXPECT_EQ(copyTo(area, copy), 3u);
    workspace.settings().deleted = true;
    std::string visible = (root / "visible.dbf").string();
    EXPECT_EQ(copyTo(area, visible), 2u);
    // Copying walks the area and leaves it at end of file.
    EXPECT_TRUE(area.eof());
    WorkArea& copied = workspace.use(copy, std::nullopt, {});
    // The setting is turned off again before printing, otherwise `rows` would hide B. The star on
    // B shows that the copy kept its deletion mark.
    workspace.settings().deleted = false;
    EXPECT_EQ(rows(copied),
              (std::vector<std::string>{"[A   ][10][memo A][20110101]", "*[B   ][20][][20110102]",
                                        "[C   ][30][memo C][20110103]"}));
}

TEST_F(TableCommandsTest, LocateContinueAndCount) {
    std::string source = makeSource();
    WorkArea& area = workspace.use(source, std::nullopt, {});
    // The inner lambda copies limit because the outer call's parameter is gone once qtyAbove
    // returns. area is captured by reference and read at each test.
    auto qtyAbove = [&](double limit) {
        return [&area, limit] { return std::get<double>(area.get(1)) > limit; };
    };
    EXPECT_TRUE(locate(area, qtyAbove(1)));
    // Record 2 is B: deleted but visible with the setting off, and its QTY 2 is the first above 1.
    EXPECT_EQ(area.recno(), 2u);
    EXPECT_TRUE(continueLocate(area));
    EXPECT_EQ(area.recno(), 3u);
    // No row after C matches, so continueLocate fails and leaves the area at end of file with
    // found cleared.
    EXPECT_FALSE(continueLocate(area));
    EXPECT_TRUE(area.eof());
    EXPECT_FALSE(area.found());
    // B and C have QTY above 1; without a condition, all three records count.
    EXPECT_EQ(count(area, qtyAbove(1)), 2u);
    EXPECT_EQ(count(area), 3u);
    workspace.settings().deleted = true;
    // Hiding deleted rows leaves only C, so the count drops to one and locate now stops at record
    // 3.
    EXPECT_EQ(count(area, qtyAbove(1)), 1u);
    EXPECT_TRUE(locate(area, qtyAbove(1)));
    EXPECT_EQ(area.recno(), 3u);
}

}  // namespace
}  // namespace kx::db
