/*
 * Checks the Windows-style file functions against a real folder mapped as drive D:, where the case
 * in the tests' Windows paths differs from the names on disk. SetUp lays down a table in Emp, a
 * same-named template in tmp and a subfolder holding one file, so copies, moves and deletes meet
 * both existing and missing targets. Failures are compared as WinError values, and files are read
 * back to show that a refused operation left their contents alone. A lock-holder process and a
 * forked copier act as other programs that hold files or die mid-copy.
 */
#include "platform/os/file_functions.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os/file.h"
#include "tests/platform/os/drive_fixture.h"
#include "tests/platform/os/lock_holder.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

class FileFunctionsTest : public kxtest::DriveDTest {
  protected:
    void SetUp() override {
        // The contents differ so a read-back shows which file an operation left in place; "old
        // table" is 9 bytes, the size checked later.
        writeFile("Emp/Empresa.DBF", "old table");
        writeFile("tmp/Empresa.dbf", "new template");
        writeFile("Emp/sub/x.txt", "x");
    }
};

// For example, D:\emp\empresa.dbf and D:\EMP\Empresa.dbf resolve to one file, so copying one onto
// the other answers SharingViolation. createFolder with two missing levels answers PathNotFound,
// because it makes only the last one.
TEST_F(FileFunctionsTest, FileAndFolderOperationsAnswerWithWindowsCodes) {
    struct Case {
        const char* what;
        std::function<WinError()> call;
        WinError error;
    } cases[] = {
        {"delete missing", [] { return deleteFile("D:\\emp\\none.dbf"); }, WinError::FileNotFound},
        {"delete in missing folder", [] { return deleteFile("D:\\none\\x.dbf"); }, WinError::PathNotFound},
        {"delete a folder", [] { return deleteFile("D:\\emp\\sub"); }, WinError::AccessDenied},
        {"move onto existing", [] { return moveFile("D:\\tmp\\empresa.dbf", "D:\\EMP\\EMPRESA.DBF"); },
         WinError::AlreadyExists},
        {"move missing", [] { return moveFile("D:\\tmp\\none.dbf", "D:\\emp\\none.dbf"); },
         WinError::FileNotFound},
        {"move into missing folder", [] { return moveFile("D:\\tmp\\empresa.dbf", "D:\\none\\x.dbf"); },
         WinError::PathNotFound},
        {"create existing folder", [] { return createFolder("D:\\EMP\\SUB"); }, WinError::AlreadyExists},
        {"create two levels", [] { return createFolder("D:\\new\\level"); }, WinError::PathNotFound},
        {"remove non-empty folder", [] { return removeFolder("D:\\emp\\sub"); }, WinError::DirectoryNotEmpty},
        {"copy missing source", [] { return copyFile("D:\\none.dbf", "D:\\emp\\x.dbf", false); },
         WinError::FileNotFound},
        {"copy onto existing when told not to",
         [] { return copyFile("D:\\tmp\\empresa.dbf", "D:\\emp\\empresa.dbf", true); }, WinError::FileExists},
        {"copy onto a folder", [] { return copyFile("D:\\tmp\\empresa.dbf", "D:\\emp\\sub", false); },
         WinError::AccessDenied},
        {"copy into missing folder",
         [] { return copyFile("D:\\tmp\\empresa.dbf", "D:\\none\\x.dbf", false); }, WinError::PathNotFound},
        {"copy onto itself", [] { return copyFile("D:\\emp\\empresa.dbf", "D:\\EMP\\Empresa.dbf", false); },
         WinError::SharingViolation},
        {"current folder missing", [] { return setCurrentDirectory("D:\\none"); }, WinError::PathNotFound},
    };
    // All cases share one SetUp tree, so each must fail without changing it; the reads after the
    // loop confirm both tables are untouched.
    for (const auto& c : cases)
        EXPECT_EQ(c.call(), c.error) << c.what;
    EXPECT_EQ(readFile("Emp/Empresa.DBF"), "old table");
    EXPECT_EQ(readFile("tmp/Empresa.dbf"), "new template");
}

