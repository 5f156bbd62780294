#pragma once
// A fresh folder mapped to drive D: for one test; the mapping and the current folder are put back afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/drives.h"
#include "tests/support/temp_data_root.h"

namespace kxtest {

class DriveDTest : public ::testing::Test {
  protected:
    DriveDTest() { kx::os::setDriveRoot('D', root.path()); }
    ~DriveDTest() override {
        kx::os::setDriveRoot('D', {});
        std::filesystem::current_path(previousFolder_);
    }

    // Writes a file below D:'s folder (a Linux path relative to it), making its folders.
    void writeFile(const std::string& below, const std::string& text) {
        std::filesystem::create_directories((root / below).parent_path());
        std::ofstream(root / below, std::ios::binary) << text;
    }
    std::string readFile(const std::string& below) {
        std::ifstream in(root / below, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDataRoot root;

  private:
    std::filesystem::path previousFolder_ = std::filesystem::current_path();
};

}  // namespace kxtest
