/*
 * Checks the mkinstall tool end to end: option parsing, then built installations whose tables are
 * read back by the Python dbfread library and compared with the catalogue. Options come from
 * parseOptions through parsed(), and makeInstallation builds the folders and returns a summary.
 * readWithDbfread turns every table under a root into one text line, so structures and row counts
 * can be compared. Further tests cover the version and company tables, seeding, per-table row
 * counts, code-page handling of the root path and refusal of a folder that is not empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/windows_path.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/temp_data_root.h"
#include "tools/mkinstall/catalogue.h"
#include "tools/mkinstall/installation.h"
#include "tools/mkinstall/options.h"

namespace {

using namespace kx::mkinstall;
using kx::app::Edition;
namespace fs = std::filesystem;

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Puts the program name first as argv would have it. A parse error fails the test, and std::get
// then throws because the variant holds the message.
Options parsed(std::vector<const char*> args) {
    args.insert(args.begin(), "mkinstall");
    auto result = parseOptions(int(args.size()), args.data());
    if (auto* error = std::get_if<std::string>(&result)) ADD_FAILURE() << *error;
    return std::get<Options>(result);
}

TEST(MkinstallOptions, DefaultsAndChoices) {
    // With only a root: Zenda, release 01, three companies and no previous installation.
    const Options defaults = parsed({"root"});
    EXPECT_EQ(defaults.edition, Edition::Zenda);
    EXPECT_EQ(defaults.stamp.release, "01");
    EXPECT_EQ(defaults.companies, 3);
    EXPECT_FALSE(defaults.previous);
    EXPECT_EQ(defaults.root, "root");

    const Options chosen = parsed({"--edition", "L", "--release", "other-year", "--companies", "5", "--rows",
                                   "7", "--seed", "42", "--previous", "dir"});
    EXPECT_EQ(chosen.edition, Edition::Lumina);
    // The other-year release gets a version text without 2011 and the structures of release 9.
    EXPECT_EQ(chosen.stamp.version.find("2011"), std::string::npos);
    EXPECT_EQ(chosen.stamp.structureRelease, 9);
    EXPECT_EQ(chosen.companies, 5);
    EXPECT_EQ(chosen.rows, 7);
    EXPECT_EQ(chosen.seed, 42u);
    EXPECT_TRUE(chosen.previous);
}

TEST(MkinstallOptions, RefusesWhatItCannotBuild) {
    // Each set must come back as a message rather than Options. The table-rows sets cover a
    // missing '=', a non-numeric count, a table outside the companies and an unknown table.
    const std::vector<std::vector<const char*>> refused = {
        {},
        {"--edition", "X", "root"},
        {"--release", "10", "root"},
        {"--release", "1", "root"},
        {"--companies", "999", "root"},
        {"--rows", "-1", "root"},
        {"--seed", "abc", "root"},
        {"--rows"},
        {"root", "other"},
        {"--verbose", "root"},
        {"--table-rows", "Diario", "root"},
        {"--table-rows", "Diario=x", "root"},
        {"--table-rows", "Empresa=5", "root"},  // not a company table
        {"--table-rows", "Nada=5", "root"},
    };
    // Taken by value so inserting the program name leaves the list itself unchanged.
    for (auto args : refused) {
        args.insert(args.begin(), "mkinstall");
        EXPECT_TRUE(std::holds_alternative<std::string>(parseOptions(int(args.size()), args.data())))
            << args.size();
    }
}

// Every table of the given installations as the independent reader sees it: "path|fields|live|deleted".
std::map<std::string, std::string> readWithDbfread(const fs::path& root) {
    const std::string output = kxtest::runPython(R"PY(
import os, sys, dbfread
root = ')PY" + root.string() + R"PY('
for folder, dirs, files in sorted(os.walk(root)):
    dirs.sort()
    for name in sorted(files):
        if not name.lower().endswith('.dbf'):
            continue
        table = dbfread.DBF(os.path.join(folder, name), encoding='cp1252', load=True)
        fields = ';'.join('%s %s %d %d' % (f.name, f.type, f.length, f.decimal_count) for f in table.fields)
        print('%s|%s|%d|%d' % (os.path.relpath(os.path.join(folder, name), root), fields, len(table.records),
                               len(table.deleted)))
)PY");
    std::map<std::string, std::string> tables;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        tables[line.substr(0, line.find('|'))] = line;
    return tables;
}

// Builds the same NAME TYPE LENGTH DECIMALS list as the Python script, upper-casing the names to
// match how the reader reports them.
std::string fieldsText(const TableDef& table) {
    std::string text;
    for (const FieldDef& field : table.fields) {
        if (!text.empty()) text += ';';
        text += upper(std::string(field.name)) + " " + field.type + " " + std::to_string(field.length) + " " +
                std::to_string(field.decimals);
    }
    return text;
}

TEST(Mkinstall, EveryEditionAndReleaseReadsBackWithTheCatalogueStructures) {
    kxtest::TempDataRoot temp;
    struct Made {
        Options options;
        InstallationSummary summary;
    };
    std::vector<Made> made;
    // Three editions by eleven releases give 33 installations, each in its own folder; other-year
    // and unknown are checked against their structure release.
    for (const char* edition : {"Z", "M", "L"}) {
        for (const char* release :
             {"01", "02", "03", "04", "05", "06", "07", "08", "09", "other-year", "unknown"}) {
            const std::string folder = (temp / (std::string(edition) + release)).string();
            Options options = parsed({"--edition", edition, "--release", release, "--companies", "2",
                                      "--rows", "40", "--previous", folder.c_str()});
            made.push_back({options, makeInstallation(options)});
        }
    }
    const auto read = readWithDbfread(temp.path());

    // Counts every table expected over all installations, so the size check at the end catches any
    // extra one.
    std::size_t expectedTables = 0;
    for (const Made& m : made) {
        const std::string name = m.options.root.filename().string();
        SCOPED_TRACE(name);
        long long rows = 0;
        for (const TableFile& file : installationTables()) {
            // Only files the catalogue places for this edition and structure release are expected.
            if (!placedIn(file, m.options.edition, m.options.stamp.structureRelease)) continue;
            std::vector<std::string> folders;
            switch (file.place) {
                case Place::Emp:
                    folders = {"emp"};
                    break;
                case Place::Tmp:
                    folders = {"tmp"};
                    break;
                case Place::Inf:
                    folders = {"inf"};
                    break;
                case Place::PreviousInf:
                    folders = {"Anterior/inf"};
                    break;
                case Place::Company:
                    // One folder per company, matching --companies 2.
                    folders = {"Emp001", "Emp002"};
                    break;
            }
            for (const std::string& folder : folders) {
                const std::string path = name + "/" + folder + "/" + std::string(file.fileName);
                ++expectedTables;
                const auto found = read.find(path);
                ASSERT_NE(found, read.end()) << path;
                std::istringstream parts(found->second);
                std::string ignored, fields, live, deleted;
                std::getline(parts, ignored, '|');
                std::getline(parts, fields, '|');
                std::getline(parts, live, '|');
                std::getline(parts, deleted, '|');
                EXPECT_EQ(fields, fieldsText(*file.table)) << path;
                // Deleted rows count too: the summary's total is live plus deleted rows.
                rows += std::stoll(live) + std::stoll(deleted);
            }
        }
        EXPECT_EQ(rows, m.summary.rows);
    }
    EXPECT_EQ(read.size(), expectedTables);  // nothing written beyond the catalogue
}

TEST(Mkinstall, VersionTableAndCompaniesSayWhatWasAskedFor) {
    kxtest::TempDataRoot temp;
    struct Case {
        const char* release;
        const char* line;
    };
    const Case cases[] = {
        {"01", "Tabrix 2011|2010-09-01|01"},      {"05", "Tabrix 2011|2011-03-11|05"},
        {"09", "Tabrix 2011|2011-06-15|09"},      {"other-year", "Tabrix 2010|2009-09-01|09"},
        {"unknown", "Tabrix 2011|2011-07-20|09"},
    };
    for (const Case& c : cases) {
        const fs::path root = temp / c.release;
        // Only release 05 is built with --previous, so only its CPATHACT names the previous
        // installation's emp folder.
        const bool previous = std::string(c.release) == "05";
        std::vector<const char*> args = {"--edition",   "M", "--release", c.release,
                                         "--companies", "4", "--rows",    "5"};
        if (previous) args.push_back("--previous");
        const std::string rootText = root.string();
        args.push_back(rootText.c_str());
        makeInstallation(parsed(args));
        const std::string output = kxtest::runPython(R"PY(
import dbfread
root = ')PY" + rootText + R"PY('
v = list(dbfread.DBF(root + '/emp/VersionM.dbf', encoding='cp1252'))
print(len(v))
print('%s|%s|%s' % (v[0]['VERSION'], v[0]['FECHA'].isoformat(), v[0]['RELEASE']))
print(v[0]['CPATHACT'])
e = dbfread.DBF(root + '/emp/Empresa.dbf', encoding='cp1252', load=True)
print(' '.join(r['COD'] for r in e.records), '|', ' '.join(r['COD'] for r in e.deleted))
)PY");
        const fs::path installation = previous ? previousInstallationOf(root) : root;
        // One version row with version, date and release joined by '|', the emp path in Windows
        // form ending in a backslash, then companies 001 to 004 live and 999 deleted.
        EXPECT_EQ(output, "1\n" + std::string(c.line) + "\n" +
                              kx::os::windowsPathFromLinux(installation / "emp") +
                              "\\\n001 002 003 004 | 999\n")
            << c.release;
    }
}

TEST(Mkinstall, TheSeedDecidesTheRows) {
    kxtest::TempDataRoot temp;
    const auto make = [&](const char* name, const char* seed) {
        const std::string root = (temp / name).string();
        makeInstallation(parsed({"--seed", seed, "--rows", "30", root.c_str()}));
        return kxtest::readBytes(temp / name / "Emp001" / "Diario.dbf");
    };
    // The same seed gives the same journal bytes, and different seeds must give different ones.
    EXPECT_EQ(make("a", "7"), make("b", "7"));
    EXPECT_NE(make("c", "7"), make("d", "8"));
}

TEST(Mkinstall, TablesCanHaveTheirOwnRowCount) {
    kxtest::TempDataRoot temp;
    const std::string root = (temp / "big").string();
    const Options options = parsed({"--companies", "2", "--rows", "4", "--table-rows", "diario=90",
                                    "--table-rows", "VENCI.DBF=50", root.c_str()});
    // Table names are upper-cased and lose their .dbf extension.
    EXPECT_EQ(options.tableRows, (std::map<std::string, int>{{"DIARIO", 90}, {"VENCI", 50}}));
    makeInstallation(options);
    const auto read = readWithDbfread(temp / "big");
    for (const char* company : {"Emp001", "Emp002"}) {
        // Live and deleted rows (one in 37 is deleted) add up to the count asked for.
        EXPECT_TRUE(read.at(std::string(company) + "/Diario.dbf").ends_with("|88|2")) << company;
        // 50 rows give 49 live and one deleted; babeltra has no count of its own, so it takes the
        // 4 of --rows with none deleted.
        EXPECT_TRUE(read.at(std::string(company) + "/venci.dbf").ends_with("|49|1")) << company;
        EXPECT_TRUE(read.at(std::string(company) + "/babeltra.dbf").ends_with("|4|0")) << company;
    }
}

TEST(Mkinstall, TheProgramTakesARootWithAccentsAndABlankAndRefusesOneTheCodePageCannotHold) {
    kxtest::TempDataRoot temp;
    // The root is given as UTF-8 bytes holding accented letters and a blank.
    const fs::path root = temp /
                          "Jos\xC3\xA9 \xC3\x91"
                          "and\xC3\xBA";
    const kxtest::ProgramRun made =
        kxtest::runProgram({KX_MKINSTALL_PATH, "--companies", "1", root.string()});
    EXPECT_EQ(made.exitCode, 0) << made.output;
    // The version table names the emp folder in the program's code page.
    EXPECT_NE(kxtest::dbfreadRows(root / "emp" / "VersionZ.dbf")
                  .find("Jos\xE9 \xD1"
                        "and\xFA"),
              std::string::npos);
    // The build must get as far as writing the journal's index.
    EXPECT_TRUE(fs::exists(root / "Emp001" / "Diario.cdx"));

    const fs::path foreign = temp / "\xE6\x97\xA5\xE6\x9C\xAC";  // two Japanese characters
    const kxtest::ProgramRun refused = kxtest::runProgram({KX_MKINSTALL_PATH, foreign.string()});
    // A path the code page cannot hold ends with exit code 1 and this exact message, and no folder
    // is created for it.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output,
              "mkinstall: the path " + foreign.string() +
                  " holds characters that the Windows code page 1252 cannot hold; give a path "
                  "without them\n");
    EXPECT_FALSE(fs::exists(foreign));
}

TEST(Mkinstall, NeverWritesIntoAFolderThatHoldsSomething) {
    kxtest::TempDataRoot temp;
    kxtest::writeBytes(temp / "keep.txt", {'k'});
    // Any entry already in the root makes makeInstallation throw, leaving that file as it was and
    // creating no emp folder.
    EXPECT_THROW(makeInstallation(parsed({temp.path().c_str()})), std::runtime_error);
    EXPECT_EQ(kxtest::readBytes(temp / "keep.txt"), std::vector<std::uint8_t>{'k'});
    EXPECT_FALSE(fs::exists(temp / "emp"));
}

}  // namespace
