#pragma once
// The SET options the engine honours, handed to it whenever the run time's settings change. SET DATE and
// EPOCH act through the run time's own date conversions (text to date in APPEND FROM).

#include <string>

namespace kx::db {

struct Settings {
    bool deleted = false;       // SET DELETED: deleted records are skipped by every movement but GOTO
    bool exact = false;         // SET EXACT: seeks compare the whole key
    bool softSeek = false;      // SET SOFTSEEK: a failed seek stands on the next key instead of the end
    std::string defaultFolder;  // SET DEFAULT: where tables named without a folder lie
    std::string path;           // SET PATH: further folders to look in, separated by ";" or ","
};

}  // namespace kx::db
