/*
 * Runs the built dbfdump program on tables made by the engine and checks what it prints:
 * structure, rows, deletion flags, memos and index tags with their keys. It also checks the exit
 * codes, the report for a path code page 1252 cannot hold, and the reports for an index that does
 * not fit its table or has been cut short. run goes through the shell with standard error merged
 * into the output. runProgram, from the support helpers, passes arguments without a shell and is
 * used where paths hold blanks or non-ASCII bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/db/engine.h"
#include "platform/db/workspace.h"
#include "platform/os/windows_path.h"
#include "platform/rt/dates.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/temp_data_root.h"

namespace kx::db {
namespace {

std::string run(const std::string& arguments, int& status) {
    // The arguments are appended unquoted, so the shell splits them on blanks.
    std::string command = std::string(KX_DBFDUMP_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer;
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), got);
    // WEXITSTATUS takes dbfdump's exit code out of the wait status pclose returns.
    status = WEXITSTATUS(::pclose(pipe));
    return output;
}

TEST(Dbfdump, ATableUnderAccentsAndABlankIsReadAndAPathTheCodePageCannotHoldEndsWithOne) {
    kxtest::TempDataRoot root;
    // The literal is split into pieces because a \x escape takes in every hex digit that follows,
    // and "a" and "d" are hex digits.
    const std::filesystem::path folder = root /
                                         "Jos\xC3\xA9 \xC3\x91"
                                         "and\xC3\xBA";
    std::filesystem::create_directory(folder);
    // The table is created through the Windows form of the path, while dbfdump is given the Linux
    // path, as a user would type it.
    Table::create(os::windowsPathFromLinux(folder / "Cuentas.dbf"), {{"NAME", 'C', 4, 0}});
    const kxtest::ProgramRun read = kxtest::runProgram({KX_DBFDUMP_PATH, (folder / "Cuentas.dbf").string()});
    EXPECT_EQ(read.exitCode, 0) << read.output;
    EXPECT_NE(read.output.find("fields 1"), std::string::npos) << read.output;

    const std::filesystem::path foreign = root / "\xE6\x97\xA5\xE6\x9C\xAC.dbf";  // two Japanese characters
    const kxtest::ProgramRun refused = kxtest::runProgram({KX_DBFDUMP_PATH, foreign.string()});
    // The whole output must be the single refusal line, with exit code 1.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output,
              "dbfdump: the path " + foreign.string() +
                  " holds characters that the Windows code page 1252 cannot hold; give a path "
                  "without them\n");
}

TEST(Dbfdump, PrintsStructureRowsFlagsAndMemos) {
    kxtest::TempDataRoot root;
    std::string path = (root / "dump.dbf").string();
    Table::create(path, {{"NAME", 'C', 6, 0},
                         {"PRICE", 'N', 7, 2},
                         {"DAY", 'D', 8, 0},
                         {"OK", 'L', 1, 0},
                         {"NOTE", 'M', 10, 0}});
    {
        // The block ends before dbfdump runs, so this local workspace and its area are gone by the
        // time the file is read.
        Workspace workspace;
        WorkArea& area = workspace.use(path, std::nullopt, {.exclusive = true});
        area.appendBlank();
        // Split for the same reason as the folder name above: the "a" after \xF1 would otherwise
        // be read as a further hex digit. In the expected output this byte appears as a two-byte
        // UTF-8 sequence.
        area.put(0, std::string("Ca\xF1"
                                "a"));
        area.put(1, -2.5);
        area.put(2, Date{rt::dayNumber(2011, 6, 15)});
        area.put(3, true);
        area.put(4, std::string("two\r\nlines \"quoted\""));
        area.appendBlank();
        // The second, blank record is deleted, and it prints as "2*" with empty text, 0.00, an
        // empty date and F.
        area.deleteRecord();
    }
    int status = -1;
    std::string output = run(path, status);
    EXPECT_EQ(status, 0);
    // Only the part from "fields" on is compared whole; the lines before it are checked only
    // through their first 12 characters below.
    std::string rows = output.substr(output.find("fields"));
    EXPECT_EQ(rows,
              "fields 5\n"
              "  NAME C 6 0\n"
              "  PRICE N 7 2\n"
              "  DAY D 8 0\n"
              "  OK L 1 0\n"
              "  NOTE M 10 0\n"
              "rows\n"
              "1  NAME=\"Ca\xC3\xB1"
              "a\" PRICE=-2.50 DAY=2011-06-15 OK=T NOTE=\"two\\x0D\\x0Alines \\\"quoted\\\"\"\n"
              "2* NAME=\"\" PRICE=0.00 DAY= OK=F NOTE=\"\"\n");
    EXPECT_EQ(output.substr(0, 12), "version 0xF5");

    // A missing table ends with exit code 1; its message is not checked.
    run((root / "missing.dbf").string(), status);
    EXPECT_EQ(status, 1);
}

TEST(Dbfdump, PrintsEveryTagWithItsKeysInOrder) {
    kxtest::TempDataRoot root;
    std::string path = (root / "tags.dbf").string();
    Table::create(path, {{"NAME", 'C', 4, 0}, {"PRICE", 'N', 6, 2}, {"DAY", 'D', 8, 0}});
    ASSERT_TRUE(useArea(true, path, "", false, false));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(appendBlank());
        fieldPut(1, rt::Value::string(i == 1 ? "b" : "a"));
        // Record i gets price 1.5 - i, so records 1, 2 and 3 hold 1.5, 0.5 and -0.5, and names a,
        // b and a.
        fieldPut(2, rt::Value::decimal(1.5 - i, 2));
        fieldPut(3, rt::Value::date(rt::dayNumber(2011, 6, 15 + i)));
    }
    // Unique and filtered on PRICE > 0: record 3 (-0.5) fails the filter, so only "A" 1 and "B" 2
    // are listed.
    ASSERT_TRUE(createTag("NAME", "UPPER(NAME)", "PRICE > 0", true));
    ASSERT_TRUE(createTag("PRICE", "PRICE"));
    ASSERT_TRUE(createTag("DAY", "DAY", "", false, true));
    workspace().closeAll();
    int status = -1;
    std::string output = run(path, status);
    EXPECT_EQ(status, 0);
    // PRICE keys come out as -0.5, 0.5, 1.5, the reverse of record order, because the prices fall
    // as the record number rises.
    EXPECT_EQ(output.substr(output.find("index")),
              "index tags.cdx\n"
              "tag NAME key \"UPPER(NAME)\" for \"PRICE > 0\" character 4 unique\n"
              "  \"A\" 1\n"
              "  \"B\" 2\n"
              "tag PRICE key \"PRICE\" for \"\" numeric 8\n"
              "  -0.5 3\n"
              "  0.5 2\n"
              "  1.5 1\n"
              "tag DAY key \"DAY\" for \"\" date 8 descending\n"
              "  2011-06-15 1\n"
              "  2011-06-16 2\n"
              "  2011-06-17 3\n");
}

// A tag whose key names a field the table lacks (or a damaged index) is told on a line of its own with
// exit code 1; the structure and the rows are still printed.
TEST(Dbfdump, AnIndexThatDoesNotFitItsTableIsToldAndTheRowsStillPrinted) {
    kxtest::TempDataRoot root;
    const std::string path = (root / "unfit.dbf").string();
    Table::create(path, {{"CODE", 'C', 4, 0}, {"NAME", 'C', 6, 0}});
    ASSERT_TRUE(useArea(true, path, "", false, false));
    ASSERT_TRUE(appendBlank());
    fieldPut(1, rt::Value::string("0001"));
    ASSERT_TRUE(createTag("CODE", "CODE"));
    ASSERT_TRUE(createTag("NAME", "UPPER(NAME)"));
    workspace().closeAll();
    auto bytes = kxtest::readBytes(path);
    // The DBF header is 32 bytes and each field descriptor is 32 bytes, so offset 64 is where the
    // second descriptor's name starts. "NOMBRE" replaces "NAME", which leaves tag NAME's key
    // UPPER(NAME) unable to resolve.
    std::copy_n("NOMBRE", 6, bytes.begin() + 32 + 32);  // the second field's name
    kxtest::writeBytes(path, bytes);

    const kxtest::ProgramRun run = kxtest::runProgram({KX_DBFDUMP_PATH, path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("1  CODE=\"0001\" NOMBRE=\"\"\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("dbfdump: " + path +
                              ": production index damaged: unfit.cdx: the key of tag NAME cannot be computed "
                              "on this table (Variable does not exist: NAME): UPPER(NAME)\n"),
              std::string::npos)
        << run.output;

    // Cutting the index to 700 bytes damages it. The rows must still print, and only the start of
    // the damage line is checked.
    std::filesystem::resize_file(root / "unfit.cdx", 700);
    const kxtest::ProgramRun cut = kxtest::runProgram({KX_DBFDUMP_PATH, path});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_NE(cut.output.find("rows\n1  CODE="), std::string::npos) << cut.output;
    EXPECT_NE(cut.output.find("dbfdump: " + path + ": production index damaged: unfit.cdx"),
              std::string::npos)
        << cut.output;
}

}  // namespace
}  // namespace kx::db
