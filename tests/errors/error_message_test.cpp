/*
 * Checks the one-line text built for an error, CGETINFO's short rendering of each kind of value,
 * and that ERRORMESSAGE and ERRORDIALOG, called by name with the error as a value, read the error
 * it carries.
 */
#include <gtest/gtest.h>

#include "errors/error_message.h"
#include "errors/registration.h"
#include "platform/rt/array.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"

namespace {

using namespace kx::rt::literals;
using kx::rt::Error;
using kx::rt::Value;

struct MessageCase {
    const char* name;
    Error error;
    std::string expected;
};

// Sets only the fields the message reads; every other field keeps its default.
Error makeError(int severity, int osCode, std::string subSystem, int subCode, std::string description,
                std::string operation, std::string fileName) {
    Error e;
    e.severity = severity;
    e.osCode = osCode;
    e.subSystem = std::move(subSystem);
    e.subCode = subCode;
    e.description = std::move(description);
    e.operation = std::move(operation);
    e.fileName = std::move(fileName);
    return e;
}

// Severity 1 gives "Atención" and 2 or 3 give "Error"; a nonzero OS code becomes the "(Error DOS
// n)" prefix; a file name replaces the operation after ": "; an empty description still leaves its
// blank before the colon.
TEST(ErrorMessage, ComposesTheOneLineText) {
    const MessageCase cases[] = {
        {"warning", makeError(1, 0, "BASE", 1001, "Aviso", "", ""), "Atención BASE/1001 Aviso"_cp},
        {"error with operation", makeError(2, 0, "BASE", 1081, "Argument error", "+", ""),
         "Error BASE/1081 Argument error: +"},
        {"file wins over operation", makeError(2, 2, "DBFCDX", 1021, "Open error", "USE", "C:\\EMP\\A.DBF"),
         "(Error DOS 2) DBFCDX/1021 Open error: C:\\EMP\\A.DBF"},
        {"an empty description keeps its blank", makeError(3, 0, "BASE", 1003, "", "X", ""),
         "Error BASE/1003 : X"},
        {"nothing after the code", makeError(2, 32, "DBFCDX", 1020, "", "", ""),
         "(Error DOS 32) DBFCDX/1020 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kx::errors::ERRORMESSAGE(c.error), c.expected) << c.name;
}

// Strings appear quoted, arrays as their length in four columns, with 12345 overflowing to "****",
// objects as their class name, and a value marked secret as eight asterisks.
TEST(CGetInfo, ShowsEachKindOfValue) {
    static const kx::rt::Class customer("TCLIENTE");
    Value secret = Value::string("clave");
    secret.markSecret();
    const std::pair<Value, std::string> cases[] = {
        {Value::string("abc"), "\"abc\""},
        {Value::arrayOf({Value::integer(1), Value::integer(2), Value::integer(3)}), "Longitud:    3"},
        {Value::newArray(12345), "Longitud: ****"},
        {Value::logical(true), ".t."},
        {Value::integer(42), "42"},
        {customer.instantiate(), "Clase: TCLIENTE"},
        {secret, "********"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(kx::errors::CGETINFO(value), expected);
}

// By name the error crosses as its object: the handler and the text read the error it carries.
TEST(ErrorMessage, TheHandlerAndTheTextTakeTheErrorObjectByName) {
    // Registration must come first so that callFunction can find both functions by name.
    kx::errors::registerFunctions();
    struct Case {
        const char* function;
        Error error;
        std::string expected;  // a number as its digits
    };
    const Case cases[] = {
        {"ERRORMESSAGE", makeError(2, 0, "BASE", 1081, "Argument error", "+", ""),
         "Error BASE/1081 Argument error: +"},
        {"ERRORMESSAGE", makeError(2, 2, "DBFCDX", 1021, "Open error", "USE", "C:\\EMP\\A.DBF"),
         "(Error DOS 2) DBFCDX/1021 Open error: C:\\EMP\\A.DBF"},
        {"ERRORDIALOG", kx::rt::standardError(kx::rt::GenCode::ZeroDivisor, 1340, "/"), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        const Value answer = kx::rt::callFunction(c.function, {kx::rt::errorValue(c.error)});
        // A numeric answer is compared as its digits; ERRORDIALOG answers 0 for a division by
        // zero.
        EXPECT_EQ(answer.isString() ? answer.string() : std::to_string(answer.asInteger()), c.expected);
    }
}

}  // namespace
