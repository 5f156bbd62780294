/*
 * Exercises callNative, which looks up a handler by library and export name and reports whether
 * one was called, its result and an alert. The fixture maps drive D: to root, so the Windows paths
 * in these calls land in files of the test folder. Handlers can write into their argument vector.
 * call keeps that vector in last so that tests can read buffers filled by reference, and lastError
 * fetches, through the same path, the error code left by the previous call.
 */
#include "platform/os/native_calls.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/os/drive_fixture.h"
#include "tests/platform/os/fake_system_probe.h"
#include "tests/platform/os/lock_holder.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

class NativeCallsTest : public kxtest::DriveDTest {
  protected:
    NativeValue call(std::string_view exportName, std::vector<NativeValue> arguments) {
        auto outcome = callNative("Kernel32.dll", exportName, arguments);
        EXPECT_TRUE(outcome.called) << exportName;
        // The arguments are moved only after the call, so last holds any values the handler wrote
        // back into them.
        last = std::move(arguments);
        return outcome.result;
    }
    std::int64_t lastError() { return std::get<std::int64_t>(call("GetLastError", {})); }

    std::vector<NativeValue> last;
};

TEST_F(NativeCallsTest, UnknownLibrariesAndExportsYieldNothingWithTheAlert) {
    std::vector<NativeValue> none;
    auto missing = callNative("hhctrl.ocx", "HtmlHelpA", none);
    EXPECT_FALSE(missing.called);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(missing.result));
    // 126 is the Windows code for a missing module, and 127, below, for a missing export in a
    // known module.
    EXPECT_EQ(missing.alert, "Error code: 126 loading hhctrl.ocx");
    EXPECT_EQ(callNative("Kernel32", "Beep", none).alert, "Error code: 127 loading Kernel32");
    // Library names match regardless of case and with or without .dll, as the user32 lookup after
    // registration shows too.
    EXPECT_TRUE(callNative("KERNEL32", "GetLastError", none).called);

    registerNativeFunction("User32.dll", "FindWindowA",
                           [](std::span<NativeValue>) { return NativeValue(7); });
    auto found = callNative("user32", "FindWindowA", none);
    EXPECT_TRUE(found.called);
    EXPECT_EQ(std::get<std::int64_t>(found.result), 7);
}

TEST_F(NativeCallsTest, CurrentDirectoryFillsTheBufferPassedByReference) {
    fs::create_directory(root / "Emp");
    EXPECT_EQ(std::get<std::int64_t>(call("SetCurrentDirectoryA", {std::string("D:\\EMP")})), 1);
    // 260 characters fit, so the result is 6, the length of D:\Emp without its terminator; the
    // name keeps the case of the folder on disk and is followed by a NUL.
    EXPECT_EQ(
        std::get<std::int64_t>(call("GetCurrentDirectoryA", {std::int64_t{260}, std::string(260, ' ')})), 6);
    EXPECT_EQ(std::get<std::string>(last[1]).substr(0, 8), std::string("D:\\Emp\0 ", 8));
    // A 6-character buffer is too small: the result 7 is the size needed including the terminator,
    // and the buffer is left untouched.
    EXPECT_EQ(std::get<std::int64_t>(call("GetCurrentDirectoryA", {std::int64_t{6}, std::string(6, ' ')})),
              7);
    EXPECT_EQ(std::get<std::string>(last[1]), "      ");
    EXPECT_EQ(std::get<std::int64_t>(call("SetCurrentDirectoryA", {std::string("D:\\none")})), 0);
    EXPECT_EQ(lastError(), 3);
}

