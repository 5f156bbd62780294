#include "platform/db/engine_functions.h"

#include "platform/db/engine.h"
#include "platform/expr/tables.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/set.h"

namespace kx::db {
namespace {

using rt::Args;
using rt::Value;

using rt::argument;

// The current area, or nothing without raising: functions that only ask answer their empty value then.
WorkArea* current() {
    return workspace().currentArea();
}

// The record state as expressions see it: the current area, or the record whose index key is evaluated.
expr::Area* seen() {
    workspace();
    return expr::installedTables() ? expr::installedTables()->current() : nullptr;
}

Value onArea(const char* operation, const std::function<void(WorkArea&)>& action) {
    WorkArea* area = usedArea(operation);
    if (!area) return Value::logical(false);
    return Value::logical(guarded(operation, area->alias(), [&] { action(*area); }));
}

Value number(std::uint64_t value) {
    return Value::integer(std::int64_t(value));
}

}  // namespace

void registerEngineFunctions() {
    auto add = [](const char* name, rt::Function function) {
        rt::registerFunction(name, std::move(function));
    };

    add("RECNO", [](Args) { return number(seen() ? seen()->recno() : 0); });
    add("RECCOUNT", [](Args) { return number(seen() ? seen()->recordCount() : 0); });
    add("LASTREC", [](Args) { return number(seen() ? seen()->recordCount() : 0); });
    add("EOF", [](Args) { return Value::logical(!seen() || seen()->eof()); });
    add("BOF", [](Args) { return Value::logical(!seen() || seen()->bof()); });
    add("FOUND", [](Args) { return Value::logical(seen() && seen()->found()); });
    add("DELETED", [](Args) { return Value::logical(seen() && seen()->deleted()); });
    add("NETERR", [](Args args) {
        bool previous = netErr();
        if (argument(args, 0).isLogical()) setNetErr(argument(args, 0).asLogical());
        return Value::logical(previous);
    });
    add("USED", [](Args) { return Value::logical(current() != nullptr); });
    add("ALIAS", [](Args args) {
        WorkArea* area =
            argument(args, 0).isNumber() ? workspace().area(int(argument(args, 0).asInteger())) : current();
        return Value::string(area ? area->alias() : "");
    });
    add("SELECT", [](Args args) {
        if (argument(args, 0).isString())
            return number(std::uint64_t(workspace().numberOf(argument(args, 0).text())));
        return number(std::uint64_t(workspace().currentNumber()));
    });
    add("DBSELECTAREA", [](Args args) {
        if (argument(args, 0).isString()) {
            workspace().select(argument(args, 0).text());
        } else {
            workspace().select(int(argument(args, 0).asInteger()));
        }
        return Value();
    });
    add("FCOUNT", [](Args) { return number(current() ? current()->fieldCount() : 0); });
    add("FIELDNAME", [](Args args) {
        std::size_t position = std::size_t(argument(args, 0).asInteger());
        if (!current() || position < 1 || position > current()->fieldCount()) return Value::string("");
        return Value::string(current()->field(position - 1).name);
    });
    add("FIELDPOS", [](Args args) {
        return number(argument(args, 0).isString() ? fieldPos(argument(args, 0).text()) : 0);
    });
    add("FIELDGET", [](Args args) { return fieldGet(std::size_t(argument(args, 0).asInteger())); });
    add("FIELDPUT", [](Args args) {
        std::size_t position = std::size_t(argument(args, 0).asInteger());
        return fieldPut(position, argument(args, 1)) ? argument(args, 1) : Value();
    });
    add("DBSTRUCT", [](Args) { return structure(); });
    add("DBCREATE",
        [](Args args) { return Value::logical(createTable(argument(args, 0).text(), argument(args, 1))); });
    add("DBUSEAREA", [](Args args) {
        bool shared = argument(args, 4).isLogical() ? argument(args, 4).asLogical() : !rt::sets().exclusive;
        return Value::logical(useArea(argument(args, 0).isLogical() && argument(args, 0).asLogical(),
                                      argument(args, 2).text(),
                                      argument(args, 3).isString() ? argument(args, 3).text() : "", shared,
                                      argument(args, 5).isLogical() && argument(args, 5).asLogical()));
    });
    add("DBCLOSEAREA", [](Args) {
        workspace().closeCurrent();
        return Value();
    });
    add("DBCLOSEALL", [](Args) {
        workspace().closeAll();
        return Value();
    });
    add("DBGOTOP", [](Args) { return onArea("DBGOTOP", [](WorkArea& area) { area.goTop(); }); });
    add("DBGOBOTTOM", [](Args) { return onArea("DBGOBOTTOM", [](WorkArea& area) { area.goBottom(); }); });
    add("DBGOTO", [](Args args) {
        auto recno = std::uint32_t(argument(args, 0).asInteger());
        return onArea("DBGOTO", [recno](WorkArea& area) { area.goTo(recno); });
    });
    add("DBSKIP", [](Args args) {
        long count = argument(args, 0).isNumber() ? long(argument(args, 0).asInteger()) : 1;
        return onArea("DBSKIP", [count](WorkArea& area) { area.skip(count); });
    });
    add("DBAPPEND", [](Args) { return Value::logical(appendBlank()); });
    add("DBDELETE", [](Args) { return onArea("DBDELETE", [](WorkArea& area) { area.deleteRecord(); }); });
    add("DBRECALL", [](Args) { return onArea("DBRECALL", [](WorkArea& area) { area.recall(); }); });
    add("DBCOMMIT", [](Args) { return onArea("DBCOMMIT", [](WorkArea& area) { area.flush(); }); });
    // RLOCK() gives up the area's other record locks first; DBRLOCK() adds to them.
    add("RLOCK", [](Args) {
        WorkArea* area = current();
        if (!area) return Value::logical(false);
        const auto& held = area->table().lockedRecords();
        for (std::uint32_t recno : std::vector(held.begin(), held.end())) {
            if (recno != area->recno()) area->unlockRecord(recno);
        }
        return Value::logical(area->lockRecord());
    });
    add("DBRLOCK", [](Args args) {
        WorkArea* area = current();
        if (!area) return Value::logical(false);
        return Value::logical(argument(args, 0).isNumber()
                                  ? area->lockRecord(std::uint32_t(argument(args, 0).asInteger()))
                                  : area->lockRecord());
    });
    add("FLOCK", [](Args) { return Value::logical(current() && current()->lockFile()); });
    add("DBUNLOCK", [](Args) { return onArea("DBUNLOCK", [](WorkArea& area) { area.unlockAll(); }); });
    add("__DBPACK", [](Args) { return onArea("__DBPACK", [](WorkArea& area) { area.pack(); }); });
    add("__DBZAP", [](Args) { return onArea("__DBZAP", [](WorkArea& area) { area.zap(); }); });
    registerOrderFunctions();
}

}  // namespace kx::db
