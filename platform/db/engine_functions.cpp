/*
 * Registers the run time's database functions by name. Each definition turns its arguments into a
 * call on the current work area or into one of the commands from engine.h. Record-state functions
 * such as RECNO, EOF and FOUND read the area that expressions see, so they answer for the record
 * being keyed during index evaluation. Functions that only ask a question answer an empty or false
 * value when no area is in use, while commands go through onCurrent and raise.
 * registerOrderFunctions adds the order functions at the end.
 */
#include "platform/db/engine_functions.h"

#include "platform/db/engine.h"
#include "platform/expr/tables.h"
#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "platform/rt/set.h"

namespace kx::db {
namespace {

using rt::Arguments;
using rt::Value;

// The current area, or nothing without raising: functions that only ask answer their empty value then.
WorkArea* current() {
    return workspace().currentArea();
}

// The record state as expressions see it: the current area, or the record whose index key is evaluated.
expr::Area* seen() {
    // Calling workspace() first makes sure its one-time setup, which installs the engine tables,
    // has run before installedTables is read.
    workspace();
    return expr::installedTables() ? expr::installedTables()->current() : nullptr;
}

// A guarded command on the current area (raising "work area not in use" without one).
template <class Command>
bool onCurrent(const char* operation, Command command) {
    WorkArea* area = usedArea(operation);
    // usedArea has already raised when it returns null, so the command is skipped and false is
    // returned.
    return area && command(*area);
}

// Converts unsigned counts to the signed integer that the definitions return.
std::int64_t number(std::uint64_t value) {
    return std::int64_t(value);
}

}  // namespace

void registerEngineFunctions() {
    using rt::define;
    define("RECNO", [](Arguments&) { return number(seen() ? seen()->recno() : 0); });
    define("RECCOUNT", [](Arguments&) { return number(seen() ? seen()->recordCount() : 0); });
    define("LASTREC", [](Arguments&) { return number(seen() ? seen()->recordCount() : 0); });
    // Without an area, EOF and BOF answer true, while FOUND and DELETED answer false.
    define("EOF", [](Arguments&) { return !seen() || seen()->eof(); });
    define("BOF", [](Arguments&) { return !seen() || seen()->bof(); });
    define("FOUND", [](Arguments&) { return seen() && seen()->found(); });
    define("DELETED", [](Arguments&) { return seen() && seen()->deleted(); });
    define("NETERR", [](Arguments& a) {
        // NETERR returns the flag as it was and then sets it when a logical argument is given:
        // NETERR(.F.) after a failed open returns .T. and clears the flag.
        const bool previous = netErr();
        if (const auto given = a.optionalLogical(0)) setNetErr(*given);
        return previous;
    });
    define("USED", [](Arguments&) { return current() != nullptr; });
    define("ALIAS", [](Arguments& a) {
        const auto number = a.optionalInteger(0);
        // A numeric argument names an area by its number; without one, the current area is used.
        // An area that is not in use gives an empty alias.
        WorkArea* area = number ? workspace().area(int(*number)) : current();
        return area ? area->alias() : std::string();
    });
    define("SELECT", [](Arguments& a) {
        // With a string argument SELECT returns the number of that alias; otherwise it returns the
        // current area's number.
        if (a.is(0, rt::Type::String)) return number(std::uint64_t(workspace().numberOf(a.text(0))));
        return number(std::uint64_t(workspace().currentNumber()));
    });
    define("DBSELECTAREA", [](Arguments& a) {
        if (a.is(0, rt::Type::String)) {
            workspace().select(a.text(0));
        } else {
            // A missing or non-string argument selects by number, with 0 as the default.
            workspace().select(int(a.integer(0, 0)));
        }
    });
    define("FCOUNT", [](Arguments&) { return number(current() ? current()->fieldCount() : 0); });
    define("FIELDNAME", [](Arguments& a) {
        const auto position = std::size_t(a.integer(0, 0));
        // Positions outside 1..FCOUNT, or no area in use, give an empty string.
        if (!current() || position < 1 || position > current()->fieldCount()) return std::string();
        return current()->field(position - 1).name;
    });
    define("FIELDPOS",
           [](Arguments& a) { return number(a.is(0, rt::Type::String) ? fieldPos(a.text(0)) : 0); });
    define("FIELDGET", [](Arguments& a) { return fieldGet(std::size_t(a.integer(0, 0))); });
    define("FIELDPUT",
           [](Arguments& a) { return fieldPut(std::size_t(a.integer(0, 0)), a[1]) ? a[1] : Value(); });
    define("DBSTRUCT", [](Arguments&) { return structure(); });
    define("DBCREATE", [](Arguments& a) { return createTable(a.text(0, ""), a[1]); });
    define("DBUSEAREA", [](Arguments& a) {
        // Argument 1 is not read. The shared flag defaults to the opposite of SET EXCLUSIVE, and
        // read-only defaults to false.
        return useArea(a.logical(0, false), a.text(2, ""), a.text(3, ""), a.logical(4, !rt::sets().exclusive),
                       a.logical(5, false));
    });
    // A table that cannot be written as it closes is closed all the same, and the failure raised.
    define("DBCLOSEAREA", [](Arguments&) { guarded("DBCLOSEAREA", "", [] { workspace().closeCurrent(); }); });
    // Like DBCLOSEAREA, this returns no value, and the answer of guarded is dropped.
    define("DBCLOSEALL", [](Arguments&) { guarded("DBCLOSEALL", "", [] { workspace().closeAll(); }); });
    define("DBGOTOP",
           [](Arguments&) { return onCurrent("DBGOTOP", [](WorkArea& area) { return goTop(area); }); });
    define("DBGOBOTTOM", [](Arguments&) {
        return onCurrent("DBGOBOTTOM", [](WorkArea& area) {
            return guarded("DBGOBOTTOM", area.alias(), [&] { area.goBottom(); });
        });
    });
    define("DBGOTO", [](Arguments& a) {
        // A missing argument gives record 0.
        const auto recno = std::uint32_t(a.integer(0, 0));
        return onCurrent("DBGOTO", [recno](WorkArea& area) { return goTo(area, recno); });
    });
    define("DBSKIP", [](Arguments& a) {
        // Without an argument, DBSKIP moves one record.
        const long count = long(a.integer(0, 1));
        return onCurrent("DBSKIP", [count](WorkArea& area) { return skip(area, count); });
    });
    define("DBAPPEND", [](Arguments&) { return appendBlank(); });
    define("DBDELETE", [](Arguments&) {
        return onCurrent("DBDELETE", [](WorkArea& area) { return deleteRecord(area); });
    });
    define("DBRECALL", [](Arguments&) {
        return onCurrent("DBRECALL", [](WorkArea& area) {
            return guarded("DBRECALL", area.alias(), [&] { area.recall(); });
        });
    });
    define("DBCOMMIT", [](Arguments&) {
        return onCurrent("DBCOMMIT", [](WorkArea& area) {
            return guarded("DBCOMMIT", area.alias(), [&] { area.flush(); });
        });
    });
    // RLOCK() gives up the area's other record locks first; DBRLOCK() adds to them.
    define("RLOCK", [](Arguments&) {
        WorkArea* area = current();
        if (!area) return false;
        const auto& held = area->table().lockedRecords();
        // The held locks are copied first because unlocking changes the set being walked. The
        // current record's lock is kept, and the current record is then locked through lockRecord.
        for (std::uint32_t recno : std::vector(held.begin(), held.end())) {
            if (recno != area->recno()) area->unlockRecord(recno);
        }
        return lockRecord(*area);
    });
    define("DBRLOCK", [](Arguments& a) {
        WorkArea* area = current();
        if (!area) return false;
        const auto recno = a.optionalInteger(0);
        // With a record number, DBRLOCK locks that record; without one, it locks the current
        // record.
        return recno ? area->lockRecord(std::uint32_t(*recno)) : lockRecord(*area);
    });
    // FLOCK is not guarded and answers false when no area is in use.
    define("FLOCK", [](Arguments&) { return current() && current()->lockFile(); });
    define("DBUNLOCK", [](Arguments&) {
        return onCurrent("DBUNLOCK", [](WorkArea& area) {
            return guarded("DBUNLOCK", area.alias(), [&] { area.unlockAll(); });
        });
    });
    define("__DBPACK",
           [](Arguments&) { return onCurrent("__DBPACK", [](WorkArea& area) { return pack(area); }); });
    define("__DBZAP",
           [](Arguments&) { return onCurrent("__DBZAP", [](WorkArea& area) { return zap(area); }); });
    registerOrderFunctions();
}

}  // namespace kx::db
