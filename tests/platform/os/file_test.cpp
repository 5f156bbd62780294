/*
 * Checks File, a positional file wrapper, for how it turns system failures into WinError values,
 * how its share modes and byte-range locks behave against other processes and its own, and how its
 * creation dispositions act. Each test starts from a fresh folder holding Table.dbf with ten
 * digits. Tests that change the process's user or open-file limit run their body in a forked child
 * and compare its exit code. Tests about other holders drive a LockHolder process through text
 * commands answered with "ok" or "error" plus a code.
 */
#include "platform/os/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/os/lock_holder.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_data_root.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

std::string errorText(WinError error) {
    // Writes None as "ok" to match the holder's replies, so a failure prints as its number.
    return error == WinError::None ? "ok" : "error " + std::to_string(code(error));
}

// Runs `body` in a child process and returns the Windows code it ends with, so a test may change the
// process's user or limits without touching the test process.
std::uint32_t codeInChild(const std::function<WinError()>& body) {
    pid_t child = ::fork();
    if (child == 0) ::_exit(static_cast<int>(code(body())));
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status keeps only the low 8 bits of the code, so the codes compared here must stay
    // below 256; 255 stands for a child that did not exit normally.
    return WIFEXITED(status) ? static_cast<std::uint32_t>(WEXITSTATUS(status)) : 255;
}

class FileTest : public ::testing::Test {
  protected:
    void SetUp() override { std::ofstream(table) << "0123456789"; }

    kxtest::TempDataRoot root;
    fs::path table = root / "Table.dbf";
};

TEST_F(FileTest, ErrorsBecomeWindowsCodes) {
    fs::create_directory(root / "folder");
    EXPECT_EQ(File::open(root / "missing.dbf", Access::ReadOnly, Share::Shared).error(),
              WinError::FileNotFound);
    EXPECT_EQ(File::open(root / "nofolder" / "x.dbf", Access::ReadOnly, Share::Shared).error(),
              WinError::PathNotFound);
    // A path that passes through a regular file as if it were a folder answers PathNotFound, not
    // FileNotFound.
    EXPECT_EQ(File::open(table / "x.dbf", Access::ReadOnly, Share::Shared).error(), WinError::PathNotFound);
    EXPECT_EQ(File::open(root / "folder", Access::ReadOnly, Share::Shared).error(), WinError::AccessDenied);
    EXPECT_EQ(eraseFile(root / "missing.dbf"), WinError::FileNotFound);
    EXPECT_EQ(File::create(root / "nofolder" / "x.dbf", Share::Exclusive).error(), WinError::PathNotFound);
}

