#pragma once
// A page file being written: the program's CP1252 text goes out as UTF-8 through a small buffer, so a page
// costs a few writes whatever its number of lines, and memory stays bounded whatever the page's size.

#include <string>
#include <string_view>

#include "platform/os/file.h"

namespace kx::web {

class PageFile {
  public:
    PageFile() = default;
    PageFile(PageFile&&) = default;
    PageFile& operator=(PageFile&&) = default;
    ~PageFile() { close(); }

    // Creates the file (Windows form), or empties it; false when it cannot. With lNew an existing file is
    // left alone and refused.
    bool create(std::string_view cFile, bool lNew = false);
    bool isOpen() const { return file_.isOpen(); }
    void write(std::string_view cp1252);
    // Writes what is buffered and closes; false when a write failed.
    bool close();

  private:
    void flush();
    os::File file_;
    std::string buffer_;
    std::uint64_t offset_ = 0;
    bool failed_ = false;
};

}  // namespace kx::web
