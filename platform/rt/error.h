#pragma once
// Run-time errors. An error is an object handed to the installed error block; the block's answer becomes
// the result of the operation that failed, so errors are resumable (a division by zero can yield 0, a failed
// open can yield false). A block may also leave the failing code with breakOut() or end the program.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/rt/value.h"

namespace kx::rt {

// The generic codes of the run time's errors.
enum class GenCode : int {
    None = 0,
    Argument = 1,
    Bound = 2,
    StringOverflow = 3,
    NumericOverflow = 4,
    ZeroDivisor = 5,
    NumericError = 6,
    Syntax = 7,
    Complexity = 8,
    Memory = 11,
    NoFunction = 12,
    NoMethod = 13,
    NoVariable = 14,
    NoAlias = 15,
    NoVarMethod = 16,
    BadAlias = 17,
    DupAlias = 18,
    Create = 20,
    Open = 21,
    Close = 22,
    Read = 23,
    Write = 24,
    Print = 25,
    Unsupported = 30,
    Limit = 31,
    Corruption = 32,
    DataType = 33,
    DataWidth = 34,
    NoTable = 35,
    NoOrder = 36,
    Shared = 37,
    Unlocked = 38,
    ReadOnly = 39,
    AppendLock = 40,
    Lock = 41,
};

// The English description of a generic code ("Argument error", "Zero divisor", ...); "" for unknown codes.
std::string_view describe(GenCode code);

enum Severity : int { kWarning = 1, kError = 2, kCatastrophic = 3 };

struct Error {
    int genCode = 0;
    int subCode = 0;
    int osCode = 0;
    int severity = kError;
    std::string subSystem = "BASE";
    std::string description;
    std::string operation;
    std::string fileName;
    Value args;  // array of the failed operation's arguments, or nothing
    bool canDefault = false;
    bool canRetry = false;
    bool canSubstitute = false;
    int tries = 0;
};

// An error of the run time's own ("BASE", severity error, the English description of the code), with
// the arguments copied into Args. Such errors can be substituted: the handler's answer is the result.
Error standardError(GenCode code, int subCode, std::string_view operation, std::span<const Value> args = {});

using ErrorBlock = std::function<Value(Error&)>;
// The installed error block (empty: none, then raise() throws UnhandledError).
const ErrorBlock& errorBlock();
// Installs a block and returns the one it replaces.
ErrorBlock setErrorBlock(ErrorBlock block);

// Installs a block for the lifetime of the guard.
class ScopedErrorBlock {
  public:
    explicit ScopedErrorBlock(ErrorBlock block) : previous_(setErrorBlock(std::move(block))) {}
    ~ScopedErrorBlock() { setErrorBlock(std::move(previous_)); }
    ScopedErrorBlock(const ScopedErrorBlock&) = delete;
    ScopedErrorBlock& operator=(const ScopedErrorBlock&) = delete;

  private:
    ErrorBlock previous_;
};

// Hands the error to the error block and returns its answer.
Value raise(Error error);

// Thrown by raise() when no error block is installed.
struct UnhandledError : std::runtime_error {
    explicit UnhandledError(Error e);
    Error error;
};

// The error as an object of class ERROR whose data members carry the fields by their xBase names
// (GENCODE, SUBCODE, OSCODE, SEVERITY, SUBSYSTEM, DESCRIPTION, OPERATION, FILENAME, ARGS, CANDEFAULT,
// CANRETRY, CANSUBSTITUTE, TRIES), for code that hands an error on as a value (BREAK, RECOVER USING).
Value errorValue(const Error& error);

// The standard errors every function raises.
Value argumentError(int subCode, std::string_view operation, std::span<const Value> args);
Value boundError(int subCode, std::string_view operation, std::span<const Value> args);
Value zeroDivisor(std::string_view operation, std::span<const Value> args);
Value noMethod(const Value& receiver, std::string_view message);    // 1004 "No exported method"
Value noVariable(const Value& receiver, std::string_view message);  // 1005 "No exported variable"

// BREAK: leaves the innermost protected block with a value.
struct Break {
    Value value;
};
[[noreturn]] void breakOut(Value value = {});
// BEGIN SEQUENCE: runs `body`; when a BREAK leaves it, returns the value it carried.
std::optional<Value> protect(const std::function<void()>& body);

// The end of the program: unwinds to main, which closes all tables and exits with `code`.
struct ProgramExit {
    int code = 0;
};
[[noreturn]] void exitProgram(int code);
// ERRORLEVEL: the exit code the program ends with when main returns normally.
int errorLevel();
void setErrorLevel(int code);

}  // namespace kx::rt
