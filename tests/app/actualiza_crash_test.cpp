// actualiza stopped as users and machines stop it: killed at random moments, asked to stop by SIGTERM or
// Ctrl-C, on a full disk, reading a previous installation it may not write. After each, every table opens
// with its header's count and tags that match its rows, and the next run ends as an uninterrupted run ends.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/db/engine.h"
#include "platform/db/tag_order.h"
#include "platform/os/windows_path.h"
#include "tests/app/actualiza_run.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/platform/db/crash/table_check.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/temp_data_root.h"
#include "tools/mkinstall/installation.h"

namespace {

namespace fs = std::filesystem;
using kxtest::ActualizaRun;

// Every table of the installation (by its path under the root) as a user's next exclusive open finds it.
using CheckedTables = std::map<std::string, kxtest::CheckedTable>;

CheckedTables checkedTables(const fs::path& installation) {
    CheckedTables tables;
    for (const auto& entry : fs::recursive_directory_iterator(installation)) {
        std::string extension = entry.path().extension().string();
        if (extension != ".dbf" && extension != ".DBF") continue;
        SCOPED_TRACE(entry.path().string());
        tables[fs::relative(entry.path(), installation).string()] =
            kxtest::checkedTable(kx::os::windowsPathFromLinux(entry.path()));
    }
    return tables;
}

// The tables whose rows or tags differ between the two, by name ("" when none).
std::string differingTables(const CheckedTables& expected, const CheckedTables& found) {
    std::string names;
    for (const auto& [name, table] : expected) {
        auto other = found.find(name);
        if (other == found.end() || other->second.rows != table.rows || other->second.tags != table.tags)
            names += name + " ";
    }
    for (const auto& [name, table] : found) {
        if (!expected.contains(name)) names += name + " ";
    }
    return names;
}

// Perl's reader of index files lists every character tag of the folder's tables key by key as the engine
// does (which checkedTables compared with a fresh sort of the records).
void expectPerlReadsTheSameCharacterTags(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".dbf") continue;
        kx::db::WorkArea& area =
            kx::db::workspace().use(kx::os::windowsPathFromLinux(entry.path()), "PERL", {.readOnly = true});
        for (std::size_t number = 1; number <= area.orderCount(); ++number) {
            auto* tag = dynamic_cast<kx::db::TagOrder*>(&area.order(number));
            if (!tag || tag->keys().type() != kx::db::cdx::KeyType::Character) continue;
            kxtest::cdx::DumpedKeys listed;
            for (const kx::db::cdx::Entry& key : tag->entries())
                listed.emplace_back(key.key.substr(0, key.key.find_last_not_of(' ') + 1), key.record);
            const auto dumped = kxtest::cdx::indexDump(tag->bag().path(), tag->name(), "char");
            if (!dumped) break;  // the Perl reader is not installed
            EXPECT_EQ(*dumped, listed) << entry.path() << " tag " << tag->name();
        }
        kx::db::workspace().close(area.number());
    }
}

std::string versionRelease(const fs::path& installation) {
    const auto rows =
        kxtest::checkedTable(kx::os::windowsPathFromLinux(installation / "emp" / "VersionZ.dbf")).rows;
    return rows.empty() ? "" : rows[0].substr(rows[0].find("RELEASE="), 12);
}

// A medium installation of release 01, kept pristine beside the one runs change, so that each scenario
// starts from the same bytes under the same path (the version table names its own folder).
class ActualizaCrash : public ::testing::Test {
  protected:
    void SetUp() override {
        kx::mkinstall::Options options;
        options.stamp = std::get<kx::mkinstall::DataStamp>(kx::mkinstall::stampOf("01"));
        options.companies = 3;
        options.rows = 1200;
        options.root = installation;
        kx::mkinstall::makeInstallation(options);
        fs::copy(installation, pristine, fs::copy_options::recursive);
    }
    void TearDown() override { kx::db::workspace().closeAll(); }

