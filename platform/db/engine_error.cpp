/*
 * Keeps the engine's last error code and turns an EngineError into a raised run-time error object.
 */
#include "platform/db/engine_error.h"

namespace kx::db {
namespace {

int lastEngineError = 0;

int engineCode(const EngineError& failure) {
    // A known Windows code decides the result; any other code, including 0, gives 6000 plus the
    // generic code.
    switch (failure.osCode()) {
        case 2:
            return 5004;
        case 4:
            return 7004;
        case 5:
            return 7008;
        default:
            return 6000 + int(failure.genCode());
    }
}

}  // namespace

int lastError() {
    return lastEngineError;
}

void setLastError(int code) {
    lastEngineError = code;
}

rt::Value raiseEngineError(const EngineError& failure, std::string_view operation,
                           std::string_view fileName) {
    // The code is set before raising, so the error block already reads this failure's code.
    lastEngineError = engineCode(failure);
    rt::Error error;
    error.genCode = int(failure.genCode());
    // The subcode is the generic code offset by 1000, and the Windows code is passed on unchanged.
    error.subCode = 1000 + int(failure.genCode());
    error.osCode = failure.osCode();
    error.subSystem = std::string(kDriverName);
    error.description = failure.what();
    error.operation = std::string(operation);
    error.fileName = std::string(fileName);
    error.canDefault = true;
    return rt::raise(std::move(error));
}

}  // namespace kx::db
