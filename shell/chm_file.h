#pragma once
// A compiled help file opened for reading: its entries' names ("/html/page.htm") and their bytes, names
// found without regard to case.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct chmFile;

namespace kx::shell {

class ChmFile {
  public:
    // Nothing when the file cannot be opened as a compiled help file.
    static std::unique_ptr<ChmFile> Open(const std::filesystem::path& path);
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The names of the files it holds, as stored.
    const std::vector<std::string>& Names() const { return names_; }
    // The stored name matching cName ("/" added when missing) whatever its case.
    std::optional<std::string> Find(std::string_view cName) const;
    std::optional<std::string> Read(std::string_view cName) const;

  private:
    ChmFile(chmFile* handle, std::filesystem::path path);
    chmFile* handle_;
    std::filesystem::path path_;
    std::vector<std::string> names_;
};

}  // namespace kx::shell
