/*
 * Runs a broad set of expression texts through the ExprTest fixture and compares each result, in
 * the "type:text" form from show, with the expected type and value. The texts cover literals,
 * operator precedence, string comparisons with and without SET EXACT, dates, arrays and code
 * blocks. Further tests cover variables and assignment, and blocks that outlive the Compiled that
 * made them. They also check that a function is looked up in the registry each time it is
 * evaluated, that messages reach objects, and that evaluateText reports a failed compile through
 * the error block.
 */
#include <gtest/gtest.h>

#include "expr_fixture.h"
#include "platform/rt/block.h"
#include "platform/rt/object.h"
#include "platform/rt/operators.h"
#include "platform/rt/registry.h"
#include "platform/rt/set.h"

using namespace kx::rt;
using kxtest::show;

class Expressions : public kxtest::ExprTest {};

// Some rows show the rules worked out case by case. "2 ** 3 ** 2" gives 64, so it groups as
// (2^3)^2 rather than 2^9 = 512. "-2 ** 2" gives 4, so the unary minus binds tighter. Powers and
// "/" carry two decimals. "IIF(.F., UNDEFINED_NAME, 2)" raises nothing, so the branch not chosen
// is never evaluated. No tables are installed here, so RECNO() and LASTREC() give 0 and ALIAS()
// gives "". In the row "{|n| n += 2, n *= 3, n -= 1, n /= 2}", 1 becomes 3, then 9, then 8, then
// 4.00.
TEST_F(Expressions, ValuesAndTypes) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        // literals, keywords in any case
        {"NIL", "U:"},
        {"nil", "U:"},
        {"1.50", "N:1.50"},
        {".5", "N:0.5"},
        {"123456789012", "N:123456789012"},
        {".t.", "L:.T."},
        {".F.", "L:.F."},
        {".y. .and. .N.", "L:.F."},
        {"'ab' + [cd] + \"e'f\" + [g\"h]", "C:abcde'fg\"h"},
        {"0d20111231", "D:20111231"},
        {"0d00000000", "D:        "},
        // precedence
        {"1 + 2 * 3", "N:7"},
        {"(1 + 2) * 3", "N:9"},
        {"2 ** 3 ** 2", "N:64.00"},
        {"-2 ** 2", "N:4.00"},
        {"2 ^ 3 * 2", "N:16.00"},
        {"10 - 4 - 3", "N:3"},
        {"10 % 3 + 1", "N:2"},
        {"7 / 2", "N:3.50"},
        {"- -3", "N:3"},
        {"1 + 2 = 3 .AND. .NOT. 4 < 3", "L:.T."},
        {".T. .OR. .F. .AND. .F.", "L:.T."},
        {"(.T. .OR. .F.) .AND. .F.", "L:.F."},
        {"!.F. .and. !(1 > 2)", "L:.T."},
        {".NOT. 1 = 2", "L:.T."},
        {"(1, 2, 3)", "N:3"},
        // comparisons with SET EXACT off
        {"'abc' = 'ab'", "L:.T."},
        {"'ab' = 'abc'", "L:.F."},
        {"'abc' = ''", "L:.T."},
        {"'abc' == 'ab'", "L:.F."},
        {"'abc' != 'ab'", "L:.F."},
        {"'abc' <> 'abd'", "L:.T."},
        {"'abc' # 'ab'", "L:.F."},
        {"'abc' >= 'ab' .AND. 'abc' <= 'ab'", "L:.T."},
        {"'b' $ 'abc'", "L:.T."},
        {"'' $ 'abc'", "L:.F."},
        // dates
        {"0d20111231 + 1", "D:20120101"},
        {"0d20120301 - 0d20120228", "N:2"},
        {"0d20111231 > 0d20110101", "L:.T."},
        {"DToS( 0d20111231 - 365 )", "C:20101231"},
        {"EMPTY(CTOD(''))", "L:.T."},
        // functions of the run time, and those of expressions
        {"Upper('abc') + lower('DEF')", "C:ABCdef"},
        {"IIF(.T., 'a', 'b')", "C:a"},
        {"if(.F., 1)", "U:"},
        {"IIF(.F., UNDEFINED_NAME, 2)", "N:2"},
        {"EMPTY('  ')", "L:.T."},
        {"VALTYPE({})", "C:A"},
        {"PADR('ab', 4) + '|'", "C:ab  |"},
        {"ALLTRIM('  x ') + '|'", "C:x|"},
        {"TRANSFORM(1234.5, '9,999.99')", "C:1,234.50"},
        {"Str(12,5 ) + Str(7,3)", "C:   12  7"},
        {"SUBSTR('abcdef', 2, 3)", "C:bcd"},
        {"TYPE('1 + 1')", "C:N"},
        {"TYPE('{|| 1}')", "C:B"},
        {"TYPE('NO_SUCH_NAME')", "C:U"},
        {"TYPE('1 +')", "C:UE"},
        {"TYPE('1 / 0 + \"a\"')", "C:U"},
        {"RECNO() + LASTREC()", "N:0"},
        {"EOF() .OR. DELETED() .OR. FOUND() .OR. BOF()", "L:.F."},
        {"ALIAS()", "C:"},
        // arrays
        {"{1, 'x', {2, 3}}", "A:{N:1,C:x,A:{N:2,N:3}}"},
        {"{1, , 3}", "A:{N:1,U:,N:3}"},
        {"{1, {2, 3}}[2, 1]", "N:2"},
        {"{1, {2, 3}}[2][2]", "N:3"},
        {"LEN({1, {2, 3}})", "N:2"},
        // blocks
        {"VALTYPE({|| 1})", "C:B"},
        {"EVAL({|a, b| a + b}, 1, 2)", "N:3"},
        {"EVAL({|| })", "U:"},
        {"EVAL({|a, b| b}, 1)", "U:"},
        {"EVAL({|x| EVAL({|y| x * y}, 3)}, 4)", "N:12"},
        {"EVAL(EVAL({|x| {|y| x + y}}, 10), 5)", "N:15"},
        {"EVAL({|x| {|| x}}, 'kept')", "B:"},
        {"EVAL(EVAL({|x| {|| x}}, 'kept'))", "C:kept"},
        {"EVAL({|a| a := a + 1, a * 2}, 1)", "N:4"},
        {"EVAL({|a| EVAL({|| a := 5}), a}, 1)", "N:5"},
        {"EVAL({|n| n += 2, n *= 3, n -= 1, n /= 2}, 1)", "N:4.00"},
        {"EVAL({|s| s += 'b'}, 'a')", "C:ab"},
        {"EVAL({|n| n++}, 1)", "N:1"},
        {"EVAL({|n| ++n}, 1)", "N:2"},
        {"EVAL({|n| n--, n}, 1)", "N:0"},
        {"EVAL({|d| ++d}, 0d20111231)", "D:20120101"},
        {"EVAL({|a| a[2] := 'b', a}, {1, 2})", "A:{N:1,C:b}"},
        {"EVAL({|a| a[1]++, a[1]}, {1})", "N:2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(c.text), c.shown) << c.text;
    // The streamed message, which reads errors[0], is built only when the expectation fails, and
    // errors is not empty at that point.
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, first: " << errors[0].operation;
}