TEST_F(FileFunctionsTest, MovesCreatesAndRemovesThroughCaseInsensitivePaths) {
    EXPECT_TRUE(fileExists("d:/EMP/empresa.dbf"));
    EXPECT_EQ(*fileSize("D:\\emp\\EMPRESA.DBF"), 9u);
    // Asking a folder's size is refused as AccessDenied rather than answering with a number.
    EXPECT_EQ(fileSize("D:\\emp\\sub").error(), WinError::AccessDenied);
    EXPECT_EQ(moveFile("D:\\TMP\\empresa.dbf", "D:\\emp\\Nueva.Dbf"), WinError::None);
    EXPECT_EQ(readFile("Emp/Nueva.Dbf"), "new template");
    EXPECT_EQ(createFolder("D:\\Emp\\Nuevo"), WinError::None);
    EXPECT_TRUE(fs::is_directory(root / "Emp" / "Nuevo"));
    EXPECT_EQ(removeFolder("D:\\EMP\\NUEVO"), WinError::None);
    // A move that only changes case renames the file itself; afterwards the old spelling no longer
    // exists.
    EXPECT_EQ(moveFile("D:\\emp\\nueva.dbf", "D:\\emp\\NUEVA.DBF"), WinError::None);
    EXPECT_EQ(readFile("Emp/NUEVA.DBF"), "new template");
    EXPECT_FALSE(fs::exists(root / "Emp/Nueva.Dbf"));
    // The target's trailing dot is ignored, so the following delete still finds the file as
    // NUEVA.DBF.
    EXPECT_EQ(moveFile("D:\\emp\\NUEVA.DBF", "D:\\emp\\nueva.dbf."), WinError::None);
    EXPECT_EQ(deleteFile("D:\\EMP\\NUEVA.DBF"), WinError::None);
    EXPECT_FALSE(fileExists("D:\\emp\\nueva.dbf"));
    // An existing file's short path is the path as given; a missing file yields an empty string.
    EXPECT_EQ(shortPath("D:\\emp\\Empresa.dbf"), "D:\\emp\\Empresa.dbf");
    EXPECT_EQ(shortPath("D:\\emp\\none.dbf"), "");
}

TEST_F(FileFunctionsTest, CurrentDirectoryInWindowsForm) {
    EXPECT_EQ(setCurrentDirectory("D:\\EMP\\SUB"), WinError::None);
    // The current folder is reported with each component's on-disk case, not the case passed in,
    // and relative names below resolve against it.
    EXPECT_EQ(currentDirectory(), "D:\\Emp\\sub");
    EXPECT_TRUE(fileExists("X.TXT"));
    EXPECT_TRUE(fileExists("..\\EMPRESA.DBF"));
}

TEST_F(FileFunctionsTest, CopyReplacesTheTargetKeepingTheSourceTime) {
    // The source is backdated by 48 hours, so a target stamped with the copy time would show up in
    // the comparison.
    fs::last_write_time(root / "tmp/Empresa.dbf", fs::file_time_type::clock::now() - std::chrono::hours(48));
    ASSERT_EQ(copyFile("D:\\TMP\\EMPRESA.DBF", "D:\\emp\\empresa.dbf", false), WinError::None);
    EXPECT_EQ(readFile("Emp/Empresa.DBF"), "new template");
    EXPECT_EQ(fs::last_write_time(root / "Emp/Empresa.DBF"), fs::last_write_time(root / "tmp/Empresa.dbf"));
    ASSERT_EQ(copyFile("D:\\tmp\\empresa.dbf", "D:\\emp\\Copia.DBF", true), WinError::None);
    EXPECT_EQ(readFile("Emp/Copia.DBF"), "new template");
    // Copies write through a temporary file with the .~kx prefix; none may be left behind once
    // they succeed.
    for (const auto& entry : fs::directory_iterator(root / "Emp"))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".~kx")) << entry.path();
}

