/*
 * Wraps the foundation's functions, looked up by name in the runtime registry at each call, so a
 * function registered later is still found. The message boxes pass their two strings straight
 * through. The error-code, font and settings wrappers check that their function exists and what
 * type its answer has. When either check fails they fall back to nothing, nullptr or a fixed
 * default.
 */
#include "tables/foundation_calls.h"

#include "platform/kit/font.h"
#include "platform/rt/registry.h"
#include "platform/rt/value.h"

namespace kx::tables {
namespace {

// The text goes first and the title second, both as string arguments to the named box function.
void show(std::string_view box, std::string_view cText, std::string_view cTitle) {
    rt::callFunction(box, {rt::Value::string(cText), rt::Value::string(cTitle)});
}

}  // namespace

void showStop(std::string_view cText, std::string_view cTitle) {
    show("MSGSTOP", cText, cTitle);
}

void showAlert(std::string_view cText, std::string_view cTitle) {
    show("MSGALERT", cText, cTitle);
}

void showInfo(std::string_view cText, std::string_view cTitle) {
    show("MSGINFO", cText, cTitle);
}

// Gives nothing when NERRORCODE is not registered or answers something other than a number;
// otherwise its answer is truncated to int.
std::optional<int> openFailureCode() {
    const rt::Function* code = rt::findFunction("NERRORCODE");
    if (!code) return std::nullopt;
    rt::Value answer = (*code)({});
    if (!answer.isNumber()) return std::nullopt;
    return int(answer.asInteger());
}

void clearOpenFailureCode() {
    // Calls NERRORCODE with the single argument 0; does nothing when it is not registered.
    if (const rt::Function* code = rt::findFunction("NERRORCODE")) {
        rt::Value zero[] = {rt::Value::integer(0)};
        (*code)(zero);
    }
}

// All three font functions must be registered or the result is nullptr; the answer of NFONTVSIZE
// is passed as the width argument and that of NFONTHSIZE as the height.
std::shared_ptr<kit::TFont> dialogFont(bool bold, int extraHeight) {
    const rt::Function* name = rt::findFunction("CFONTNAME");
    const rt::Function* width = rt::findFunction("NFONTVSIZE");
    const rt::Function* height = rt::findFunction("NFONTHSIZE");
    if (!name || !width || !height) return nullptr;
    rt::Value face = (*name)({});
    rt::Value nWidth = (*width)({});
    rt::Value nHeight = (*height)({});
    // Heights are negative (character heights), so "taller" subtracts.
    return kit::TFont::New(face.string(), int(nWidth.asInteger()), int(nHeight.asInteger()) - extraHeight,
                           bold);
}

}  // namespace kx::tables

namespace kx::tables {
namespace {

// Calls the named function with no arguments, or returns fallback when it is not registered;
// callers still check the answer's type, since a registered function may answer anything.
rt::Value callOr(std::string_view name, rt::Value fallback) {
    const rt::Function* function = rt::findFunction(name);
    return function ? (*function)({}) : fallback;
}

}  // namespace

// Empty when CPATHSTART is missing or answers something other than a string.
std::string startFolder() {
    rt::Value folder = callOr("CPATHSTART", rt::Value::string(""));
    return folder.isString() ? folder.string() : std::string();
}

// True only for a logical true answer; a missing LZENDA or an answer of another type counts as
// false.
bool largestEdition() {
    rt::Value zenda = callOr("LZENDA", rt::Value::logical(false));
    return zenda.isLogical() && zenda.asLogical();
}

bool touchScreen() {
    rt::Value touch = callOr("LISTACTIL", rt::Value::logical(false));
    return touch.isLogical() && touch.asLogical();
}

// "00" both when CCODUSUARIO is missing and when it answers something other than a string.
std::string sharedStateUserCode() {
    rt::Value code = callOr("CCODUSUARIO", rt::Value::string("00"));
    return code.isString() ? code.string() : "00";
}

}  // namespace kx::tables
