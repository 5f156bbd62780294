// Sharing between processes: a helper process holds opens and locks while this one opens, locks and appends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/db/engine_error.h"
#include "platform/db/lock_layout.h"
#include "platform/db/workspace.h"
#include "tests/platform/os/lock_holder.h"
#include "tests/platform/os/power_cut.h"
#include "tests/support/temp_data_root.h"

namespace kx::db {
namespace {

// Turns an EngineError into "genCode/osCode" as two numbers, or "none" when the action succeeds;
// any other exception passes through.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EngineError& error) {
        return std::to_string(int(error.genCode())) + "/" + std::to_string(error.osCode());
    }
    return "none";
}

// Formats a lock range as "offset length", the form the holder's lock and unlock commands take.
std::string offsetAndLength(LockRange range) {
    return std::to_string(range.offset) + " " + std::to_string(range.length);
}

class SharingTest : public ::testing::Test {
  protected:
    // Every test starts from a closed table with a memo field and three blank records, made in
    // exclusive use.
    void SetUp() override {
        Table::create(path, {{"NAME", 'C', 10, 0}, {"NOTE", 'M', 10, 0}});
        WorkArea& area = workspace.use(path, std::nullopt, {.exclusive = true});
        for (int i = 0; i < 3; ++i)
            area.appendBlank();
        workspace.closeAll();
    }

    // Opens the table only to read its layout, and derives the lock byte ranges from it.
    LockLayout locks() { return LockLayout(Table::open(path, {})->file().layout()); }

    kxtest::TempDataRoot root;
    // path is built from root, so root must stay declared before it.
    std::string path = (root / "Shared.dbf").string();
    Workspace workspace;
};

TEST_F(SharingTest, ShareModesHoldAcrossProcesses) {
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open exclusive write " + path), "ok");
    EXPECT_EQ(failureOf([&] { Table::open(path, {}); }), "21/32");
    EXPECT_EQ(failureOf([&] { Table::open(path, {.readOnly = true}); }), "21/32");
    EXPECT_EQ(failureOf([&] { Table::create(path, {{"A", 'C', 1, 0}}); }), "20/32");
    ASSERT_EQ(holder.send("close"), "ok");

    ASSERT_EQ(holder.send("open shared read " + path), "ok");
    EXPECT_EQ(failureOf([&] { Table::open(path, {.exclusive = true}); }), "21/32");
    // While the holder keeps only a shared read open, a plain open here succeeds, but an exclusive
    // one fails.
    EXPECT_EQ(failureOf([&] { Table::open(path, {}); }), "none");
    {
        // While this process holds the table open, the holder's erase fails even after it has
        // closed its own open; once this scope ends, the erase succeeds.
        auto shared = Table::open(path, {});
        ASSERT_EQ(holder.send("close"), "ok");
        EXPECT_EQ(holder.send("erase " + path), "error 32");
    }
    EXPECT_EQ(holder.send("erase " + path), "ok");
}

TEST_F(SharingTest, RecordFileAndAppendLocksAreSeenByOtherProcesses) {
    LockLayout layout = locks();
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open shared write " + path), "ok");
    WorkArea& area = workspace.use(path, std::nullopt, {});

    // The holder locks record 2, so locking record 2 or the whole file here fails, while record 1
    // can still be locked.
    ASSERT_EQ(holder.send("lock exclusive " + offsetAndLength(layout.record(2))), "ok");
    area.goTo(2);
    EXPECT_FALSE(area.lockRecord());
    EXPECT_FALSE(area.lockFile());
    area.goTo(1);
    EXPECT_TRUE(area.lockRecord());
    ASSERT_EQ(holder.send("unlock " + offsetAndLength(layout.record(2))), "ok");
    // Once the holder's lock is gone, the file lock succeeds even though this process already
    // holds a lock on record 1.
    EXPECT_TRUE(area.lockFile());
    // The file lock keeps every record of the other process out.
    EXPECT_EQ(holder.send("lock exclusive " + offsetAndLength(layout.record(3))), "error 33");
    area.unlockAll();
    EXPECT_EQ(holder.send("lock exclusive " + offsetAndLength(layout.record(3))), "ok");
    ASSERT_EQ(holder.send("unlock " + offsetAndLength(layout.record(3))), "ok");

    // Append: refused while the other process holds the header lock, and the new row comes locked.
    ASSERT_EQ(holder.send("lock exclusive " + offsetAndLength(layout.header())), "ok");
    // Append reports failure by returning false, not by throwing, and the count stays 3.
    EXPECT_FALSE(area.appendBlank());
    EXPECT_EQ(area.recordCount(), 3u);
    ASSERT_EQ(holder.send("unlock " + offsetAndLength(layout.header())), "ok");
    ASSERT_TRUE(area.appendBlank());
    EXPECT_EQ(area.recno(), 4u);
    // The new record 4 stays locked by this process until unlockAll.
    EXPECT_EQ(holder.send("lock exclusive " + offsetAndLength(layout.record(4))), "error 33");
    area.put(0, std::string("mine"));
    area.put(1, std::string("a memo written in shared use"));
    area.unlockAll();
    EXPECT_EQ(holder.send("lock exclusive " + offsetAndLength(layout.record(4))), "ok");
}

