#pragma once
// The updater's own steps that are not migration functions: the copy of the operation-key template into each
// company, the version stamp and the erasing of the temporary templates. They are registered under their
// step names, so the driver runs every step of the plan the same way.

#include <string_view>

namespace kx::app {

// cRoot + "\emp\babeltra.dbf" over the company folder's "babeltra.dbf" (its index goes too).
void copyBabeltra(std::string_view cRoot, std::string_view cFolder);
// FECHA and RELEASE of the installed release into the first row of the edition's version table, under its
// record lock; nothing when the table does not open or the lock fails. VERSION and CPATHACT stay.
void stampVersion(std::string_view cRoot);
// cRoot + "\tmp\columnas.dbf" and its index.
void eraseColumnasTemplate(std::string_view cRoot);
// cRoot + "\tmp\venci.dbf".
void eraseVenciTemplate(std::string_view cRoot);

void registerOwnSteps();

}  // namespace kx::app
