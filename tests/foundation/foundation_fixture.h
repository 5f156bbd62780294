#pragma once
// A clean process state for each test: run-time SET options, the foundation's settings and the current
// folder as they were.

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/settings.h"
#include "foundation/table_open_state.h"
#include "foundation/work_date.h"
#include "platform/rt/set.h"

namespace kxtest {

class FoundationTest : public ::testing::Test {
  protected:
    FoundationTest() : folder_(std::filesystem::current_path()) { resetAll(); }
    ~FoundationTest() override {
        std::filesystem::current_path(folder_);
        resetAll();
    }

  private:
    static void resetAll() {
        kx::rt::resetSets();
        kx::foundation::resetSettings();
        kx::foundation::resetTableOpenState();
        kx::foundation::resetWorkDate();
    }
    std::filesystem::path folder_;
};

}  // namespace kxtest
