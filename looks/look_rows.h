#pragma once
// A user's row of ColorW: loading it into the look settings, creating it with the defaults, saving the
// colour dialog's edits into it and deleting it.

#include <optional>
#include <string>
#include <string_view>

namespace kx::looks {

// Loads every setting from cAlias's current row (no seek), the report colours through cFontsAlias and the
// user font without making it. A field the table lacks leaves its setting unset.
void LOADCOLORS(std::string_view cAlias, std::string_view cFontsAlias);
// What the colour dialog takes into the settings from the row: all but the six colours and the user font,
// which it copies.
void LoadEditedSettings(std::string_view cAlias, std::string_view cFontsAlias);
// Stands cAlias (made current, order 1) on the logged-in user's row; at its end when there is none.
bool SeekUserRow(std::string_view cAlias);
// The load after login: the logged-in user's row (made with the defaults when missing). Nothing changes
// without a user or when the view does not open. Always true.
bool CARGACOLORES();
// Loads cCode's row again (made with the defaults when missing); the logged-in user by default.
void RESTAURAFONTS(std::optional<std::string> cCode = std::nullopt);

struct SaveOptions {
    bool lNew = false;
    std::optional<std::string> cCode{};        // the logged-in user's by default
    std::optional<std::string> cFontsAlias{};  // the colour dialog's Fonts by default
};
// lNew: appends cCode's row with the defaults; when it is the logged-in user's, loads it. Otherwise writes
// the colour dialog's edits into cCode's row under its lock (nothing without the row or the lock) and loads
// the row again.
void SAVECOLORS(std::string_view cAlias, const SaveOptions& options = {});
// Deletes cCode's row under its lock; a code without a row changes nothing.
void DELCOLORES(std::string_view cCode, std::string_view cAlias);

}  // namespace kx::looks
