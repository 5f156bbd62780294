#pragma once
// Views: the tables a window opens together under generated aliases ("Usuarios1") and closes together.
// VIEWBEGIN, then VIEWADD / VIEWADDTEMP for each table, then NOPENVIEW gives the view id (0 when any table
// failed, with everything it opened closed again); RESTOREVIEW closes the view and erases its temporary
// tables. Ids and alias numbers are reused after their view closed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/value.h"

namespace kx::tables {

bool VIEWBEGIN(bool lQuiet = false);

struct ViewAddOptions {
    std::string cMode{};  // "EXCLUSIVE" (any case) opens exclusively, anything else shared
    bool lCompanyPath = false;
    bool lAutoIndex = false;  // the index list comes from CALLINDEX
    std::optional<std::string> cPath{};
    bool lCompanyPath2 = false;  // implies lCompanyPath
    std::string cRdd{};          // empty: the engine's default driver
};

// Queues a table; cAlias (when given) receives its alias.
bool VIEWADD(std::string_view cFile, std::string* cAlias, std::vector<std::string> aIndexes,
             const ViewAddOptions& options = {});

struct ViewAddTempOptions {
    bool lKeep = false;  // keep the file when the view closes
    std::vector<std::string> aTagExprs{};
    std::optional<std::string> cPath{};
    std::string cRdd{};
};

// Queues a temporary table with the structure of uSource: an open alias, or the position of an earlier
// entry of this queue written as text ("2").
bool VIEWADDTEMP(std::string_view cName, std::string* cAlias, std::string_view uSource,
                 const ViewAddTempOptions& options = {});

// Opens the queued tables; element i of aAliases receives the alias of entry i (its old values are kept for
// RESTOREVIEW). A table that the open view nParentView already has by the same path is not opened again.
int NOPENVIEW(std::vector<std::string>* aAliases = nullptr, int nParentView = 0);
// Closes the view; false for an id that is missing, below 1 or already closed.
bool RESTOREVIEW(int nView, std::vector<std::string>* aAliases = nullptr);

// The index files of cFile from the host's index chains (AINDEXCHAIN); empty when there are none.
std::vector<std::string> CALLINDEX(std::string_view cFile);

// The registry of open view tables: {view id, alias, path, handles used, alias number} rows.
rt::Value _A_ENTORNO();

// Back to the state of a new process (every view forgotten, not closed).
void resetViews();

}  // namespace kx::tables
