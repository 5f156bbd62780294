#pragma once
// The time of last write in a file's status, as a clock time.

#include <sys/stat.h>

#include <chrono>

namespace kx::os {

inline std::chrono::system_clock::time_point lastWriteTime(const struct stat& facts) {
    auto since = std::chrono::seconds(facts.st_mtim.tv_sec) + std::chrono::nanoseconds(facts.st_mtim.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

}  // namespace kx::os