// With Exact on, "'abc' = 'ab'" becomes false. Trailing blanks are still ignored, so "'ab  ' =
// 'ab'" stays true.
TEST_F(Expressions, ComparisonsFollowSetExact) {
    set(SetOption::Exact, Value::logical(true));
    EXPECT_EQ(shown("'abc' = 'ab'"), "L:.F.");
    EXPECT_EQ(shown("'ab  ' = 'ab'"), "L:.T.");
    EXPECT_TRUE(errors.empty());
}

// Variable names match in any case, so NTOTAL, nTotal and MEMVAR->NTOTAL reach the same public.
// Postfix ++ gives back the old value 11 and stores 12.
TEST_F(Expressions, VariablesAndAssignment) {
    declarePublic("nTotal", Value::integer(10));
    EXPECT_EQ(shown("nTotal * 2"), "N:20");
    EXPECT_EQ(shown("M->nTotal + MEMVAR->NTOTAL"), "N:20");
    EXPECT_EQ(shown("nTotal := nTotal + 1"), "N:11");
    EXPECT_EQ(show(variable("NTOTAL")), "N:11");
    EXPECT_EQ(shown("nTotal++"), "N:11");
    EXPECT_EQ(show(variable("nTotal")), "N:12");
    // Assigning a missing variable creates it, as xBase does.
    EXPECT_EQ(shown("cNuevo := 'x'"), "C:x");
    EXPECT_EQ(show(variable("CNUEVO")), "C:x");
    // A block parameter hides the variable of the same name.
    EXPECT_EQ(shown("EVAL({|nTotal| nTotal}, 1)"), "N:1");
    EXPECT_TRUE(errors.empty());
}