// Two areas of one workspace on one file: the first area's append is seen by the second, and the
// first area's record lock also blocks the second.
TEST_F(SharingTest, TwoOpensOfOneProcessShareRowsAndLocks) {
    WorkArea& first = workspace.use(path, "FIRST", {});
    WorkArea& second = workspace.use(path, "SECOND", {});
    ASSERT_TRUE(first.appendBlank());
    first.put(0, std::string("from one"));
    first.unlockAll();
    EXPECT_EQ(second.recordCount(), 4u);
    second.goBottom();
    // The value reads back padded with blanks to the field's 10 characters.
    EXPECT_EQ(owned(second.get(0)), FieldValue(std::string("from one  ")));
    first.goTo(2);
    ASSERT_TRUE(first.lockRecord());
    second.goTo(2);
    EXPECT_FALSE(second.lockRecord());
}

// An append whose write fails takes no lock with it: the next process appends in its place.
TEST_F(SharingTest, AFailedAppendLeavesNoLockTaken) {
    WorkArea& first = workspace.use(path, "FIRST", {});
    WorkArea& second = workspace.use(path, "SECOND", {});
    {
        // The disk-full condition lasts only for this scope; appendBlank throws while it holds.
        kxtest::PowerCut full(root.path(), 0, kxtest::PowerCut::Mode::DiskFull);
        EXPECT_EQ(failureOf([&] { first.appendBlank(); }), "24/112");
    }
    // The failed append left neither a record nor the header lock, so the second area still sees 3
    // records and appends record 4.
    EXPECT_EQ(second.recordCount(), 3u);
    EXPECT_TRUE(second.appendBlank());
    EXPECT_EQ(second.recno(), 4u);
}

// A process killed in the middle of appends leaves a table that opens, its count matching whole records.
TEST_F(SharingTest, KilledAppenderLeavesAConsistentTable) {
    // Runs once with the child appending in shared use, and once in exclusive use.
    for (bool exclusive : {false, true}) {
        pid_t child = ::fork();
        if (child == 0) {
            Workspace own;
            WorkArea& area = own.use(path, std::nullopt, {.exclusive = exclusive});
            // The child appends until it is killed and never returns to the test code; a refused
            // append is simply retried.
            for (int i = 0;; ++i) {
                if (!area.appendBlank()) continue;
                area.put(0, std::string("row ") + std::to_string(i));
                // Memo lengths of 0 to 299 characters make memo blocks of varying size.
                area.put(1, std::string(i % 300, 'm'));
                if (i % 1000 == 999) area.flush();
            }
        }
        ::usleep(300 * 1000);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // After the kill the table must still open, with at least the 3 setup records, with header
        // plus counted records fitting within the file's size, and with every memo readable.
        auto table = Table::open(path, {});
        const TableLayout& layout = table->file().layout();
        std::uint64_t size = std::filesystem::file_size(path);
        EXPECT_GE(table->file().recordCount(), 3u);
        EXPECT_LE(layout.headerLength + std::uint64_t(layout.recordCount) * layout.recordLength, size);
        Record record;
        for (std::uint32_t recno = 1; recno <= layout.recordCount; ++recno) {
            table->file().readRecord(recno, record);
            ASSERT_NO_THROW(table->file().value(record, 1)) << recno;
        }
    }
}

}  // namespace
}  // namespace kx::db