// The write test of a folder picker: create the folder, create a file in it always, close, delete.
TEST_F(NativeCallsTest, FolderAndFileFunctions) {
    EXPECT_EQ(std::get<std::int64_t>(call("CreateDirectoryA", {std::string("D:\\Html"), std::int64_t{0}})),
              1);
    // The same name in another case already exists, so creation fails with 183.
    EXPECT_EQ(std::get<std::int64_t>(call("CreateDirectoryA", {std::string("D:\\HTML"), std::int64_t{0}})),
              0);
    EXPECT_EQ(lastError(), 183);
    auto handle = call("CreateFileA", {std::string("D:\\html\\~TEST.TST"), std::int64_t{0}, std::int64_t{0},
                                       std::int64_t{0}, std::int64_t{2}, std::int64_t{128}, std::int64_t{0}});
    ASSERT_NE(std::get<std::int64_t>(handle), -1);
    EXPECT_TRUE(fs::exists(root / "Html" / "~TEST.TST"));
    // While the handle is open, deletion fails with 32, a sharing violation, even though the
    // lowercase name does find the file.
    EXPECT_EQ(std::get<std::int64_t>(call("DeleteFileA", {std::string("D:\\html\\~test.tst")})), 0);
    EXPECT_EQ(lastError(), 32);
    EXPECT_EQ(std::get<std::int64_t>(call("CloseHandle", {handle})), 1);
    // A handle already closed is no longer valid, so the second close fails with 6.
    EXPECT_EQ(std::get<std::int64_t>(call("CloseHandle", {handle})), 0);
    EXPECT_EQ(lastError(), 6);
    EXPECT_EQ(std::get<std::int64_t>(call("DeleteFileA", {std::string("D:\\html\\~test.tst")})), 1);

    writeFile("a.txt", "a");
    writeFile("b.txt", "b");
    // B.TXT matches the existing b.txt, so the move is refused with 183; the copy below, whose
    // third argument 0 allows overwriting, replaces it.
    EXPECT_EQ(std::get<std::int64_t>(call("MoveFileA", {std::string("D:\\a.txt"), std::string("D:\\B.TXT")})),
              0);
    EXPECT_EQ(lastError(), 183);
    EXPECT_EQ(std::get<std::int64_t>(
                  call("CopyFileA", {std::string("D:\\a.txt"), std::string("D:\\B.TXT"), std::int64_t{0}})),
              1);
    EXPECT_EQ(readFile("b.txt"), "a");
    auto refused =
        call("CreateFileA", {std::string("D:\\none\\x"), std::int64_t{0x40000000}, std::int64_t{0},
                             std::int64_t{0}, std::int64_t{2}, std::int64_t{128}, std::int64_t{0}});
    EXPECT_EQ(std::get<std::int64_t>(refused), -1);
    EXPECT_EQ(lastError(), 3);
}

TEST_F(NativeCallsTest, CreateFileHonoursShareModes) {
    writeFile("t.dbf", "x");
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open shared read " + (root / "t.dbf").string()), "ok");
    // The holder's open in another process conflicts with this read request, which has share mode
    // 0, so it fails with 32; share mode 3 below, read plus write, is let through.
    auto exclusive =
        call("CreateFileA", {std::string("D:\\T.DBF"), std::int64_t{0x80000000}, std::int64_t{0},
                             std::int64_t{0}, std::int64_t{3}, std::int64_t{128}, std::int64_t{0}});
    EXPECT_EQ(std::get<std::int64_t>(exclusive), -1);
    EXPECT_EQ(lastError(), 32);
    auto shared = call("CreateFileA", {std::string("D:\\T.DBF"), std::int64_t{0x80000000}, std::int64_t{3},
                                       std::int64_t{0}, std::int64_t{3}, std::int64_t{128}, std::int64_t{0}});
    EXPECT_NE(std::get<std::int64_t>(shared), -1);
    call("CloseHandle", {shared});
}

TEST_F(NativeCallsTest, DriveTypesComeFromTheProbe) {
    kxtest::FakeSystemProbe probe;
    probe.driveTypes['E'] = DriveType::CdRom;
    // The results are Win32 drive types: 5 for the CD-ROM the probe reports on E:, 3 for the
    // device form of C:, and 1 for an unknown drive or a string that names none.
    EXPECT_EQ(std::get<std::int64_t>(call("GetDriveTypeA", {std::string("E:\\")})), 5);
    EXPECT_EQ(std::get<std::int64_t>(call("GetDriveTypeA", {std::string("\\\\.\\c:")})), 3);
    EXPECT_EQ(std::get<std::int64_t>(call("GetDriveTypeA", {std::string("Z:\\")})), 1);
    EXPECT_EQ(std::get<std::int64_t>(call("GetDriveTypeA", {std::string("nonsense")})), 1);
}

}  // namespace
}  // namespace kx::os
