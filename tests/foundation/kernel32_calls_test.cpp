/*
 * Checks the current-folder calls with Windows-form paths. Setting an existing folder answers 1.
 * Reading fills the buffer's first length characters with that folder. A missing folder answers 0.
 * The fixture puts the process's folder back afterwards.
 */
#include "foundation/kernel32_calls.h"

#include "foundation_fixture.h"
#include "platform/os/file_functions.h"
#include "platform/os/windows_path.h"
#include "tests/support/temp_data_root.h"

namespace kf = kx::foundation;

class Kernel32Calls : public kxtest::FoundationTest {};

TEST_F(Kernel32Calls, CurrentFolderThroughTheCallByNameTable) {
    kxtest::TempDataRoot root;
    std::string folder = kx::os::windowsPathFromLinux(root.path());
    EXPECT_EQ(kf::SETCURRENTDIRECTORY(folder), 1);
    // The buffer is 260 spaces and its size is passed as 260. Only the returned length is
    // compared.
    std::string buffer(260, ' ');
    std::optional<std::int64_t> length = kf::GETCURRENTDIRECTORY(260, buffer);
    ASSERT_TRUE(length.has_value());
    EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(*length)), folder);
    EXPECT_EQ(kf::SETCURRENTDIRECTORY(folder + "\\missing"), 0);
}
