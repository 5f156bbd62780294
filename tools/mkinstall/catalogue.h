#pragma once
// What an installation holds: every table the updater touches, where it lies, in which editions and releases,
// and its structure. Data only; the generator walks it to write real tables.

#include <span>
#include <string>
#include <string_view>

#include "app/edition.h"

namespace kx::mkinstall {

struct FieldDef {
    std::string_view name;
    char type;  // 'C' text, 'N' number, 'D' date, 'L' logical
    int length;
    int decimals;
};

// A tag of the table's production index.
struct TagDef {
    std::string_view name;
    std::string_view key;  // xBase key expression
};

struct TableDef {
    std::string_view name;  // for messages: the table and, where it changed, the releases of this shape
    std::span<const FieldDef> fields;
    std::span<const TagDef> tags;
};

enum class Place {
    Emp,          // root/emp/
    Tmp,          // root/tmp/
    Inf,          // root/inf/
    Company,      // root/Emp<COD>/, one per company
    PreviousInf,  // the previous installation's inf/ (only when one is asked for)
};

struct Editions {
    bool zenda;
    bool mirtal;
    bool lumina;
};
inline constexpr Editions kEveryEdition{true, true, true};
inline constexpr Editions kLargerEditions{true, true, false};
inline constexpr Editions kZendaOnly{true, false, false};
inline constexpr Editions kMirtalOnly{false, true, false};
inline constexpr Editions kLuminaOnly{false, false, true};

// Releases 1..9 of the data whose installations hold the file in this shape. Data of another year or with an
// unknown date are given the shapes of release 9.
struct Releases {
    int first;
    int last;
};
inline constexpr Releases kEveryRelease{1, 9};

struct TableFile {
    Place place;
    std::string_view fileName;
    const TableDef* table;
    Editions editions;
    Releases releases;
};

// Every table file of an installation, emp/ first, then tmp/, inf/, the company folders and the previous
// installation.
std::span<const TableFile> installationTables();

// A file name without its extension, in capitals: how the sample rows and the command line name a table.
std::string tableStem(std::string_view fileName);

// Whether an installation of that edition, with data of that release (1..9), holds the file in this shape.
bool placedIn(const TableFile& file, app::Edition edition, int release);

}  // namespace kx::mkinstall