    void restart() {
        fs::remove_all(installation);
        fs::copy(pristine, installation, fs::copy_options::recursive);
    }
    kxtest::ActualizaProcess start() {
        return kxtest::ActualizaProcess(root / "stderr.txt", {installation.string()});
    }
    // The installation after one uninterrupted run, and the progress lines it wrote, each once in order.
    CheckedTables updatedOnce(std::vector<std::string>& progress) {
        const ActualizaRun run = kxtest::runActualiza(root.path(), {installation.string()});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        std::istringstream lines(run.errors);
        for (std::string line; std::getline(lines, line);) {
            if (std::find(progress.begin(), progress.end(), line) == progress.end()) progress.push_back(line);
        }
        CheckedTables tables = checkedTables(installation);
        restart();
        return tables;
    }

    kxtest::TempDataRoot root;
    const fs::path installation = root / "inst";
    const fs::path pristine = root / "pristine";
};

TEST_F(ActualizaCrash, SignalsAndKillsLeaveWholeTablesAndTheRerunEndsAsAnUninterruptedRun) {
    std::vector<std::string> progress;
    const CheckedTables expected = updatedOnce(progress);
    ASSERT_GT(progress.size(), 10u);

    // Asked to stop once the companies are being updated: told, exit 1 (130 for Ctrl-C), nothing stamped.
    for (const auto& [signal, exitCode, name] :
         {std::tuple{SIGTERM, 1, "SIGTERM"}, std::tuple{SIGINT, 130, "Ctrl-C"},
          std::tuple{SIGHUP, 1, "SIGHUP"}}) {
        SCOPED_TRACE(name);
        kxtest::ActualizaProcess process = start();
        ASSERT_TRUE(process.waitForErrors("Actualizando empresa  001"));
        process.signal(signal);
        const ActualizaRun run = process.wait();
        EXPECT_EQ(run.exitCode, exitCode) << run.errors;
        EXPECT_NE(run.errors.find(std::string("actualiza: stopped by ") + name), std::string::npos)
            << run.errors;
        EXPECT_EQ(versionRelease(installation), "RELEASE=\"01\"");
        checkedTables(installation);
    }

    // Killed at moments spread over the whole run (a fixed seed: the same moments each time): up to 30 ms
    // after a progress line picked at random, the last ones included, so some kills come after the stamp.
    std::mt19937 moments(18);
    for (int kill = 0; kill < 4; ++kill) {
        kxtest::ActualizaProcess process = start();
        const std::string& line = progress[moments() % progress.size()];
        ASSERT_TRUE(process.waitForErrors(line)) << line;
        std::this_thread::sleep_for(std::chrono::milliseconds(moments() % 30));
        process.signal(SIGKILL);
        process.wait();
        SCOPED_TRACE("killed after " + std::to_string(kill + 1) + " kills");
        checkedTables(installation);
        if (::testing::Test::HasFailure()) return;
    }

    const ActualizaRun rerun = kxtest::runActualiza(root.path(), {installation.string()});
    EXPECT_EQ(rerun.exitCode, 0) << rerun.errors;
    EXPECT_EQ(differingTables(expected, checkedTables(installation)), "");
    expectPerlReadsTheSameCharacterTags(installation / "Emp001");
}

// A second run over data the first run stamped copies the operation keys' template into each company again
// and adds the release's keys to it again: every table ends as after one run.
TEST_F(ActualizaCrash, ASecondRunEndsWithTheTablesOfOneRun) {
    std::vector<std::string> progress;
    const CheckedTables once = updatedOnce(progress);
    for (int run = 0; run < 2; ++run) {
        const ActualizaRun ran = kxtest::runActualiza(root.path(), {installation.string()});
        ASSERT_EQ(ran.exitCode, 0) << ran.errors;
    }
    EXPECT_EQ(versionRelease(installation), "RELEASE=\"09\"");
    EXPECT_EQ(differingTables(once, checkedTables(installation)), "");
}

