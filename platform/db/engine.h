#pragma once
// The table engine as the run time sees it: the process's work areas following the SET options, values as
// run-time Values, and failures raised as run-time error objects whose error block's answer becomes the
// command's result. The net-error flag and the engine's last error code live here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/engine_error.h"
#include "platform/db/workspace.h"
#include "platform/rt/value.h"

namespace kx::db {

// The driver's name, in error objects (SubSystem) and reports.
inline constexpr std::string_view kDriverName = "DBFCDX";

// The process's work areas; they follow the run time's SET DELETED, EXACT, SOFTSEEK, EPOCH, DATE, DEFAULT and
// PATH from the first call on.
Workspace& workspace();

// NETERR(): set by the error handler after a failed open or append lock; cleared by each open and append.
bool netErr();
void setNetErr(bool failed);

// The engine's own code of the last operation: 0 when it succeeded, else 5004 (file missing), 7004 (too many
// open files), 7008 (access denied) or 6000 + the generic code. Each operation resets it.
int lastError();
void setLastError(int code);

// Raises an engine failure as a run-time error object of subsystem kDriverName and returns the error block's
// answer. Sets the last error code.
rt::Value raiseEngineError(const EngineError& failure, std::string_view operation, std::string_view fileName);

// Runs an engine operation: resets the last error, and turns an EngineError into a raised error object whose
// answer (a logical, else false) is the result.
bool guarded(std::string_view operation, std::string_view fileName, const std::function<void()>& action);

// The current work area; raises "work area not in use" (NoTable) when it holds no table and returns nothing.
WorkArea* usedArea(std::string_view operation);

// Value conversions between fields and the run time.
rt::Value toValue(const FieldDescriptor& field, const FieldValue& value);
// A Value for a field: raises DataType for a value the field cannot take.
FieldValue fromValue(const FieldDescriptor& field, const rt::Value& value);

// The commands, on the current work area.
// Opens a table (dbUseArea); a name without folder is looked for in SET DEFAULT's folder, then in SET PATH's.
bool useArea(bool newArea, std::string_view file, std::string_view alias, bool shared, bool readOnly);
// Creates a table from a structure array of {name, type, length, decimals} rows.
bool createTable(std::string_view file, const rt::Value& structure);
// The structure of the current table as such an array.
rt::Value structure();
// Appends a blank record (and locks it in shared use); raises AppendLock when refused.
bool appendBlank();
rt::Value fieldGet(std::size_t position);
bool fieldPut(std::size_t position, const rt::Value& value);
// The 1-based position of a field by name, 0 when there is none.
std::size_t fieldPos(std::string_view name);

// Evaluates action with the area of that number or alias current ("alias->(expression)").
rt::Value evaluateInArea(const rt::Value& area, const std::function<rt::Value()>& action);

}  // namespace kx::db
