/*
 * Builds get/set blocks over a referenced variable, and reads or writes through such a block,
 * ignoring any value that is not a block.
 */
#include "platform/kit/binding.h"

namespace kx::kit {

rt::Value SetGetBlock(rt::Value& variable) {
    return rt::makeBlock([&variable](rt::Args args) {
        if (!args.empty()) variable = args[0];
        return variable;
    });
}

rt::Value ReadBound(const rt::Value& bSetGet) {
    return bSetGet.isBlock() ? rt::eval(bSetGet) : rt::Value();
}

void WriteBound(const rt::Value& bSetGet, rt::Value value) {
    if (bSetGet.isBlock()) rt::eval(bSetGet, {std::move(value)});
}

}  // namespace kx::kit
