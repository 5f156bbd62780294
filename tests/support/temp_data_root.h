#pragma once
#include <filesystem>

namespace kxtest {

// A fresh, empty folder for one test's data; removed with everything in it when the test ends.
class TempDataRoot {
  public:
    TempDataRoot();
    ~TempDataRoot();
    TempDataRoot(const TempDataRoot&) = delete;
    TempDataRoot& operator=(const TempDataRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

  private:
    std::filesystem::path path_;
};

}  // namespace kxtest
