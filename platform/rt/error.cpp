/*
 * Builds, describes and dispatches run-time errors. standardError fills an Error from a generic
 * code and the failed operation's arguments, and the helpers below pass it to raise, which hands
 * it to the one installed error block or throws UnhandledError when none is set; the block's
 * answer is the failing operation's result. BREAK and program exit travel as thrown Break and
 * ProgramExit values, and ERRORLEVEL is a plain global.
 */
#include "platform/rt/error.h"

#include <array>
#include <utility>

#include "platform/rt/array.h"
#include "platform/rt/object.h"

namespace kx::rt {
namespace {

ErrorBlock installed;
int exitCode = 0;

struct Description {
    GenCode code;
    std::string_view text;
};
// One entry for each GenCode except None; describe searches it in order, so None and unknown codes
// get an empty text.
constexpr std::array<Description, 34> kDescriptions = {{
    {GenCode::Argument, "Argument error"},
    {GenCode::Bound, "Bound error"},
    {GenCode::StringOverflow, "String overflow"},
    {GenCode::NumericOverflow, "Numeric overflow"},
    {GenCode::ZeroDivisor, "Zero divisor"},
    {GenCode::NumericError, "Numeric error"},
    {GenCode::Syntax, "Syntax error"},
    {GenCode::Complexity, "Operation too complex"},
    {GenCode::Memory, "Memory low"},
    {GenCode::NoFunction, "Undefined function"},
    {GenCode::NoMethod, "No exported method"},
    {GenCode::NoVariable, "Variable does not exist"},
    {GenCode::NoAlias, "Alias does not exist"},
    {GenCode::NoVarMethod, "No exported variable"},
    {GenCode::BadAlias, "Illegal characters in alias"},
    {GenCode::DupAlias, "Alias already in use"},
    {GenCode::Create, "Create error"},
    {GenCode::Open, "Open error"},
    {GenCode::Close, "Close error"},
    {GenCode::Read, "Read error"},
    {GenCode::Write, "Write error"},
    {GenCode::Print, "Print error"},
    {GenCode::Unsupported, "Operation not supported"},
    {GenCode::Limit, "Limit exceeded"},
    {GenCode::Corruption, "Corruption detected"},
    {GenCode::DataType, "Data type error"},
    {GenCode::DataWidth, "Data width error"},
    {GenCode::NoTable, "Workarea not in use"},
    {GenCode::NoOrder, "Workarea not indexed"},
    {GenCode::Shared, "Exclusive required"},
    {GenCode::Unlocked, "Lock required"},
    {GenCode::ReadOnly, "Write not allowed"},
    {GenCode::AppendLock, "Append lock failed"},
    {GenCode::Lock, "Lock Failure"},
}};

Value receiverOperation(GenCode code, int subCode, const Value& receiver, std::string_view message) {
    std::string operation(message);
    // For an object the operation reads "CLASS:message", so a message BAR sent to an object of
    // class FOO reports "FOO:BAR"; the receiver is the error's only argument.
    if (receiver.isObject()) operation = receiver.object().className() + ":" + operation;
    Value args[] = {receiver};
    return raise(standardError(code, subCode, operation, args));
}

}  // namespace

std::string_view describe(GenCode code) {
    for (const auto& entry : kDescriptions) {
        if (entry.code == code) return entry.text;
    }
    return {};
}

Error standardError(GenCode code, int subCode, std::string_view operation, std::span<const Value> args) {
    Error error;
    error.genCode = static_cast<int>(code);
    error.subCode = subCode;
    error.description = std::string(describe(code));
    error.operation = std::string(operation);
    error.canSubstitute = true;
    // With no arguments, args stays a nil Value rather than an empty array.
    if (!args.empty()) {
        error.args = Value::newArray();
        for (const Value& arg : args)
            error.args.array().push(arg);
    }
    return error;
}

const ErrorBlock& errorBlock() {
    return installed;
}

ErrorBlock setErrorBlock(ErrorBlock block) {
    // Returns the previous block, which ScopedErrorBlock keeps and puts back.
    return std::exchange(installed, std::move(block));
}

// The message reads like "BASE/1004 No exported method: EVAL".
UnhandledError::UnhandledError(Error e)
    : std::runtime_error(e.subSystem + "/" + std::to_string(e.subCode) + " " + e.description + ": " +
                         e.operation),
      error(std::move(e)) {}

Value raise(Error error) {
    // Without a handler the error leaves as an exception instead of a result.
    if (!installed) throw UnhandledError(std::move(error));
    // A copy, so that a block that replaces the error block while it runs stays alive.
    ErrorBlock block = installed;
    // The block gets the error by reference and may change its fields; its return value is what
    // raise returns.
    return block(error);
}

Value errorValue(const Error& error) {
    static Class errorClass("ERROR");
    // The member names are added only once, on the first call, through a static initializer; the
    // slot numbers used below follow their order.
    static const bool defined = [] {
        for (const char* member :
             {"GENCODE", "SUBCODE", "OSCODE", "SEVERITY", "SUBSYSTEM", "DESCRIPTION", "OPERATION", "FILENAME",
              "ARGS", "CANDEFAULT", "CANRETRY", "CANSUBSTITUTE", "TRIES"})
            errorClass.addData(member);
        return true;
    }();
    (void)defined;
    Value object = errorClass.instantiate();
    Value fields[] = {
        Value::integer(error.genCode),    Value::integer(error.subCode),  Value::integer(error.osCode),
        Value::integer(error.severity),   Value::string(error.subSystem), Value::string(error.description),
        Value::string(error.operation),   Value::string(error.fileName),  error.args,
        Value::logical(error.canDefault), Value::logical(error.canRetry), Value::logical(error.canSubstitute),
        Value::integer(error.tries)};
    // Slot k receives fields[k], so the fields array must list the values in the same order as the
    // member names above.
    for (std::size_t slot = 0; slot < std::size(fields); ++slot)
        object.object().slot(slot) = fields[slot];
    return object;
}

Value argumentError(int subCode, std::string_view operation, std::span<const Value> args) {
    return raise(standardError(GenCode::Argument, subCode, operation, args));
}

Value boundError(int subCode, std::string_view operation, std::span<const Value> args) {
    return raise(standardError(GenCode::Bound, subCode, operation, args));
}

Value zeroDivisor(std::string_view operation, std::span<const Value> args) {
    // The % operator gets its own subcode; every other operation shares one.
    return raise(standardError(GenCode::ZeroDivisor, operation == "%" ? 1341 : 1340, operation, args));
}

Value noMethod(const Value& receiver, std::string_view message) {
    return receiverOperation(GenCode::NoMethod, 1004, receiver, message);
}

Value noVariable(const Value& receiver, std::string_view message) {
    return receiverOperation(GenCode::NoVarMethod, 1005, receiver, message);
}

void breakOut(Value value) {
    throw Break{std::move(value)};
}

// Only Break is caught: UnhandledError, ProgramExit and other exceptions pass through. A BREAK
// without a value still returns a held nil Value, unlike the nullopt of a body that finished.
std::optional<Value> protect(const std::function<void()>& body) {
    try {
        body();
    } catch (Break& leave) {
        return std::move(leave.value);
    }
    return std::nullopt;
}

void exitProgram(int code) {
    throw ProgramExit{code};
}

int errorLevel() {
    return exitCode;
}

void setErrorLevel(int code) {
    exitCode = code;
}

}  // namespace kx::rt