// Runs a shell script in a mount namespace of its own, so that what it mounts vanishes with it; false when
// this machine allows no mounts.
bool runMounted(const std::string& script, ActualizaRun& run) {
    if (::geteuid() != 0 || !fs::exists("/usr/bin/unshare")) return false;
    const kxtest::ProgramRun probe =
        kxtest::runProgram({"/usr/bin/unshare", "-m", "/bin/sh", "-c", "mount -t tmpfs tmpfs /mnt"});
    if (probe.exitCode != 0) return false;
    const kxtest::ProgramRun ran = kxtest::runProgram({"/usr/bin/unshare", "-m", "/bin/sh", "-c", script});
    run = {ran.exitCode, ran.output};
    return true;
}

// The company folder on a disk with room for its tables and little more: the first copy of a template into
// it fails. The run says which table and why, ends with 1, stamps nothing, and leaves every table whole.
TEST_F(ActualizaCrash, AFullDiskIsToldEndsWithOneStampsNothingAndLeavesEveryTableWhole) {
    const fs::path company = installation / "Emp001", saved = root / "saved", after = root / "after";
    fs::copy(company, saved, fs::copy_options::recursive);
    fs::create_directory(after);
    const CheckedTables before = checkedTables(installation);
    ActualizaRun run;
    if (!runMounted("mount -t tmpfs -o size=$(( $(du -sk '" + saved.string() +
                        "' | cut -f1) + 64 ))k tmpfs '" + company.string() + "' && cp -a '" + saved.string() +
                        "/.' '" + company.string() + "/' && KX_HEADLESS=1 " KX_ACTUALIZA_PATH " '" +
                        installation.string() + "'; code=$?; cp -a '" + company.string() + "/.' '" +
                        after.string() + "/'; exit $code",
                    run))
        GTEST_SKIP() << "no mounts allowed here";
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find("(system code 112): "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("\\Emp001\\Mod303.dbf"), std::string::npos) << run.errors;
    EXPECT_EQ(versionRelease(installation), "RELEASE=\"01\"");
    fs::remove_all(company);
    fs::rename(after, company);
    const CheckedTables found = checkedTables(installation);
    EXPECT_EQ(found.at("Emp001/Mod303.dbf").rows, before.at("Emp001/Mod303.dbf").rows);
}

// The previous installation is only read: on a read-only disk its report headers still come over.
TEST(ActualizaPrevious, IsReadEvenWhereNothingMayBeWritten) {
    kxtest::TempDataRoot root;
    kx::mkinstall::Options options;
    options.stamp = std::get<kx::mkinstall::DataStamp>(kx::mkinstall::stampOf("01"));
    options.companies = 1;
    options.rows = 20;
    options.previous = true;
    for (const char* folder : {"writable", "readonly"}) {
        options.root = root / folder;
        kx::mkinstall::makeInstallation(options);
    }
    const fs::path previous = root / "readonly" / "Anterior";
    ActualizaRun run;
    if (!runMounted("mount --bind '" + previous.string() + "' '" + previous.string() +
                        "' && mount -o remount,ro,bind '" + previous.string() + "' '" + previous.string() +
                        "' && KX_HEADLESS=1 " KX_ACTUALIZA_PATH " '" + (root / "readonly").string() + "'",
                    run))
        GTEST_SKIP() << "no mounts allowed here";
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("Acceso denegado"), std::string::npos) << run.errors;
    EXPECT_EQ(kxtest::runActualiza(root.path(), {(root / "writable").string()}).exitCode, 0);
    for (const char* table : {"inf/Cabeh.dbf", "inf/Cabed.dbf"}) {
        EXPECT_EQ(kxtest::checkedTable(kx::os::windowsPathFromLinux(root / "readonly" / table)).rows,
                  kxtest::checkedTable(kx::os::windowsPathFromLinux(root / "writable" / table)).rows)
            << table;
    }
}

}  // namespace
