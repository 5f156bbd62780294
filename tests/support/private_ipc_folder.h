#pragma once
#include <filesystem>

#include "tests/support/temp_data_root.h"

namespace kxtest {

// Points KX_IPC_DIR at a fresh folder for this test's process, so that the windows of tests running at the
// same time never meet. Create it before the first window or message (each test runs in its own process).
class PrivateIpcFolder {
  public:
    PrivateIpcFolder();
    const std::filesystem::path& path() const { return folder_; }
    // The place around the folder, where a test may make folders of its own.
    const std::filesystem::path& around() const { return root_.path(); }

  private:
    TempDataRoot root_;
    std::filesystem::path folder_;
};

}  // namespace kxtest
