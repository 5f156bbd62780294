/*
 * Reads and edits INI profiles as lists of lines. readProfile splits a file into lines and notes
 * its line-end style, and writeProfile joins them again. The lookup helpers work on that list:
 * sectionOf and keyOf classify a line, findSection finds a section's line range and findKey finds
 * a key in it. Readers parse the file without any lock. Every writer goes through changeProfile,
 * which takes the first-byte lock from lockForChange and rereads the file under it. It then lets a
 * lambda edit the lines and writes the file back whole only when the lambda reports a change.
 */
#include "platform/os/profile.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/os/file.h"
#include "platform/os/file_name_text.h"
#include "platform/os/temporary_file.h"
#include "platform/rt/clock.h"
#include "platform/rt/text.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

// While another writer holds the lock, up to 5000 / 50 = 100 tries are made before giving up.
constexpr std::chrono::milliseconds kChangeWait{5000};
constexpr std::chrono::milliseconds kChangeStep{50};

// Only spaces and tabs count as blanks; a line of blanks alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The lines of a profile, without their line ends, and the line end the file uses.
struct Profile {
    std::vector<std::string> lines;
    // Defaults for an empty or missing file: CR LF line ends and a final line end.
    std::string lineEnd = "\r\n";
    bool endsWithLineEnd = true;
};

Profile readProfile(const fs::path& file) {
    Profile profile;
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Only the first '\n' decides the style: "a\r\nb\nc" keeps CR LF and "a\nb" gets LF; with no
    // '\n' at all the CR LF default stays.
    if (auto firstEnd = text.find('\n');
        firstEnd != std::string::npos && (firstEnd == 0 || text[firstEnd - 1] != '\r'))
        profile.lineEnd = "\n";
    // An empty file counts as ending with a line end, so lines appended to it end with one.
    profile.endsWithLineEnd = text.empty() || text.back() == '\n';
    // A final '\n' adds no empty last line: "a\nb\n" gives the lines "a" and "b", because at
    // reaches the text's size and the loop stops.
    for (std::size_t at = 0; at < text.size();) {
        auto end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // Each line loses its own CR, and writing puts back the one style noted for the file, so a
        // file with mixed line ends comes out uniform after a write.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        profile.lines.push_back(std::move(line));
        at = end + 1;
    }
    return profile;
}

WinError writeProfile(const fs::path& file, const Profile& profile) {
    std::string text;
    for (std::size_t i = 0; i < profile.lines.size(); ++i) {
        text += profile.lines[i];
        // Every line but the last gets a line end; the last gets one only if the file ended with
        // one.
        if (i + 1 < profile.lines.size() || profile.endsWithLineEnd) text += profile.lineEnd;
    }
    return replaceFileContents(file, text);
}

// The section a line opens ("[name]"), if it opens one.
std::optional<std::string_view> sectionOf(std::string_view line) {
    line = trimmed(line);
    // Text after the first ']' is ignored, so "[ Main ] x" names "Main"; a lone "[" or a "["
    // without ']' opens no section.
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimmed(line.substr(1, close - 1));
}

// The key of an entry line ("key=value"); comment lines have none.
std::optional<std::string_view> keyOf(std::string_view line) {
    std::string_view text = trimmed(line);
    auto equals = text.find('=');
    // Lines starting with ';' are comments, and a header such as "[a=b]" is not an entry even
    // though it holds '='.
    if (text.empty() || text.front() == ';' || equals == std::string_view::npos || sectionOf(text))
        return std::nullopt;
    return trimmed(text.substr(0, equals));
}

