#pragma once
// A data folder as the start folder (its kx.ini holds the settings), the foundation's and the shell's
// functions registered with the "User32" window functions, and the shell's process state put back after each
// test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/registration.h"
#include "foundation/settings.h"
#include "platform/kit/backend.h"
#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/user32_messages.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"
#include "shell/panel_link.h"
#include "shell/product_info.h"
#include "shell/registration.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_data_root.h"

namespace kxtest {

class ShellTest : public ::testing::Test {
  protected:
    ShellTest() : folder_(std::filesystem::current_path()) {
        kx::foundation::resetSettings();
        kx::foundation::registerFunctions();
        kx::shell::registerFunctions();
        kx::kit::RegisterUser32MessageFunctions();
        kx::foundation::CPATHSTART(kx::os::windowsPathFromLinux(root.path()) + "\\");
        std::filesystem::current_path(root.path());
        kx::shell::ResetPanelLink();
        kx::shell::ForgetProductInfo();
    }
    ~ShellTest() override {
        kx::shell::ResetPanelLink();
        kx::shell::ForgetProductInfo();
        std::filesystem::current_path(folder_);
        kx::foundation::resetSettings();
    }

    static std::string cp(const std::string& utf8) { return kx::rt::toCp1252(utf8); }
    static std::filesystem::path source(const std::string& relative) {
        return std::filesystem::path(std::getenv("KX_SOURCE_DIR")) / relative;
    }
    // The headless back end in force (the unscripted one, unless a test installed another).
    static kx::kit::headless::HeadlessBackend& backend() {
        return dynamic_cast<kx::kit::headless::HeadlessBackend&>(kx::kit::CurrentBackend());
    }

    TempDataRoot root;

  private:
    std::filesystem::path folder_;
};

}  // namespace kxtest
