/*
 * Lists a folder's entries whose names match a DOS wildcard, ignoring case. listFiles splits the
 * pattern into a folder part, resolved through the Windows path resolver, and a name pattern. It
 * reads each entry's name as program text and keeps matches with their size, time of last write
 * and folder flag, then sorts the list by name ignoring case.
 */
#include "platform/os/file_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/os/file_name_text.h"
#include "platform/os/file_time.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

bool sameByte(char left, char right) {
    return rt::upperChar(static_cast<unsigned char>(left)) ==
           rt::upperChar(static_cast<unsigned char>(right));
}

// "*" and "?" matching, backtracking to the last star.
bool matchesGlob(std::string_view pattern, std::string_view name) {
    // `star` is the pattern index of the last '*', and `starName` the name index up to which that
    // star absorbs. Example: "a*c" on "abc": 'a' matches; '*' sets star=1, starName=1; 'c' fails
    // on 'b', so the star absorbs 'b' (n=2); 'c' matches, true.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || (pattern[p] != '*' && sameByte(pattern[p], name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starName = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool hasExtension(std::string_view name) {
    return name.find('.') != std::string_view::npos;
}

std::string textOf(const fs::path& part) {
    return textFromUtf8(part.native());
}

bool lessIgnoringCase(const FileEntry& left, const FileEntry& right) {
    return std::lexicographical_compare(left.name.begin(), left.name.end(), right.name.begin(),
                                        right.name.end(), [](char a, char b) {
                                            return rt::upperChar(static_cast<unsigned char>(a)) <
                                                   rt::upperChar(static_cast<unsigned char>(b));
                                        });
}

}  // namespace

bool matchesDosWildcard(std::string_view pattern, std::string_view name) {
    // Makes "*.*" match names without a dot too: "README" matches through "*". Names with a dot
    // are left to the plain glob below.
    if (pattern.ends_with(".*") && !hasExtension(name) &&
        matchesGlob(pattern.substr(0, pattern.size() - 2), name))
        return true;
    // A trailing dot matches only names without a dot: "*." takes "README" but not "a.txt".
    if (pattern.ends_with('.'))
        return !hasExtension(name) && matchesGlob(pattern.substr(0, pattern.size() - 1), name);
    return matchesGlob(pattern, name);
}

Result<std::vector<FileEntry>> listFiles(std::string_view windowsPattern) {
    // The folder part keeps its trailing separator; everything after it is the name pattern.
    auto split = windowsPattern.find_last_of("\\/");
    std::string_view folderText =
        split == std::string_view::npos ? std::string_view() : windowsPattern.substr(0, split + 1);
    // A drive without a separator, as in "C:*.txt", gives folder "C:" and pattern "*.txt".
    if (split == std::string_view::npos && windowsPattern.size() >= 2 && windowsPattern[1] == ':')
        folderText = windowsPattern.substr(0, 2);
    std::string_view pattern = windowsPattern.substr(folderText.size());
    auto folder = resolvePath(folderText.empty() ? std::string_view(".") : folderText);
    if (!folder) return folder.error();

    std::error_code error;
    fs::directory_iterator entries(*folder, error);
    // A missing folder, or a path that is not a folder, is PathNotFound (3).
    if (error)
        return error.value() == ENOENT || error.value() == ENOTDIR ? WinError::PathNotFound
                                                                   : winErrorFromErrno(error.value());
    std::vector<FileEntry> found;
    for (fs::directory_iterator end; entries != end; entries.increment(error)) {
        if (error) return winErrorFromErrno(error.value());
        std::string name = textOf(entries->path().filename());
        if (!matchesDosWildcard(pattern, name)) continue;
        struct stat facts {};
        // stat follows links; an entry whose stat fails, such as a dangling link, is skipped
        // rather than failing the listing.
        if (::stat(entries->path().c_str(), &facts) != 0) continue;
        bool folder = S_ISDIR(facts.st_mode);
        found.push_back({std::move(name), folder ? 0 : static_cast<std::uint64_t>(facts.st_size),
                         lastWriteTime(facts), folder});
    }
    // Compares upper-cased bytes, so "b" and "B" sort together ahead of "c".
    std::sort(found.begin(), found.end(), lessIgnoringCase);
    return found;
}

}  // namespace kx::os
