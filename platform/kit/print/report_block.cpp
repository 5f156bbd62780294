/*
 * Wraps C++ callables and fixed texts as run-time code blocks and evaluates blocks with fallbacks.
 * Any Value that is not a block counts as a missing block, so report parts get a default instead
 * of an error.
 */
#include "platform/kit/print/report_block.h"

#include "platform/rt/picture.h"
#include "platform/rt/strings.h"

namespace kx::print {

rt::Value Block(std::function<rt::Value()> body) {
    // The block ignores the arguments it is called with. body is moved into the closure, so it
    // lives as long as the block.
    return rt::makeBlock([body = std::move(body)](rt::Args) { return body(); });
}

rt::Value TextBlock(std::string cText) {
    return rt::makeBlock([cText = std::move(cText)](rt::Args) { return rt::Value::string(cText); });
}

rt::Value Run(const rt::Value& block, std::initializer_list<rt::Value> args) {
    if (!block.isBlock()) return {};
    return rt::eval(block, args);
}

bool Holds(const rt::Value& block, bool lDefault) {
    if (!block.isBlock()) return lDefault;
    rt::Value answer = rt::eval(block, {});
    return answer.isLogical() ? answer.asLogical() : lDefault;
}

std::string TextOf(const rt::Value& value, const std::string& cPicture) {
    if (value.isNil()) return {};
    if (value.isString() && cPicture.empty()) return value.string();
    // A number with no picture goes through Transform with an empty picture and is then trimmed,
    // so the result carries no blanks around the digits.
    if (value.isNumber() && cPicture.empty()) return std::string(rt::alltrim(rt::transform(value, "")));
    return rt::transform(value, cPicture);
}

int FontNumber(const rt::Value& block) {
    rt::Value answer = Run(block);
    // Zero, negative numbers and non-numbers all fall back to font 1.
    return answer.isNumber() && answer.asInteger() > 0 ? static_cast<int>(answer.asInteger()) : 1;
}

}  // namespace kx::print