TEST_F(FileTest, NoPermissionIsAccessDenied) {
    fs::permissions(table, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(codeInChild([&] {
                  // Root ignores file permissions, so a root run switches to group and user 65534
                  // first. If that switch fails, the child returns None and the expectation fails.
                  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                      return WinError::None;
                  return File::open(table, Access::ReadOnly, Share::Shared).error();
              }),
              code(WinError::AccessDenied));
}

TEST_F(FileTest, TooManyOpenFiles) {
    EXPECT_EQ(codeInChild([&] {
                  // With the descriptor limit at 16, opening in a loop must end in
                  // TooManyOpenFiles rather than another error; files keeps every handle open
                  // meanwhile.
                  rlimit few{16, 16};
                  ::setrlimit(RLIMIT_NOFILE, &few);
                  std::vector<File> files;
                  for (;;) {
                      auto file = File::open(table, Access::ReadOnly, Share::Shared);
                      if (!file) return file.error();
                      files.push_back(std::move(*file));
                  }
              }),
              code(WinError::TooManyOpenFiles));
}

TEST_F(FileTest, ShareModesBetweenProcesses) {
    struct Case {
        const char* held;
        Share wanted;
        WinError error;
    } cases[] = {
        {"exclusive", Share::Exclusive, WinError::SharingViolation},
        {"exclusive", Share::Shared, WinError::SharingViolation},
        {"shared", Share::Exclusive, WinError::SharingViolation},
        {"shared", Share::Shared, WinError::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        kxtest::LockHolder holder;
        ASSERT_EQ(holder.send(std::string("open ") + c.held + " read " + table.string()), "ok");
        // The held share alone decides the outcome, so read-write and read-only opens must fail or
        // succeed alike.
        EXPECT_EQ(File::open(table, Access::ReadWrite, c.wanted).error(), c.error);
        EXPECT_EQ(File::open(table, Access::ReadOnly, c.wanted).error(), c.error);
    }
}

TEST_F(FileTest, ShareModesWithinOneProcessAndAfterAnotherDescriptorCloses) {
    auto exclusive = File::open(table, Access::ReadWrite, Share::Exclusive);
    ASSERT_TRUE(exclusive);
    EXPECT_EQ(File::open(table, Access::ReadOnly, Share::Shared).error(), WinError::SharingViolation);
    ::close(::open(table.c_str(), O_RDONLY));
    kxtest::LockHolder holder;
    EXPECT_EQ(holder.send("open shared read " + table.string()), "error 32");
    exclusive->close();
    // Once the exclusive handle closes, the same shared open by the holder succeeds.
    EXPECT_EQ(holder.send("open shared read " + table.string()), "ok");
}

TEST_F(FileTest, CreateAndEraseRefuseAHeldFile) {
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open shared read " + table.string()), "ok");
    EXPECT_EQ(File::create(table, Share::Exclusive).error(), WinError::SharingViolation);
    EXPECT_EQ(eraseFile(table), WinError::SharingViolation);
    // The refused create and erase left the ten digits in place.
    EXPECT_EQ(kxtest::fileText(table), "0123456789");
    ASSERT_EQ(holder.send("close"), "ok");
    EXPECT_EQ(errorText(eraseFile(table)), "ok");
    EXPECT_FALSE(fs::exists(table));

    auto created = File::create(table, Share::Shared);
    ASSERT_TRUE(created);
    EXPECT_EQ(holder.send("open shared read " + table.string()), "ok");
    // A file created as Shared admits another shared open but not an exclusive create.
    EXPECT_EQ(holder.send("create exclusive " + table.string()), "error 32");
}

TEST_F(FileTest, ByteRangeLocksBetweenProcesses) {
    // Offset 1 << 40 lies far past the ten-byte file, yet locks there must still conflict.
    const std::uint64_t far = std::uint64_t{1} << 40;
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open shared write " + table.string()), "ok");
    ASSERT_EQ(holder.send("lock exclusive " + std::to_string(far) + " 1"), "ok");
    ASSERT_EQ(holder.send("lock shared 100 10"), "ok");
    auto file = File::open(table, Access::ReadOnly, Share::Shared);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->lock(far, 1, LockKind::Shared), WinError::LockViolation);
    // Locks conflict only where ranges overlap: the byte just after far is free.
    EXPECT_EQ(file->lock(far + 1, 1, LockKind::Exclusive), WinError::None);
    // Byte 105 lies inside the holder's shared range 100..109, so a shared lock there is allowed
    // and an exclusive one is not.
    EXPECT_EQ(file->lock(105, 1, LockKind::Shared), WinError::None);
    EXPECT_EQ(file->lock(105, 1, LockKind::Exclusive), WinError::LockViolation);
    EXPECT_TRUE(*file->lockedElsewhere(far, 1, LockKind::Shared));
    EXPECT_FALSE(*file->lockedElsewhere(100, 10, LockKind::Shared));
    // This process's exclusive lock at far + 1 now blocks the holder in turn.
    EXPECT_EQ(holder.send("lock exclusive " + std::to_string(far + 1) + " 1"), "error 33");
    ASSERT_EQ(holder.send("unlock " + std::to_string(far) + " 1"), "ok");
    EXPECT_EQ(file->lock(far, 1, LockKind::Exclusive), WinError::None);
    // Any range reaching kShareLockOffset is refused, even one that starts a byte before it with
    // length 2, and so is a zero length.
    EXPECT_EQ(file->lock(kShareLockOffset, 1, LockKind::Shared), WinError::InvalidParameter);
    EXPECT_EQ(file->lock(kShareLockOffset - 1, 2, LockKind::Shared), WinError::InvalidParameter);
    EXPECT_EQ(file->lock(0, 0, LockKind::Shared), WinError::InvalidParameter);
}

TEST_F(FileTest, DispositionsAsWindowsCreationModes) {
    struct Case {
        const char* name;
        Disposition disposition;
        WinError error;
        const char* contents;  // afterwards; nullptr: no file
    } cases[] = {
        {"Table.dbf", Disposition::OpenExisting, WinError::None, "0123456789"},
        {"new.dbf", Disposition::OpenExisting, WinError::FileNotFound, nullptr},
        {"Table.dbf", Disposition::CreateNew, WinError::FileExists, "0123456789"},
        {"new.dbf", Disposition::CreateNew, WinError::None, ""},
        {"Table.dbf", Disposition::CreateAlways, WinError::None, ""},
        {"Table.dbf", Disposition::OpenAlways, WinError::None, "0123456789"},
        {"new.dbf", Disposition::OpenAlways, WinError::None, ""},
        {"Table.dbf", Disposition::TruncateExisting, WinError::None, ""},
        {"new.dbf", Disposition::TruncateExisting, WinError::FileNotFound, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.disposition));
        // Each case restores Table.dbf and removes new.dbf so no case depends on the one before.
        std::ofstream(table) << "0123456789";
        fs::remove(root / "new.dbf");
        // The file is opened read-only, yet CreateAlways and TruncateExisting still empty it, so
        // the disposition, not the access, decides truncation.
        EXPECT_EQ(File::open(root / c.name, Access::ReadOnly, Share::Shared, c.disposition).error(), c.error);
        EXPECT_EQ(fs::exists(root / c.name), c.contents != nullptr);
        if (c.contents) {
            EXPECT_EQ(kxtest::fileText(root / c.name), c.contents);
        }
    }
}

TEST_F(FileTest, PositionalReadWriteSizeAndTruncate) {
    auto file = File::open(table, Access::ReadWrite, Share::Exclusive);
    ASSERT_TRUE(file);
    const std::string text = "abc";
    // Writing "abc" at offset 12 of a ten-byte file grows it to 15 and leaves bytes 10 and 11 as
    // zeros.
    EXPECT_EQ(file->writeAt(12, std::as_bytes(std::span(text))), WinError::None);
    EXPECT_EQ(*file->size(), 15u);
    std::vector<std::byte> buffer(8);
    // Reading 8 bytes at offset 8 returns only the 7 up to the end: "89", two zeros, then "abc".
    EXPECT_EQ(*file->readAt(8, buffer), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), 7), std::string("89\0\0abc", 7));
    EXPECT_EQ(file->truncate(4), WinError::None);
    EXPECT_EQ(file->sync(), WinError::None);
    EXPECT_EQ(*file->size(), 4u);
    file->close();
    EXPECT_EQ(kxtest::fileText(table), "0123");

    auto reader = File::open(table, Access::ReadOnly, Share::Shared);
    ASSERT_TRUE(reader);
    // A read-only handle refuses both writing and truncating with AccessDenied.
    EXPECT_EQ(reader->writeAt(0, std::as_bytes(std::span(text))), WinError::AccessDenied);
    EXPECT_EQ(reader->truncate(0), WinError::AccessDenied);
}

}  // namespace
}  // namespace kx::os
