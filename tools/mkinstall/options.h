#pragma once
// mkinstall's command line.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "app/edition.h"

namespace kx::mkinstall {

// What the version table says and which structures the tables have.
struct DataStamp {
    std::string name;  // as given: "01".."09", "other-year", "unknown"
    std::string version;
    std::chrono::year_month_day fecha;
    std::string release;
    int structureRelease;  // 1..9: the release whose table shapes the installation holds
};

struct Options {
    app::Edition edition = app::Edition::Zenda;
    DataStamp stamp;
    int companies = 3;
    int rows = 300;
    std::map<std::string, int> tableRows;  // company tables (by tableStem) with their own row count
    std::uint64_t seed = 1;
    bool previous = false;
    std::filesystem::path root;
};

inline constexpr const char* kUsage =
    "usage: mkinstall [--edition Z|M|L] [--release 01..09|other-year|unknown] [--companies N] [--rows N]\n"
    "                 [--seed N] [--previous] [--table-rows TABLE=N ...] ROOT\n";

// The options, or the reason the command line is refused.
std::variant<Options, std::string> parseOptions(int argc, const char* const* argv);

// The stamp of a release choice, or nothing for a name that is none.
std::variant<DataStamp, std::string> stampOf(const std::string& name);

}  // namespace kx::mkinstall
