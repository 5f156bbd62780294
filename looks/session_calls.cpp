/*
 * Reaches the user and menu subsystems only through their registered names, looking each function
 * up at every call. callIfThere answers nothing when a name is unregistered or empty, and each
 * public function turns that absence into its default: no user, every option allowed, options
 * free, no menu item touched.
 */
#include "looks/session_calls.h"

#include <algorithm>
#include <vector>

#include "platform/rt/array.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "platform/rt/value.h"

namespace kx::looks {
namespace {

using rt::Value;

std::optional<Value> callIfThere(std::string_view cName, std::vector<Value> args = {}) {
    const rt::Function* function = rt::findFunction(cName);
    if (!function || !*function) return std::nullopt;
    return (*function)(rt::Args(args));
}

bool saysYes(const std::optional<Value>& answer) {
    // An absent function counts as yes; a registered one must answer a logical true.
    return !answer || (answer->isLogical() && answer->asLogical());
}

}  // namespace

bool IsUserCode(std::string_view cCode) {
    // "0A" and "Z9" pass; "0a", "A" and "ABC" fail.
    return cCode.size() == 2 && std::all_of(cCode.begin(), cCode.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
           });
}

std::optional<std::string> LoggedInUser() {
    const std::optional<Value> code = callIfThere("CCODUSER");
    if (!code || !code->isString() || !IsUserCode(code->text())) return std::nullopt;
    return code->string();
}

bool OptionAllowed(std::string_view cOption, int& nPos) {
    const rt::Function* check = rt::findFunction("LCHKMENU");
    if (!check || !*check) return true;
    std::vector<Value> args = {Value::string(cOption), Value::integer(nPos)};
    const Value answer = (*check)(rt::Args(args));
    // LCHKMENU can write the slot into its second argument, so args[1] is read back after the
    // call. A non-numeric value leaves nPos as it was.
    if (args[1].isNumber()) nPos = int(args[1].asInteger());
    return answer.isLogical() && answer.asLogical();
}

bool OptionsFree() {
    return saysYes(callIfThere("LFREEMENU"));
}

void CheckOption(int nPos, bool lOn) {
    const std::optional<Value> items = callIfThere("AGETMENU");
    // Slots count from 1. Slot 0, or one past the array's size, leaves the menu unchanged.
    if (nPos < 1 || !items || !items->isArray() || items->array().size() < std::size_t(nPos)) return;
    Value& item = items->array().at(std::size_t(nPos));
    if (item.isObject()) rt::send(item, "SETCHECK", {Value::logical(lOn)});
}

}  // namespace kx::looks
