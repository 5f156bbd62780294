/*
 * Registers the array functions. Each rejects arguments of the wrong type through its argument
 * error, whose handler's answer becomes the result, and those that change an array change it in
 * place. ACLONE and ASCAN rely on the two helpers below.
 */
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/function_groups.h"
#include "platform/rt/operators.h"

namespace kx::rt::detail {
namespace {

// Arrays may not grow past this many elements through a stored expression.
constexpr std::int64_t kMaxElements = std::int64_t{1} << 24;

// Copies nested arrays level by level; any other value, a block included, is returned as the same
// Value.
Value deepCopy(const Value& source) {
    if (!source.isArray()) return source;
    Value copy = Value::newArray();
    for (const Value& item : source.array().items())
        copy.array().push(deepCopy(item));
    return copy;
}

bool matches(const Value& item, const Value& wanted) {
    // A block acts as a predicate, and only an answer of logical true counts. Otherwise the types
    // must agree before equal() is asked, so 1 never matches "1".
    if (wanted.isBlock()) {
        Value args[] = {item};
        Value answer = eval(wanted, args);
        return answer.isLogical() && answer.asLogical();
    }
    if (item.type() != wanted.type()) return false;
    return equal(item, wanted).asLogical();
}

}  // namespace

void addArrayFunctions(const AddFunction& add) {
    add("ARRAY", [](Args args) {
        Arguments call(args, "ARRAY", 1131);
        // Sizes from 0 up to 2^24 (16777216) elements are accepted.
        if (!call.is(0, Type::Number) || call[0].asInteger() < 0 || call[0].asInteger() > kMaxElements)
            return call.fail();
        return Value::newArray(static_cast<std::size_t>(call[0].asInteger()));
    });
    add("AADD", [](Args args) {
        Arguments call(args, "AADD", 1123);
        if (!call.is(0, Type::Array)) return call.fail();
        call[0].array().push(call[1]);
        // The added value is the result; a missing second argument adds nil.
        return call[1];
    });
    add("ASIZE", [](Args args) {
        Arguments call(args, "ASIZE", 2023);
        if (!call.is(0, Type::Array) || !call.is(1, Type::Number) || call[1].asInteger() > kMaxElements)
            return call.fail();
        // A negative size becomes 0, emptying the array.
        call[0].array().resize(static_cast<std::size_t>(std::max<std::int64_t>(call[1].asInteger(), 0)));
        return call[0];
    });
    add("ATAIL", [](Args args) {
        Arguments call(args, "ATAIL", 2024);
        if (!call.is(0, Type::Array)) return call.fail();
        const Array& items = call[0].array();
        // at() takes 1-based positions here, so size() names the last element; an empty array
        // gives nil.
        return items.size() ? items.at(items.size()) : Value();
    });
    add("ACLONE", [](Args args) {
        Arguments call(args, "ACLONE", 2025);
        if (!call.is(0, Type::Array)) return call.fail();
        return deepCopy(call[0]);
    });
    add("ASCAN", [](Args args) {
        Arguments call(args, "ASCAN", 2026);
        if (!call.is(0, Type::Array) || !call.accepts(2, Type::Number, true) ||
            !call.accepts(3, Type::Number, true))
            return call.fail();
        Value array = call[0];
        std::int64_t size = static_cast<std::int64_t>(array.array().size());
        std::int64_t start = std::max<std::int64_t>(call.integer(2, 1), 1);
        // Start defaults to 1 and count to the size: with 10 elements, start 4 and count 3 give
        // last = min(10, 3 + 3) = 6, so elements 4 to 6 are searched; a count of 0 or less
        // searches nothing and gives 0.
        std::int64_t last = std::min(size, start - 1 + call.integer(3, size));
        // The size is read again at each step because a search block can shrink the array while it
        // runs.
        for (std::int64_t n = start; n <= last && n <= static_cast<std::int64_t>(array.array().size()); ++n) {
            if (matches(array.array().at(static_cast<std::size_t>(n)), call[1])) return Value::integer(n);
        }
        return Value::integer(0);
    });
    add("AFILL", [](Args args) {
        Arguments call(args, "AFILL", 2027);
        if (!call.is(0, Type::Array) || !call.accepts(2, Type::Number, true) ||
            !call.accepts(3, Type::Number, true))
            return call.fail();
        Array& items = call[0].array();
        std::int64_t size = static_cast<std::int64_t>(items.size());
        std::int64_t start = std::max<std::int64_t>(call.integer(2, 1), 1);
        std::int64_t last = std::min(size, start - 1 + call.integer(3, size));
        // No block runs here, so the range computed once stays valid.
        for (std::int64_t n = start; n <= last; ++n)
            items.at(static_cast<std::size_t>(n)) = call[1];
        return call[0];
    });
    add("ADEL", [](Args args) {
        Arguments call(args, "ADEL", 2028);
        if (!call.is(0, Type::Array) || !call.is(1, Type::Number)) return call.fail();
        // Negative positions are clamped to 0 before the unsigned cast.
        call[0].array().shiftOut(static_cast<std::size_t>(std::max<std::int64_t>(call[1].asInteger(), 0)));
        return call[0];
    });
    add("AINS", [](Args args) {
        Arguments call(args, "AINS", 2029);
        if (!call.is(0, Type::Array) || !call.is(1, Type::Number)) return call.fail();
        call[0].array().shiftIn(static_cast<std::size_t>(std::max<std::int64_t>(call[1].asInteger(), 0)));
        return call[0];
    });
}

}  // namespace kx::rt::detail