// The block is taken inside the inner scope and used after its Compiled is destroyed. source()
// keeps the text exactly, spaces included. Str(5) pads to ten characters, which gives "
// 5!". block() wraps a plain expression as "{|| text}", and functions() lists the called names
// upper-cased.
TEST_F(Expressions, BlocksOutliveTheirTextAndKeepTheirSource) {
    Value block;
    {
        kx::expr::Compiled compiled = kx::expr::compile("{ | uVal1, uVal2 | Str( uVal1 ) + uVal2 }");
        ASSERT_TRUE(compiled.ok());
        block = compiled.expression().evaluate();
    }
    ASSERT_TRUE(block.isBlock());
    EXPECT_EQ(block.block().source(), "{ | uVal1, uVal2 | Str( uVal1 ) + uVal2 }");
    EXPECT_EQ(show(eval(block, {Value::integer(5), Value::string("!")})), "C:         5!");

    kx::expr::Compiled key = kx::expr::compile("Upper('a') + 'b'");
    ASSERT_TRUE(key.ok());
    Value wrapped = key.expression().block();
    EXPECT_EQ(show(eval(wrapped)), "C:Ab");
    EXPECT_EQ(wrapped.block().source(), "{|| Upper('a') + 'b'}");
    EXPECT_EQ(key.expression().functions(), std::vector<std::string>{"UPPER"});
}

// Re-registering KX_TWICE changes what the same Compiled returns, so the name is resolved at
// evaluation, not at compile. TYPE answers "UI" for a function the program registered.
TEST_F(Expressions, FunctionsAreTheRegistrysAtEvaluation) {
    registerFunction("KX_TWICE", [](Args args) { return times(args[0], Value::integer(2)); });
    kx::expr::Compiled compiled = kx::expr::compile("kx_twice(21)");
    ASSERT_TRUE(compiled.ok());
    EXPECT_EQ(show(compiled.expression().evaluate()), "N:42");
    registerFunction("KX_TWICE", [](Args) { return Value::string("replaced"); });
    EXPECT_EQ(show(compiled.expression().evaluate()), "C:replaced");
    EXPECT_EQ(shown("TYPE('KX_TWICE(1)')"), "C:UI");  // a routine of the program is not run by TYPE
}

// The function-local statics set up PERSONA's data and method once per process, so repeating the
// test does not add them again. SALUDA joins its first argument, or "" when there is none, with
// NOMBRE. The block's assignment changes the object oPersona refers to, which gives "EvaEva".
TEST_F(Expressions, MessagesToObjects) {
    static Class person("PERSONA");
    static bool built = [] {
        person.addData("NOMBRE", Value::string("Ana"));
        person.addMethod("SALUDA", [](Value& self, Args args) {
            return plus(args.empty() ? Value::string("") : args[0], send(self, "NOMBRE"));
        });
        return true;
    }();
    (void)built;
    declarePrivate("oPersona", person.instantiate());
    EXPECT_EQ(shown("oPersona:Nombre"), "C:Ana");
    EXPECT_EQ(shown("oPersona:Saluda('Hola ')"), "C:Hola Ana");
    EXPECT_EQ(shown("EVAL({|o| o:Nombre := 'Eva'}, oPersona) + oPersona:nombre"), "C:EvaEva");
    EXPECT_TRUE(errors.empty());
}

// When the text does not compile, evaluateText raises genCode 7, "Syntax error", with the compile
// message as the operation. It returns the fixture's answer, here .F.
TEST_F(Expressions, EvaluateTextIsTheMacroOfAWholeText) {
    Value block = kx::expr::evaluateText("{|a| a + 1}");
    EXPECT_EQ(show(eval(block, {Value::integer(1)})), "N:2");

    answer = Value::logical(false);
    EXPECT_EQ(show(kx::expr::evaluateText("1 +")), "L:.F.");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].genCode, 7);
    EXPECT_EQ(errors[0].description, "Syntax error");
    EXPECT_EQ(errors[0].operation,
              "\"1 +\" at position 4: expected a value, a name or \"(\", found the end of the text");
}
