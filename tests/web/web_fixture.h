#pragma once
// A data folder as the start folder (its kx.ini holds this library's settings), the foundation's and this
// library's functions registered, and the process's state put back after each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/installation_settings.h"
#include "foundation/registration.h"
#include "foundation/settings.h"
#include "platform/kit/backend.h"
#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/os/windows_path.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_data_root.h"
#include "web/registration.h"

namespace kxtest {

class WebTest : public ::testing::Test {
  protected:
    WebTest() : folder_(std::filesystem::current_path()) {
        kx::rt::resetSets();
        kx::foundation::resetSettings();
        kx::foundation::registerFunctions();
        kx::web::registerFunctions();
        kx::foundation::CPATHSTART(windowsPath(root.path()) + "\\");
        std::filesystem::current_path(root.path());
    }
    ~WebTest() override {
        std::filesystem::current_path(folder_);
        kx::foundation::resetSettings();
    }

    static std::string windowsPath(const std::filesystem::path& path) {
        return kx::os::windowsPathFromLinux(path);
    }
    static std::string golden(const std::string& name) {
        return kxtest::fileText(std::filesystem::path(KX_WEB_GOLDEN) / name);
    }
    static std::string cp(const std::string& utf8) { return kx::rt::toCp1252(utf8); }
    // The headless back end in force (the unscripted one, unless a test installed another).
    static kx::kit::headless::HeadlessBackend& backend() {
        return dynamic_cast<kx::kit::headless::HeadlessBackend&>(kx::kit::CurrentBackend());
    }

    TempDataRoot root;

  private:
    std::filesystem::path folder_;
};

}  // namespace kxtest
