/*
 * Gives each message name, without regard to case, a number in 0xC000..0xFFFF that the user's
 * other processes also use. registeredMessageNumber answers repeated names from a per-process
 * cache. A new name goes to agreedNumber, which reads the shared table under an exclusive flock
 * and either takes the recorded number or appends one that freeNumber picks. When that path fails,
 * freeNumber runs over the cache alone, and the number then holds only in this process.
 */
#include "platform/os/ipc_names.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <sstream>
#include <string>

#include "platform/os/ipc_folder.h"
#include "platform/rt/text.h"

namespace kx::os {
namespace {

constexpr unsigned kFirst = 0xC000;
constexpr unsigned kCount = 0x4000;

using Table = std::map<std::string, unsigned>;

// The number the name's hash gives, or the next one no other name holds.
unsigned freeNumber(const std::string& key, const Table& taken) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : key)
        hash = (hash ^ c) * 16777619u;
    unsigned number = kFirst + hash % kCount;
    auto holds = [&](unsigned n) {
        for (auto& [name, held] : taken)
            if (held == n) return true;
        return false;
    };
    // Linear probing that wraps: a held 0xFFFF moves on to 0xC000, since (0xFFFF - 0xC000 + 1) %
    // 0x4000 is 0.
    for (unsigned tried = 0; tried < kCount && holds(number); ++tried)
        number = kFirst + (number - kFirst + 1) % kCount;
    return number;
}

// One line per name: the number, a blank, the name in capitals.
Table parse(const std::string& text) {
    Table table;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        unsigned number = static_cast<unsigned>(std::strtoul(line.c_str(), nullptr, 10));
        // Lines whose number falls outside the range are dropped, and for a repeated name emplace
        // keeps the first line.
        if (number >= kFirst && number < kFirst + kCount) table.emplace(line.substr(blank + 1), number);
    }
    return table;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

std::optional<unsigned> agreedNumber(const std::filesystem::path& folder, const std::string& key) {
    int fd = ::open((folder / "messages").c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    // The lock spans both the read and the append, so two processes cannot give one new name two
    // numbers; the close below releases it.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    Table table = parse(readAll(fd));
    auto found = table.find(key);
    std::optional<unsigned> number;
    if (found != table.end()) {
        number = found->second;
    } else {
        std::string line = std::to_string(freeNumber(key, table)) + " " + key + "\n";
        // A short or failed write leaves the result empty, so the caller falls back to a number of
        // its own.
        if (::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()))
            number = freeNumber(key, table);
    }
    ::close(fd);
    return number;
}

}  // namespace

unsigned registeredMessageNumber(std::string_view cName) {
    static Table known;
    std::string key = rt::upper(cName);
    if (auto found = known.find(key); found != known.end()) return found->second;
    std::optional<unsigned> number;
    // A name that would break the table's lines stays this process's own.
    const std::filesystem::path* folder = ipcFolder();
    if (folder && key.find_first_of("\r\n") == std::string::npos) number = agreedNumber(*folder, key);
    if (!number) number = freeNumber(key, known);
    known.emplace(key, *number);
    return *number;
}

}  // namespace kx::os