TEST_F(FileFunctionsTest, CopyWritesThroughALinkedTarget) {
    writeFile("real/Tabla.dbf", "old");
    fs::create_symlink("../real/Tabla.dbf", root / "Emp" / "Tabla.dbf");
    ASSERT_EQ(copyFile("D:\\tmp\\empresa.dbf", "D:\\emp\\TABLA.DBF", false), WinError::None);
    // The link itself survives and the file it points to receives the new contents.
    EXPECT_TRUE(fs::is_symlink(root / "Emp" / "Tabla.dbf"));
    EXPECT_EQ(readFile("real/Tabla.dbf"), "new template");
}

TEST_F(FileFunctionsTest, CopyRefusesHeldFiles) {
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open shared read " + (root / "Emp/Empresa.DBF").string()), "ok");
    // While another process holds the target, both a copy onto it and a move of it are refused,
    // and its contents stay as they were.
    EXPECT_EQ(copyFile("D:\\tmp\\empresa.dbf", "D:\\emp\\empresa.dbf", false), WinError::SharingViolation);
    EXPECT_EQ(moveFile("D:\\emp\\empresa.dbf", "D:\\emp\\other.dbf"), WinError::SharingViolation);
    EXPECT_EQ(readFile("Emp/Empresa.DBF"), "old table");
    ASSERT_EQ(holder.send("open exclusive read " + (root / "tmp/Empresa.dbf").string()), "ok");
    // An exclusive hold on the source blocks reading it, so no target file is created.
    EXPECT_EQ(copyFile("D:\\tmp\\empresa.dbf", "D:\\emp\\new.dbf", false), WinError::SharingViolation);
    EXPECT_FALSE(fileExists("D:\\emp\\new.dbf"));
}

// A copy killed while it reads its source (a pipe that never ends) leaves the old target as it was.
TEST_F(FileFunctionsTest, KilledCopyLeavesTheOldTarget) {
    // A FIFO never reaches end of file while its writer stays open, so the forked copier blocks
    // mid-read.
    ASSERT_EQ(::mkfifo((root / "tmp/feed").c_str(), 0600), 0);
    pid_t child = ::fork();
    // The child reports the copy's Windows code as its exit status, although it is expected to be
    // killed first.
    if (child == 0) ::_exit(static_cast<int>(code(copyFile("D:\\tmp\\feed", "D:\\emp\\empresa.dbf", false))));
    // Feed part of a copy, then kill the copier while it waits for more.
    int feed = ::open((root / "tmp/feed").c_str(), O_WRONLY);
    ASSERT_GE(feed, 0);
    std::string part(100000, 'n');
    ASSERT_EQ(::write(feed, part.data(), part.size()), static_cast<ssize_t>(part.size()));
    // Polls up to 1000 times at 10 ms each for a non-empty .~kx temporary file, which proves the
    // copy had started writing before the kill.
    bool copying = false;
    for (int tries = 0; tries < 1000 && !copying; ++tries) {
        for (const auto& entry : fs::directory_iterator(root / "Emp"))
            copying |= entry.path().filename().string().starts_with(".~kx") && fs::file_size(entry) > 0;
        ::usleep(10000);
    }
    EXPECT_TRUE(copying);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(feed);
    // The kill leaves the target with its old contents, since the temporary file never replaced
    // it.
    EXPECT_EQ(readFile("Emp/Empresa.DBF"), "old table");
    // An exclusive open succeeding shows the dead copier left no share hold on the target.
    auto held = File::open(root / "Emp/Empresa.DBF", Access::ReadWrite, Share::Exclusive);
    EXPECT_TRUE(held);
}

}  // namespace
}  // namespace kx::os
