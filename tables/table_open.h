#pragma once
// Opening tables: one attempt, and on failure the message that names its cause and a false result; never an
// error raised to the caller.

#include <string>
#include <string_view>

namespace kx::tables {

// The index extension of the table driver: the production index is the table's name with it.
inline constexpr std::string_view kIndexExtension = ".cdx";

struct NetUseOptions {
    bool lExclusive = false;
    // Accepted for callers that give it: a negative value refuses to try, any other makes one attempt.
    double nSeconds = 1;
    std::string cAlias{};  // empty: the file name
    bool lNewArea = true;
    int nOrder = 1;          // selected when the production index exists
    bool lReadOnly = false;  // a table only read: nothing is written to it, not even its header
};

bool LNETUSE(std::string_view cFile, const NetUseOptions& options = {});

// Opens with the engine's default driver; cDriver is accepted and not used.
bool _DBUSEAREA(bool lNewArea, std::string_view cDriver, std::string_view cFile, std::string_view cAlias,
                bool lShared, bool lReadOnly);

// Any argument makes "SIX" the default driver; always "DBFCDX".
std::string XDBSETDRIVER(bool lGiven = false);
// The default driver's name ("ADS" unless changed).
std::string defaultDriver();

// Clears the header's production-index mark when the table's index file is missing.
void CHECKMDX(std::string_view cFile);

// The table's path without its extension ("c:\kx\Usuarios" from "c:\kx\Usuarios.dbf").
std::string withoutExtension(std::string_view cFile);

}  // namespace kx::tables
