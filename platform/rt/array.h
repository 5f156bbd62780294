#pragma once
// Arrays: shared by reference, 1-based, growable, nested (an element may be another array).

#include <string>
#include <vector>

#include "platform/rt/value.h"

namespace kx::rt {

class Array : public detail::Counted {
  public:
    std::size_t size() const { return items_.size(); }
    // Element n, 1-based; the caller has checked the range (see element() for checked access).
    Value& at(std::size_t n) { return items_[n - 1]; }
    const Value& at(std::size_t n) const { return items_[n - 1]; }
    std::span<Value> items() { return items_; }
    std::span<const Value> items() const { return items_; }
    void push(Value value);
    // Grows with nothing or cuts at the end.
    void resize(std::size_t size);
    // ADel/AIns: the element at n leaves and nothing enters at the end / nothing enters at n and the
    // last element leaves; the size stays.
    void shiftOut(std::size_t n);
    void shiftIn(std::size_t n);
    ~Array();

  private:
    friend class Value;
    void recount();
    std::vector<Value> items_;
    std::size_t counted_ = 0;
};

// An array of the texts, in order.
Value textArray(const std::vector<std::string>& texts);

// Element `index` of `array` as a stored expression reads it: a non-array or an index out of range is a
// "Bound error" whose handler's answer is the result.
Value element(const Value& array, const Value& index);
// Stores into element `index`; the same errors as element().
void setElement(const Value& array, const Value& index, Value value);

}  // namespace kx::rt
