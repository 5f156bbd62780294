/*
 * Implements the out-of-line members of Arguments; refuse throws Refused, which function() catches
 * and returns as the function's result.
 */
#include "platform/rt/arguments.h"

#include "platform/rt/error.h"

namespace kx::rt {

std::vector<std::string> Arguments::texts(std::size_t i) const {
    std::vector<std::string> items;
    if (!is(i, Type::Array)) return items;
    for (const Value& item : (*this)[i].array().items())
        items.push_back(item.isString() ? item.string() : std::string());
    return items;
}

Value Arguments::fail() const {
    return argumentError(subCode_, function_, args_);
}

void Arguments::refuse() const {
    throw Refused{fail()};
}

}  // namespace kx::rt
