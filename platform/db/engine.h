#pragma once
// The table engine as the run time sees it: the process's work areas following the SET options, values as
// run-time Values, and failures raised as run-time error objects whose error block's answer becomes the
// command's result. The net-error flag and the engine's last error code live here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/engine_error.h"
#include "platform/db/value_conversion.h"
#include "platform/db/workspace.h"
#include "platform/rt/value.h"

namespace kx::db {

// The process's work areas; they follow the run time's SET DELETED, EXACT, SOFTSEEK, EPOCH, DATE, DEFAULT and
// PATH from the first call on.
Workspace& workspace();

// NETERR(): set by the error handler after a failed open or append lock; cleared by each open and append.
bool netErr();
void setNetErr(bool failed);

// Runs an engine operation: resets the last error, and turns an EngineError into a raised error object whose
// answer (a logical, else false) is the result.
bool guarded(std::string_view operation, std::string_view fileName, const std::function<void()>& action);

// The current work area; raises "work area not in use" (NoTable) when it holds no table and returns nothing.
WorkArea* usedArea(std::string_view operation);

// The guarded commands on a given area: each resets the last error and raises a failure as an error object
// whose answer is its result. The area need not be current. The forms without an area (below) act on the
// current one.
// Appends a blank record (and locks it in shared use); raises AppendLock when refused. Clears NETERR.
bool appendBlank(WorkArea& area);
// The value of the field at a 1-based position; nothing for a position the table lacks.
rt::Value fieldGet(WorkArea& area, std::size_t position);
// Writes the field at a 1-based position; false for a position the table lacks or when the write failed
// (read-only, the record not locked in shared use, a value that does not fit).
bool fieldPut(WorkArea& area, std::size_t position, const rt::Value& value);
// The 1-based position of a field by name (trailing blanks ignored, any case), 0 when there is none.
std::size_t fieldPos(WorkArea& area, std::string_view name);
bool goTop(WorkArea& area);
bool goTo(WorkArea& area, std::uint32_t recno);
bool skip(WorkArea& area, long count = 1);
bool deleteRecord(WorkArea& area);
bool pack(WorkArea& area);
bool zap(WorkArea& area);
// Locks the current record (adding to the area's other record locks); false when another open holds it.
bool lockRecord(WorkArea& area);
// Seeks a key in the controlling order (SET EXACT decides partial keys; lSoft defaults to SET SOFTSEEK;
// lLast finds the last match); the result is FOUND().
bool seek(WorkArea& area, const rt::Value& key, std::optional<bool> lSoft = std::nullopt, bool lLast = false);
// Selects the controlling order: a number (0 = natural order) or a tag name in any case.
bool setOrder(WorkArea& area, const rt::Value& nOrderOrTagName);
// Builds a tag over every record (keys of key expression, for the records the FOR condition admits) in the
// bag (empty: the production index, created when missing) and makes it the controlling order.
bool createTag(WorkArea& area, std::string_view cTag, std::string_view cKeyExpression,
               std::string_view cForExpression = {}, bool lUnique = false, bool lDescending = false,
               std::string_view cBag = {});
// Rebuilds every tag of every open index file from its stored key and FOR texts.
bool reindex(WorkArea& area);
bool deleteTag(WorkArea& area, std::string_view cTag, std::string_view cBag = {});

// The commands on the current work area.
// Opens a table (dbUseArea); a name without folder is looked for in SET DEFAULT's folder, then in SET PATH's.
bool useArea(bool newArea, std::string_view file, std::string_view alias, bool shared, bool readOnly);
// Creates a table from a structure array of {name, type, length, decimals} rows.
bool createTable(std::string_view file, const rt::Value& structure);
// The structure of the current table as such an array.
rt::Value structure();
bool appendBlank();
rt::Value fieldGet(std::size_t position);
bool fieldPut(std::size_t position, const rt::Value& value);
std::size_t fieldPos(std::string_view name);
bool createTag(std::string_view cTag, std::string_view cKeyExpression, std::string_view cForExpression = {},
               bool lUnique = false, bool lDescending = false, std::string_view cBag = {});
bool reindex();
bool setOrder(const rt::Value& nOrderOrTagName);
bool seek(const rt::Value& key, std::optional<bool> lSoft = std::nullopt, bool lLast = false);
bool deleteTag(std::string_view cTag, std::string_view cBag = {});

// Evaluates action with the area of that number or alias current ("alias->(expression)").
rt::Value evaluateInArea(const rt::Value& area, const std::function<rt::Value()>& action);

}  // namespace kx::db
