#pragma once
// What goes wrong below the work areas. The command layer turns each into a run-time error object with the
// generic code it carries.

#include <stdexcept>
#include <string>

#include "platform/rt/error.h"

namespace kx::db {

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

}  // namespace kx::db
