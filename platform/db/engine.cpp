/*
 * Implements the run time's table commands on top of the process-wide Workspace. Each command
 * resolves its area, which for the forms without an area is the current one. It then runs the
 * table operation inside guarded, which clears the last error code and turns an EngineError into a
 * raised error object whose logical answer becomes the result. File names are resolved against SET
 * DEFAULT and SET PATH. The workspace's settings copy these from the run time's SET state on first
 * use and on every change.
 */
#include "platform/db/engine.h"

#include <filesystem>

#include "platform/db/engine_tables.h"

#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/set.h"

namespace kx::db {
namespace {

bool netError = false;

// Copies the SET options the engine reads into its settings. It runs once when the workspace is
// created and again whenever any SET option changes.
void followSets(Settings& settings) {
    const rt::SetState& sets = rt::sets();
    settings.deleted = sets.deleted;
    settings.exact = sets.exact;
    settings.softSeek = sets.softSeek;
    settings.defaultFolder = sets.defaultFolder;
    settings.path = sets.path;
}

bool hasFolder(std::string_view name) {
    return name.find_first_of("\\/:") != std::string_view::npos;
}

// Joins with a backslash unless the folder already ends in a separator: C:\app and cust give
// C:\app\cust. An empty folder leaves the name alone.
std::string inFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path + std::string(name);
}

// Appends .dbf only when the last path component has no dot: data.v1\cust becomes
// data.v1\cust.dbf, while cust.old stays as it is.
std::string withExtension(std::string_view name) {
    std::size_t nameStart = name.find_last_of("\\/:");
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    return std::string(name) + (name.find('.', nameStart) == std::string_view::npos ? ".dbf" : "");
}

// A path that cannot be resolved counts as missing.
bool exists(const std::string& windowsPath) {
    auto resolved = os::resolvePath(windowsPath);
    return resolved && std::filesystem::exists(*resolved);
}

// SET DEFAULT's folder for a bare name; for an existing table also SET PATH's folders, in order.
std::string locate(std::string_view name, bool existing) {
    const Settings& settings = workspace().settings();
    if (hasFolder(name)) return std::string(name);
    std::string inDefault =
        settings.defaultFolder.empty() ? std::string(name) : inFolder(settings.defaultFolder, name);
    // Existence is tested with the extension added, but the path returned has none, so the name
    // keeps the form the caller gave.
    if (!existing || exists(withExtension(inDefault))) return inDefault;
    std::string_view path = settings.path;
    // SET PATH is split at semicolons or commas, and empty segments are skipped: with E:\a;;F:\b
    // the folders tried are E:\a, then F:\b.
    while (!path.empty()) {
        std::size_t end = path.find_first_of(";,");
        std::string_view folder = path.substr(0, end);
        if (!folder.empty() && exists(withExtension(inFolder(folder, name)))) return inFolder(folder, name);
        path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
    }
    // If no folder holds the table, the SET DEFAULT location is returned.
    return inDefault;
}

// What a field read or write works on: its action captures one reference, so the call allocates nothing.
struct FieldAccess {
    WorkArea& area;
    std::size_t index;
    const rt::Value* written;
    rt::Value answer;
};

}  // namespace

Workspace& workspace() {
    // The workspace is created on the first call and never destroyed. Settings are copied before
    // the engine tables are installed, and the watcher keeps them in step after that.
    static Workspace* instance = [] {
        auto* created = new Workspace();
        followSets(created->settings());
        installEngineTables(*created);
        rt::watchSets([created](rt::SetOption) { followSets(created->settings()); });
        return created;
    }();
    return *instance;
}

bool netErr() {
    return netError;
}

void setNetErr(bool failed) {
    netError = failed;
}

bool guarded(std::string_view operation, std::string_view fileName, const std::function<void()>& action) {
    // Resetting first leaves the code at 0 after an action that succeeds.
    setLastError(0);
    try {
        action();
        return true;
    } catch (const EngineError& failure) {
        rt::Value answer = raiseEngineError(failure, operation, fileName);
        // An error block answering .T. makes the command report success; any other answer, logical
        // or not, gives false.
        return answer.isLogical() && answer.asLogical();
    }
}

WorkArea* usedArea(std::string_view operation) {
    WorkArea* area = workspace().currentArea();
    // The raised error's answer is dropped, so without an area the caller always gets null.
    if (!area) raiseEngineError(EngineError(GenCode::NoTable, "the work area is not in use"), operation, "");
    return area;
}

bool useArea(bool newArea, std::string_view file, std::string_view alias, bool shared, bool readOnly) {
    // NETERR is cleared before the open, so the failure of an earlier open does not show through.
    setNetErr(false);
    std::string path = locate(file, true);
    return guarded("DBUSEAREA", path, [&] {
        // An empty alias is passed as none, and shared use becomes a non-exclusive open.
        workspace().use(path, alias.empty() ? std::nullopt : std::optional<std::string>(alias),
                        {.exclusive = !shared, .readOnly = readOnly}, newArea);
    });
}

