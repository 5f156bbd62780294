/*
 * Rebuilds the indexes of the library's tables. Most steps are handed to functions looked up by
 * name and are skipped when nobody registered them. The macros table is rebuilt directly: its old
 * index file is deleted, the table is opened exclusively, packed and given one tag, then its area
 * is closed.
 */
#include "tables/library_reindex.h"

#include <initializer_list>
#include <string>

#include "platform/db/engine.h"
#include "platform/os/file_functions.h"
#include "platform/rt/registry.h"
#include "platform/rt/value.h"
#include "tables/foundation_calls.h"
#include "tables/index_tags.h"
#include "tables/table_open.h"

namespace kx::tables {
namespace {

using rt::Value;

// A registry entry that exists but whose function object tests false counts as absent.
bool registered(std::string_view name) {
    const rt::Function* function = rt::findFunction(name);
    return function && *function;
}

void callIfThere(std::string_view name, std::initializer_list<Value> args = {}) {
    if (registered(name)) rt::callFunction(name, args);
}

// Empty when the function is absent or answers something other than a string; a missing CCODUSER
// turns the per-user names below into, e.g., "CnfBrw.Dbf".
std::string textOf(std::string_view name) {
    if (!registered(name)) return {};
    Value answer = rt::callFunction(name, {});
    return answer.isString() ? answer.string() : std::string();
}

}  // namespace

bool reindexMacros() {
    const std::string table = startFolder() + "Macros.dbf";
    // A missing table counts as success: there is nothing to rebuild.
    if (!os::fileExists(table)) return true;
    CHECKMDX(table);
    // An index file another open holds is not erased, and the exclusive open below then says why.
    os::deleteFile(withoutExtension(table) + std::string(kIndexExtension));
    // When the exclusive open fails, the table and its missing index are left as they are and
    // false is returned.
    if (!LNETUSE(table, {.lExclusive = true, .nSeconds = 0, .cAlias = "Macros"})) return false;
    // The tag is built only when the pack succeeded; the area is closed in either case.
    const bool done =
        db::pack(*db::workspace().currentArea()) && LIB_INDEXDATA("Nombre", "Macros", "Upper(Nombre)");
    db::workspace().closeCurrent();
    return done;
}

void SDEINDEX() {
    callIfThere("NTXAGENDA");
    callIfThere("CREAPLANNWIN");
    // Its result is ignored, so the remaining steps run even when the macros table did not open.
    reindexMacros();
    callIfThere("KXW_CREAUSUARIOS", {Value::logical(false), Value::logical(true)});
    const std::string start = startFolder();
    const std::string user = textOf("CCODUSER");
    if (os::fileExists(start + "CnfBrw" + user + ".Dbf")) callIfThere("NTXCONFBRW");
    if (os::fileExists(start + "GesPrn" + user + ".Dbf")) callIfThere("NTXIMPRDBF");
    // The maps are reindexed only when both of the user's map tables exist.
    if (os::fileExists(start + "MapaCF" + user + ".Dbf") && os::fileExists(start + "MapaCV" + user + ".Dbf"))
        callIfThere("NTXMAPAS");
    // The report folder is joined to "Tablas.dbf" as given, so it must end with its separator for
    // the table to be found.
    const std::string reports = textOf("CPATHINFORME");
    if (os::fileExists(reports + "Tablas.dbf"))
        callIfThere("DICTREINDEX", {Value::string(reports), Value::logical(true)});
}

}  // namespace kx::tables
