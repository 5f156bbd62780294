#pragma once
// The parser: expression text -> tree, with xBase precedence (lowest first): := += -= *= /= ; .OR. ; .AND. ;
// .NOT. ; relations (= == != <> # < <= > >= $) ; + - ; * / % ; ** ^ ; unary - + and prefix ++ -- ; then
// calls, subscripts, sends, aliases and postfix ++ --.

#include <string_view>

#include "platform/expr/syntax.h"
#include "platform/expr/token.h"

namespace kx::expr::detail {

// Deepest nesting a text may have; deeper texts are refused, not run out of stack.
inline constexpr int kMaxDepth = 200;

// Parses one expression filling the whole text. Throws SyntaxError.
NodePtr parse(std::string_view text);

}  // namespace kx::expr::detail
