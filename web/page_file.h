#pragma once
// A page file being written: the program's CP1252 text goes out as UTF-8 through a buffer, so a page costs a
// few writes whatever its number of lines, and memory stays bounded whatever the page's size. Page files are
// the output's own, in folders only it writes: they are plain files, without the share modes of tables.

#include <filesystem>
#include <string>
#include <string_view>

namespace kx::web {

class PageFile {
  public:
    PageFile() = default;
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;
    ~PageFile() { close(); }

    // Creates the file (Windows form), or empties it; false when it cannot. With lNew an existing file is
    // left alone and refused.
    bool create(std::string_view cFile, bool lNew = false);
    // The same for a Linux path.
    bool createAt(const std::filesystem::path& path, bool lNew = false);
    bool isOpen() const { return descriptor_ >= 0; }
    void write(std::string_view cp1252);
    // Writes what is buffered and closes; false when a write failed.
    bool close();

  private:
    void flush();
    int descriptor_ = -1;
    std::string buffer_;
    bool failed_ = false;
};

}  // namespace kx::web
