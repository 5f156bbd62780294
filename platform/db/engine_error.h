#pragma once
// What goes wrong below the work areas. The command layer turns each into a run-time error object with the
// generic code it carries.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/rt/error.h"
#include "platform/rt/value.h"

namespace kx::db {

// The driver's name, in error objects (SubSystem) and reports.
inline constexpr std::string_view kDriverName = "DBFCDX";

// The run time's generic codes: the engine raises Create, Open, Read, Write, Corruption, DataType, DataWidth,
// NoOrder, DupAlias, Unlocked, ReadOnly and AppendLock.
using rt::GenCode;

class EngineError : public std::runtime_error {
  public:
    EngineError(GenCode genCode, std::string description, int osCode = 0)
        : std::runtime_error(std::move(description)), genCode_(genCode), osCode_(osCode) {}
    GenCode genCode() const { return genCode_; }
    // The Windows error code of the failed system call, 0 when the failure is not the system's.
    int osCode() const { return osCode_; }

  private:
    GenCode genCode_;
    int osCode_;
};

// A file whose bytes break the format: raised on reading, before anything is written.
inline EngineError corruption(std::string description) {
    return EngineError(GenCode::Corruption, std::move(description));
}

// The engine's own code of the last operation: 0 when it succeeded, else 5004 (file missing), 7004 (too many
// open files), 7008 (access denied) or 6000 + the generic code. Each operation resets it.
int lastError();
void setLastError(int code);

// Raises an engine failure as a run-time error object of subsystem kDriverName and returns the error block's
// answer. Sets the last error code.
rt::Value raiseEngineError(const EngineError& failure, std::string_view operation, std::string_view fileName);

}  // namespace kx::db
