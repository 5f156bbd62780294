#pragma once
// The per-user layout tables of the start folder: CnfBrw<code> (one row per window, tag "cTitulo") and
// CnfLbx<code> (one row per list of a window, tag "cTitWndLB"). Only a user code of the code alphabet names
// them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::looks {

inline constexpr int kTitleWidth = 64;     // cTitulo
inline constexpr int kListKeyWidth = 66;   // cTitWndLB: the title and the list's number in two characters
inline constexpr int kStoredColumns = 50;  // nCol1 ... nCol50

// The two tables of a user: their folder and names without extension.
struct LayoutFiles {
    std::string cFolder;   // the start folder
    std::string cWindows;  // CnfBrw<code>
    std::string cLists;    // CnfLbx<code>
    std::string path(const std::string& cName, std::string_view cExtension) const;
    // Whether both tables and both index files exist.
    bool complete() const;
    bool tablesExist() const;
};

// Nothing for a code outside the code alphabet.
std::optional<LayoutFiles> LayoutFilesOf(std::string_view cCode);
// The logged-in user's; nothing without one.
std::optional<LayoutFiles> UserLayoutFiles();

rt::Value CnfBrwStructure();
rt::Value CnfLbxStructure();

// Both tables made anew and empty (replacing what was there) with their indexes.
bool CREARBASEDEDATOS(const LayoutFiles& files);
// The tags of both tables built again (exclusive use); nothing when a table is missing.
void NTXCONFBRW(const LayoutFiles& files);
// Erases both tables and their indexes (those that exist) and forgets the host windows' geometries.
void DELCONFBRW(std::string_view cCode);

}  // namespace kx::looks