std::string valueOf(std::string_view line) {
    // Callers pass only lines keyOf accepted, so '=' is present. The value is everything after the
    // first '=': "a=b=c" gives "b=c", and "\"x\"" gives x while "'x\"" stays as it is.
    std::string_view value = trimmed(line.substr(line.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// Lines [begin, end) of a section, its header line excluded; nullopt when the file lacks the section.
struct SectionLines {
    // Index of the "[name]" line itself; deleting a section erases from here up to end.
    std::size_t header;
    std::size_t begin;
    std::size_t end;
};

// Only the first section with the name counts, compared without case after trimming; a later
// duplicate is never read or written. A section runs to the next header or to the end of the file.
std::optional<SectionLines> findSection(const Profile& profile, std::string_view section) {
    for (std::size_t i = 0; i < profile.lines.size(); ++i) {
        auto name = sectionOf(profile.lines[i]);
        if (!name || !rt::equalIgnoringCase(*name, trimmed(section))) continue;
        std::size_t end = i + 1;
        while (end < profile.lines.size() && !sectionOf(profile.lines[end]))
            ++end;
        return SectionLines{i, i + 1, end};
    }
    return std::nullopt;
}

// The first matching entry in the section wins; comment lines never match.
std::optional<std::size_t> findKey(const Profile& profile, const SectionLines& lines, std::string_view key) {
    for (std::size_t i = lines.begin; i < lines.end; ++i) {
        auto name = keyOf(profile.lines[i]);
        if (name && rt::equalIgnoringCase(*name, trimmed(key))) return i;
    }
    return std::nullopt;
}

// A writer holds the file's first byte exclusively while it reads and replaces the file, so that writers in
// other processes wait for each other instead of losing each other's changes. The file is replaced by a
// rename: a writer that gets the lock checks that the name still leads to the file it locked, and tries again
// if not.
Result<File> lockForChange(const fs::path& file, bool create) {
    auto& clock = rt::clock();
    std::uint32_t start = clock.tickCount();
    for (;;) {
        // Opened shared, so readers and other writers can still open the file; only the byte lock
        // makes writers wait for each other.
        auto opened = File::open(file, Access::ReadWrite, Share::Shared,
                                 create ? Disposition::OpenAlways : Disposition::OpenExisting);
        if (!opened) return opened.error();
        WinError locked = opened->lock(0, 1, LockKind::Exclusive);
        // Any lock failure other than a lock held elsewhere ends the attempt with that error.
        if (locked != WinError::None && locked != WinError::LockViolation) return locked;
        struct stat held {};
        struct stat named {};
        // A writer may lock a file that another writer has meanwhile replaced by rename; the
        // device and inode comparison catches this, and the loop opens the name again.
        if (locked == WinError::None && ::fstat(opened->descriptor(), &held) == 0 &&
            ::stat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return opened;
        if (std::chrono::milliseconds(clock.tickCount() - start) >= kChangeWait)
            return WinError::SharingViolation;
        // The loop sleeps only while the lock is busy; a replaced file is reopened at once, since
        // its successor is already in place.
        if (locked == WinError::LockViolation) clock.sleep(kChangeStep);
    }
}

// Reads the profile under the writers' lock, lets `change` edit it and writes it back when it says it did.
// Without `create` a missing file is left missing.
WinError changeProfile(const fs::path& file, bool create, const std::function<bool(Profile&)>& change) {
    // The lock lives in lock until return, so it covers the reread, the edit and the write
    // together.
    auto lock = lockForChange(file, create);
    // Deleting from a missing file succeeds with nothing to do.
    if (!lock) return !create && lock.error() == WinError::FileNotFound ? WinError::None : lock.error();
    Profile profile = readProfile(file);
    // An edit that reports no change writes nothing, so the file stays untouched.
    return change(profile) ? writeProfile(file, profile) : WinError::None;
}

}  // namespace

std::optional<std::string> findProfileString(const fs::path& file, std::string_view section,
                                             std::string_view key) {
    // Reads take no lock. A missing file reads as no lines, so the result is nullopt.
    Profile profile = readProfile(file);
    auto lines = findSection(profile, section);
    if (!lines) return std::nullopt;
    auto line = findKey(profile, *lines, key);
    if (!line) return std::nullopt;
    return valueOf(profile.lines[*line]);
}

std::string readProfileString(const fs::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue) {
    return findProfileString(file, section, key).value_or(std::string(defaultValue));
}

// Keys come in file order, with repeated keys listed each time.
std::vector<std::string> profileKeys(const fs::path& file, std::string_view section) {
    Profile profile = readProfile(file);
    std::vector<std::string> keys;
    if (auto lines = findSection(profile, section)) {
        for (std::size_t i = lines->begin; i < lines->end; ++i) {
            if (auto key = keyOf(profile.lines[i])) keys.emplace_back(*key);
        }
    }
    return keys;
}

// Every header line is listed, duplicates included.
std::vector<std::string> profileSections(const fs::path& file) {
    std::vector<std::string> sections;
    for (const auto& line : readProfile(file).lines) {
        if (auto name = sectionOf(line)) sections.emplace_back(*name);
    }
    return sections;
}

WinError writeProfileString(const fs::path& file, std::string_view section, std::string_view key,
                            std::string_view value) {
    return changeProfile(file, true, [&](Profile& profile) {
        // The key is trimmed but the value is written as given, so writing " x " reads back as
        // "x".
        std::string entry = std::string(trimmed(key)) + "=" + std::string(value);
        auto lines = findSection(profile, section);
        if (!lines) {
            // The last old line gets a line end before the new header, and the appended lines end
            // with one.
            profile.endsWithLineEnd = true;
            profile.lines.push_back("[" + std::string(trimmed(section)) + "]");
            profile.lines.push_back(entry);
        } else if (auto line = findKey(profile, *lines, key)) {
            profile.lines[*line] = entry;
        } else {
            // After the section's last non-blank line, so blank lines before the next section stay in place.
            std::size_t at = lines->end;
            // For section lines "a=1", "", "" before the next header, the entry goes right after
            // "a=1"; in a section of blank lines alone it goes right after the header.
            while (at > lines->begin && trimmed(profile.lines[at - 1]).empty())
                --at;
            profile.lines.insert(profile.lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
        }
        return true;
    });
}

WinError deleteProfileKey(const fs::path& file, std::string_view section, std::string_view key) {
    return changeProfile(file, false, [&](Profile& profile) {
        auto lines = findSection(profile, section);
        auto line = lines ? findKey(profile, *lines, key) : std::nullopt;
        // Only the first matching line goes; a repeated key further down the section then becomes
        // the one that reads find.
        if (line) profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(*line));
        return line.has_value();
    });
}

WinError deleteProfileSection(const fs::path& file, std::string_view section) {
    return changeProfile(file, false, [&](Profile& profile) {
        auto lines = findSection(profile, section);
        if (lines) {
            // Erases the header and every line up to the next header, comments and blank lines
            // included.
            profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(lines->header),
                                profile.lines.begin() + static_cast<std::ptrdiff_t>(lines->end));
        }
        return lines.has_value();
    });
}

}  // namespace kx::os
