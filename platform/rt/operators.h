#pragma once
// The xBase operators over Values. Operands of the wrong types raise the argument error of the operator
// through the error block, whose answer is the result.
//
// Numbers keep their decimals through arithmetic: + and - the larger of the two, * their sum, / and ** the
// SET DECIMALS figure. Whole numbers stay whole until they overflow 64 bits.

#include "platform/rt/value.h"

namespace kx::rt {

Value plus(const Value& a, const Value& b);
// The same, appending to `a`'s text in place when `a` holds its only reference.
Value plus(Value&& a, const Value& b);
Value minus(const Value& a, const Value& b);
Value times(const Value& a, const Value& b);
Value divide(const Value& a, const Value& b);
Value modulo(const Value& a, const Value& b);
Value power(const Value& a, const Value& b);
Value negate(const Value& a);

// "=": under SET EXACT off a text equals another when the right one is a prefix of it (so anything
// equals ""); under SET EXACT on trailing blanks do not count.
Value equal(const Value& a, const Value& b);
// "!=", "<>", "#": the negation of "=".
Value notEqual(const Value& a, const Value& b);
// "==": texts byte for byte, arrays, blocks and objects by identity.
Value exactlyEqual(const Value& a, const Value& b);
// Order of texts (ESWIN collation; under SET EXACT off only as far as the right operand goes), numbers,
// dates and logicals (.F. before .T.).
Value less(const Value& a, const Value& b);
Value lessEqual(const Value& a, const Value& b);
Value greater(const Value& a, const Value& b);
Value greaterEqual(const Value& a, const Value& b);
// "$": `a` occurs in `b` (an empty `a` never does).
Value contains(const Value& a, const Value& b);

// Text comparison by the rule of "=" and "<": negative, 0 or positive.
int compareText(std::string_view a, std::string_view b, bool exact);

}  // namespace kx::rt
