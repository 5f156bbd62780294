/*
 * Checks how the folder for messages between processes is vetted and chosen. ipcFolderFault gives
 * no fault only for a real folder of this user with no group or other rights, and gives a reason
 * text otherwise. ipcFolder makes a missing folder with owner-only rights. A folder others may
 * read makes it warn on stderr and return null, while the process's own handles and registered
 * message numbers keep working.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/os/ipc_folder.h"
#include "platform/os/ipc_handles.h"
#include "platform/os/ipc_names.h"
#include "tests/support/private_ipc_folder.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

TEST(IpcFolder, ServesOnlyAPrivateRealFolderOfThisUser) {
    kxtest::TempDataRoot root;
    fs::create_directory(root / "good");
    chmod((root / "good").c_str(), 0700);
    fs::create_directory(root / "open");
    chmod((root / "open").c_str(), 0755);
    fs::create_directory(root / "foreign");
    chmod((root / "foreign").c_str(), 0700);
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    // Handing the folder to nobody needs the right to change owners; without that right the test
    // stops here.
    ASSERT_EQ(chown((root / "foreign").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    fs::create_directory_symlink(root / "good", root / "link");
    std::ofstream(root / "file") << "x";
    struct Case {
        const char* name;
        std::optional<std::string> fault;
    };
    for (const Case& c : {Case{"good", std::nullopt}, Case{"open", "gives rights to group or others"},
                          Case{"foreign", "belongs to another user"}, Case{"link", "is a link"},
                          Case{"file", "is not a folder"}})
        EXPECT_EQ(ipcFolderFault(root / c.name), c.fault) << c.name;
}

TEST(IpcFolder, IsMadePrivateWhenMissing) {
    kxtest::PrivateIpcFolder ipc;
    ASSERT_NE(ipcFolder(), nullptr);
    EXPECT_EQ(*ipcFolder(), ipc.path());
    EXPECT_EQ(fs::status(ipc.path()).permissions(), fs::perms::owner_all);
}

TEST(IpcFolder, AFolderOthersMayReadTurnsMessagesOff) {
    kxtest::TempDataRoot root;
    fs::create_directory(root / "ipc");
    chmod((root / "ipc").c_str(), 0755);
    // KX_IPC_DIR points ipcFolder at this folder, which is readable by others.
    setenv("KX_IPC_DIR", (root / "ipc").c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ipcFolder(), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("messages between processes are off"),
              std::string::npos);
    // This process still has its handles and message numbers, and nobody else is found.
    EXPECT_NE(handleBlockBase(), 0u);
    EXPECT_EQ(handleOwner(handleBlockBase()), std::nullopt);
    // Message names are registered regardless of case, so both spellings give one number.
    EXPECT_EQ(registeredMessageNumber("WM_SCRIP_TESTPARNER"), registeredMessageNumber("wm_scrip_testparner"));
    // No file was written into the refused folder.
    EXPECT_TRUE(fs::is_empty(root / "ipc"));
}

}  // namespace
}  // namespace kx::os