bool createTable(std::string_view file, const rt::Value& structure) {
    std::string path = locate(file, false);
    return guarded("DBCREATE", path, [&] {
        std::vector<FieldSpec> fields;
        // A structure that is not an array gives an empty field list, which is still passed to
        // Table::create.
        if (structure.isArray()) {
            for (const rt::Value& row : structure.array().items()) {
                // Reads the 1-based column n of a row, or an empty Value when the row is not an
                // array or is too short.
                auto item = [&](std::size_t n) {
                    return row.isArray() && row.array().size() >= n ? row.array().at(n) : rt::Value();
                };
                // The throw happens inside the guarded action, so a bad row raises Create before
                // Table::create is reached.
                if (!item(1).isString() || !item(2).isString() || item(2).text().empty()) {
                    throw EngineError(GenCode::Create, "a structure row needs a name and a type");
                }
                // Only the first character of the type text is kept.
                fields.push_back({item(1).string(), item(2).text()[0], int(item(3).asInteger()),
                                  int(item(4).asInteger())});
            }
        }
        Table::create(path, fields);
    });
}

rt::Value structure() {
    WorkArea* area = usedArea("DBSTRUCT");
    rt::Value rows = rt::Value::newArray();
    // Without an area the error has already been raised, and an empty array is returned.
    if (!area) return rows;
    for (std::size_t i = 0; i < area->fieldCount(); ++i) {
        const FieldDescriptor& field = area->field(i);
        // System fields are left out of the structure.
        if (field.isSystem()) continue;
        rows.array().push(
            rt::Value::arrayOf({rt::Value::string(field.name), rt::Value::string(std::string(1, field.type)),
                                rt::Value::integer(field.length), rt::Value::integer(field.decimals)}));
    }
    return rows;
}

bool appendBlank(WorkArea& area) {
    setNetErr(false);
    return guarded("DBAPPEND", area.table().path().string(), [&] {
        // A refused append lock is turned into AppendLock so that it goes through the error
        // handler like other failures.
        if (!area.appendBlank())
            throw EngineError(GenCode::AppendLock, "another user holds the table's append lock");
    });
}

rt::Value fieldGet(WorkArea& area, std::size_t position) {
    // Positions are 1-based. 0 and positions past the last field give an empty Value without
    // raising.
    if (position < 1 || position > area.fieldCount()) return {};
    FieldAccess read{area, position - 1, nullptr, {}};
    // The result of guarded is not used: after a failure, answer keeps its empty Value.
    guarded("FIELDGET", area.alias(),
            [&read] { read.answer = toValue(read.area.field(read.index), read.area.get(read.index)); });
    return std::move(read.answer);
}

bool fieldPut(WorkArea& area, std::size_t position, const rt::Value& value) {
    if (position < 1 || position > area.fieldCount()) return false;
    FieldAccess write{area, position - 1, &value, {}};
    // Unlike fieldGet, the result of guarded is returned, so a failed write gives the error
    // block's answer.
    return guarded("FIELDPUT", area.alias(), [&write] {
        write.area.put(write.index, fromValue(write.area.field(write.index), *write.written));
    });
}

std::size_t fieldPos(WorkArea& area, std::string_view name) {
    // Trailing blanks are stripped first, so "NAME  " is looked up as "NAME".
    while (name.ends_with(' '))
        name.remove_suffix(1);
    auto index = area.fieldIndex(name);
    // The 0-based index is shifted to 1-based, so 0 can mean that no field has that name.
    return index ? *index + 1 : 0;
}

bool goTop(WorkArea& area) {
    return guarded("DBGOTOP", area.alias(), [&] { area.goTop(); });
}

bool goTo(WorkArea& area, std::uint32_t recno) {
    return guarded("DBGOTO", area.alias(), [&] { area.goTo(recno); });
}

bool skip(WorkArea& area, long count) {
    return guarded("DBSKIP", area.alias(), [&] { area.skip(count); });
}

bool deleteRecord(WorkArea& area) {
    return guarded("DBDELETE", area.alias(), [&] { area.deleteRecord(); });
}

bool pack(WorkArea& area) {
    return guarded("__DBPACK", area.alias(), [&] { area.pack(); });
}

bool zap(WorkArea& area) {
    return guarded("__DBZAP", area.alias(), [&] { area.zap(); });
}

bool lockRecord(WorkArea& area) {
    // This call is not guarded. A refused lock just returns false, raises nothing and leaves the
    // last error code as it was.
    return area.lockRecord();
}

bool appendBlank() {
    // NETERR is cleared here as well, because usedArea can raise before the area's own appendBlank
    // runs.
    setNetErr(false);
    WorkArea* area = usedArea("DBAPPEND");
    return area && appendBlank(*area);
}

rt::Value fieldGet(std::size_t position) {
    WorkArea* area = usedArea("FIELDGET");
    return area ? fieldGet(*area, position) : rt::Value();
}

bool fieldPut(std::size_t position, const rt::Value& value) {
    WorkArea* area = usedArea("FIELDPUT");
    return area && fieldPut(*area, position, value);
}

std::size_t fieldPos(std::string_view name) {
    // This asks the workspace directly, so when no area is in use it raises nothing and gives 0.
    WorkArea* area = workspace().currentArea();
    return area ? fieldPos(*area, name) : 0;
}

rt::Value evaluateInArea(const rt::Value& area, const std::function<rt::Value()>& action) {
    // A number selects an area by its number and a string by its alias; any other value looks up
    // an empty alias.
    int number =
        area.isNumber() ? int(area.asInteger()) : workspace().numberOf(area.isString() ? area.text() : "");
    // Only an unknown alias raises NoAlias; a number, even 0, goes on to evaluateIn.
    if (number == 0 && area.isString()) {
        return raiseEngineError(
            EngineError(GenCode::NoAlias, "the alias " + area.string() + " is not in use"), "EVAL", "");
    }
    return workspace().evaluateIn(number, action);
}

}  // namespace kx::db
