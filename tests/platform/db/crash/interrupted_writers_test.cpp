// Writers that stop half way (killed, or their disk full): the count in the header stays current, and an
// index that may have missed a key is rebuilt at the table's next exclusive open, never trusted meanwhile.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/os/file_observer.h"
#include "platform/rt/set.h"
#include "tests/platform/db/crash/table_check.h"
#include "tests/support/temp_data_root.h"

namespace kx::db {
namespace {

class InterruptedWriters : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::resetSets();
        registerEngineFunctions();
        Table::create(path, {{"NAME", 'C', 12, 0}, {"QTY", 'N', 6, 0}, {"PAD", 'C', 200, 0}});
        WorkArea& area = workspace().use(path, "T", {.exclusive = true});
        area.createTag(TagRequest{"NAME", "UPPER(NAME)", "", false, false, ""});
        area.createTag(TagRequest{"QTY", "QTY", "QTY > 3", false, false, ""});
        workspace().closeAll();
    }
    void TearDown() override {
        workspace().closeAll();
        rt::resetSets();
    }

    // Runs writes in a child process until it is killed, `after` microseconds from now or once it said so
    // through the pipe it gets.
    void killWriter(const std::function<void(int signalFd)>& writes, useconds_t after) {
        int said[2];
        ASSERT_EQ(::pipe(said), 0);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(said[0]);
            writes(said[1]);
            ::pause();
            ::_exit(0);
        }
        ::close(said[1]);
        if (after == 0) {
            char byte;
            ASSERT_EQ(::read(said[0], &byte, 1), 1);
        } else {
            ::usleep(after);
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(said[0]);
    }

    kxtest::TempDataRoot root;
    std::string path = (root / "Moves.dbf").string();
};

void appendRows(WorkArea& area, int from, int count) {
    for (int n = from; n < from + count; ++n) {
        if (!area.appendBlank()) continue;
        area.put(0, "row" + std::to_string(n % 997));
        area.put(1, double(n % 11));
    }
}

TEST_F(InterruptedWriters, AnExclusiveWriterKilledAfterItsPagesLeftMemoryLeavesTheCountCurrent) {
    killWriter(
        [&](int signalFd) {
            WorkArea& area = workspace().use(path, "T", {.exclusive = true});
            appendRows(area, 0, 6000);  // more than the pages kept in memory
            (void)::write(signalFd, "x", 1);
        },
        0);
    auto table = Table::open(path, {});
    const TableLayout& layout = table->file().layout();
    std::uint64_t whole = (std::filesystem::file_size(path) - layout.headerLength) / layout.recordLength;
    // Only the records of the pages still in memory may lie past the count.
    EXPECT_LE(whole - layout.recordCount, 8u * 64 * 1024 / layout.recordLength);
    EXPECT_GT(layout.recordCount, 0u);
}

TEST_F(InterruptedWriters, AKeyMissedByAKilledSharedWriterIsRebuiltAtTheNextExclusiveOpen) {
    for (int kill = 0; kill < 4; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        killWriter(
            [&](int) {
                WorkArea& area = workspace().use(path, "T", {});
                appendRows(area, kill * 100000, 1000000);
            },
            150000 + 50000 * kill);
        kxtest::checkedTable(path);
    }
}

// Fails every change to the index files after the first few: the disk fills up between a record and its keys.
class IndexDiskFillsUp final : public os::FileObserver {
  public:
    explicit IndexDiskFillsUp(int allowed) : allowed_(allowed) { os::setFileObserver(this); }
    ~IndexDiskFillsUp() override { os::setFileObserver(nullptr); }
    os::WinError beforeChange(int descriptor) override {
        std::error_code error;
        auto name = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
        if (name.extension() != ".cdx" || allowed_-- > 0) return os::WinError::None;
        return os::WinError::DiskFull;
    }
    os::WinError beforeNaming(const std::filesystem::path&) override { return os::WinError::None; }
    void afterSync(int) override {}

  private:
    int allowed_;
};

TEST_F(InterruptedWriters, ASharedWriteWhoseKeysFailLeavesTheIndexMarkedForARebuild) {
    WorkArea& area = workspace().use(path, "T", {});
    appendRows(area, 0, 20);
    area.unlockAll();
    {
        IndexDiskFillsUp full(1);  // the mark is written, the keys are not
        ASSERT_TRUE(area.lockRecord(5));
        area.goTo(5);
        EXPECT_THROW(area.put(0, std::string("moved")), EngineError);
    }
    workspace().closeAll();
    // A shared open still trusts the count of a writer that may be at work; the exclusive one rebuilds.
    EXPECT_EQ(workspace().use(path, "T", {}).indexDamage(), "");
    workspace().closeAll();
    kxtest::CheckedTable checked = kxtest::checkedTable(path);
    EXPECT_NE(checked.rows.at(4).find(R"(NAME="moved")"), std::string::npos) << checked.rows.at(4);
}

TEST_F(InterruptedWriters, AnIndexAnExclusiveWriterLeftMarkedIsNotTrustedByASharedOpen) {
    killWriter(
        [&](int signalFd) {
            WorkArea& area = workspace().use(path, "T", {.exclusive = true});
            appendRows(area, 0, 50);
            area.goTo(3);
            area.put(0, std::string("changed"));
            (void)::write(signalFd, "x", 1);
        },
        0);
    WorkArea& shared = workspace().use(path, "T", {});
    EXPECT_NE(shared.indexDamage(), "");
    EXPECT_EQ(shared.orderCount(), 0u);
    workspace().closeAll();
    EXPECT_EQ(kxtest::checkedTable(path).tags, (std::vector<std::string>{"NAME", "QTY"}));
}

}  // namespace
}  // namespace kx::db
