#pragma once
// What goes wrong below the work areas. The command layer turns each into a run-time error object with the
// generic code it carries.

#include <stdexcept>
#include <string>

namespace kx::db {

// Generic error codes of the run time's error objects that the engine raises.
enum class GenCode : int {
    create = 20,
    open = 21,
    read = 23,
    write = 24,
    corruption = 32,
    dataType = 33,
    dataWidth = 34,
    noTable = 35,
    noOrder = 36,
    unlocked = 38,
    readOnly = 39,
    appendLock = 40,
};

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
    return EngineError(GenCode::corruption, std::move(description));
}

}  // namespace kx::db
