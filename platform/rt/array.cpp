/*
 * Stores array elements and gives the checked element access used by stored expressions. Each
 * change that can grow the vector calls recount, which reports the change in capacity bytes to
 * detail::countMemory; the destructor gives back whatever was counted. element and setElement
 * resolve a 1-based index through position and turn a 0 into a bound error.
 */
#include "platform/rt/array.h"

#include "platform/rt/error.h"

namespace kx::rt {
namespace {

// The element's position when `index` names one of `array`, else 0.
std::size_t position(const Value& array, const Value& index) {
    if (!array.isArray() || !index.isNumber()) return 0;
    std::int64_t n = index.asInteger();
    // With 3 elements, indexes 0 and 4 both give 0.
    if (n < 1 || static_cast<std::size_t>(n) > array.array().size()) return 0;
    return static_cast<std::size_t>(n);
}

}  // namespace

void Array::push(Value value) {
    items_.push_back(std::move(value));
    recount();
}

void Array::resize(std::size_t size) {
    items_.resize(size);
    recount();
}

void Array::shiftOut(std::size_t n) {
    if (n < 1 || n > items_.size()) return;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(n - 1));
    // The size stays the same because a nil element is appended at the end; an n out of range
    // changes nothing.
    items_.emplace_back();
}

void Array::shiftIn(std::size_t n) {
    if (n < 1 || n > items_.size()) return;
    items_.pop_back();
    // The last element is dropped first, so inserting the nil at n keeps the size.
    items_.emplace(items_.begin() + static_cast<std::ptrdiff_t>(n - 1));
}

void Array::recount() {
    // Capacity is counted rather than size, so reserved space counts too; a capacity of 8 counts 8
    // * sizeof(Value).
    std::size_t now = items_.capacity() * sizeof(Value);
    detail::countMemory(static_cast<std::ptrdiff_t>(now) - static_cast<std::ptrdiff_t>(counted_));
    counted_ = now;
}

Array::~Array() {
    detail::countMemory(-static_cast<std::ptrdiff_t>(counted_));
}

Value textArray(const std::vector<std::string>& texts) {
    Value array = Value::newArray();
    for (const std::string& text : texts)
        array.array().push(Value::string(text));
    return array;
}

Value element(const Value& array, const Value& index) {
    if (std::size_t n = position(array, index)) return array.array().at(n);
    Value args[] = {array, index};
    return boundError(1132, "array access", args);
}

void setElement(const Value& array, const Value& index, Value value) {
    if (std::size_t n = position(array, index)) {
        array.array().at(n) = std::move(value);
        return;
    }
    Value args[] = {array, index};
    // The handler's answer is discarded, and the element is left unchanged.
    boundError(1133, "array assign", args);
}

}  // namespace kx::rt
