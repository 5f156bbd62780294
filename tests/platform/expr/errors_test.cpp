// Texts that do not compile, with their messages, and errors raised while evaluating.
#include <gtest/gtest.h>

#include "expr_fixture.h"

using namespace kx::rt;

// Adds nothing to ExprTest.
class Errors : public kxtest::ExprTest {};

// Returns part joined times over, and "" when times is zero or below. For example, "+1" with 300
// gives a 600-character string.
static std::string repeated(std::string_view part, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

// Positions count from 1, and the end of the text is one past its length. So "" reports 1, "1 +"
// (length 3) reports 4, and "Upper(Nombre)" without its ")" (length 12) reports 13. The NUL case
// builds its string with an explicit length of 4, so the embedded NUL stays inside the text. In
// the last case, "1" followed by "+1" repeated, position 400 is the 200th "+".
TEST_F(Errors, BadTextsFailToCompileWithWhereAndWhat) {
    struct Case {
        std::string text;
        std::size_t position;
        const char* problem;
    } cases[] = {
        {"", 1, "expected a value, a name or \"(\", found the end of the text"},
        {"Upper(Nombre", 13, "expected \",\" or \")\" after an argument, found the end of the text"},
        {"1 +", 4, "expected a value, a name or \"(\", found the end of the text"},
        {"1 2", 3, "expected an operator or the end of the text, found the number 2"},
        {"(1", 3, "expected \")\" to close the parenthesis, found the end of the text"},
        {"a[1", 4, "expected \"]\" to close the subscript, found the end of the text"},
        {"{|| 1", 6, "expected \"}\" to close the block, found the end of the text"},
        {"{|a, a| a}", 6, "expected a parameter name not used before, found the name a"},
        {"{|a 1| a}", 5, "expected \"|\" after the parameters, found the number 1"},
        {"FOO(1)", 1, "FOO is not a registered function"},
        {"UPPER(nombre) + Bar()", 17, "Bar is not a registered function"},
        {"IIF(.T.)", 1, "expected a condition and two values in IIF()"},
        {"&cMacro", 1, "macro substitution (&) is not allowed in a stored expression"},
        {"UPPER(&cMacro)", 7, "macro substitution (&) is not allowed in a stored expression"},
        {"'abc", 1, "expected \"'\" to close the string"},
        {"[abc", 1, "expected \"]\" to close the string"},
        {"1 := 2", 3, "expected a variable, field, element or message before \":=\""},
        {"'a' += 'b'", 5, "expected a variable, field, element or message before \"+=\""},
        {"UPPER(x)++", 9, "expected a variable, field, element or message before \"++\""},
        {".X.", 1, "expected .T., .F., .AND., .OR. or .NOT."},
        {"0d2011", 1, "expected a date as 0d and eight digits (0dYYYYMMDD)"},
        {"0d20111340", 1, "expected a valid date, found 0d20111340"},
        {"12abc", 3, "expected an operator after the number"},
        {"CLI->", 6, "expected a field name or \"(\" after \"->\", found the end of the text"},
        {"M->(1)", 4, "expected a variable name after \"->\", found \"(\""},
        {"o:", 3, "expected a message name after \":\", found the end of the text"},
        {"1 @ 2", 3, "unexpected character \"@\""},
        {std::string("1\0 2", 4), 2, "unexpected character 0x00"},
        {std::string(1000, '('), 201, "the expression is nested too deeply"},
        {std::string(1000, '!') + ".T.", 200, "the expression is nested too deeply"},
        {"1" + repeated("+1", 300), 400, "the expression is nested too deeply"},
    };
    // Every text must fail to compile.
    for (const Case& c : cases) {
        kx::expr::Compiled compiled = kx::expr::compile(c.text);
        ASSERT_FALSE(compiled.ok()) << c.text;
        const kx::expr::CompileError& error = compiled.error();
        EXPECT_EQ(error.position, c.position) << c.text;
        EXPECT_EQ(error.problem, c.problem) << c.text;
        // message() is the quoted text, then " at position N: ", then the problem. For "1 +" that
        // is "\"1 +\" at position 4: expected a value, ...".
        EXPECT_EQ(error.message(),
                  "\"" + c.text + "\" at position " + std::to_string(c.position) + ": " + c.problem);
    }
}

// Every case raises genCode 1 with an operator-specific subCode. The expression then yields the
// fixture's answer "answer" in place of a result.
TEST_F(Errors, OperandsOfTheWrongTypeRaiseTheOperatorsError) {
    answer = Value::string("answer");
    struct Case {
        const char* text;
        int subCode;
        const char* operation;
    } cases[] = {
        {"IIF(1, 2, 3)", 1066, "IIF"},        {".T. .AND. 1", 1078, ".AND."},
        {"'x' .AND. .F.", 1078, ".AND."},     {".F. .OR. 'x'", 1079, ".OR."},
        {".NOT. 1", 1077, ".NOT."},           {"EVAL({|s| s++}, 'x')", 1086, "++"},
        {"EVAL({|s| --s}, .T.)", 1087, "--"}, {"1 + 'a'", 1081, "+"},
    };
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_EQ(kxtest::show(run(c.text)), "C:answer") << c.text;
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0].genCode, 1) << c.text;
        EXPECT_EQ(errors[0].subCode, c.subCode) << c.text;
        EXPECT_EQ(errors[0].operation, c.operation) << c.text;
    }
}

// If NOSUCH were evaluated, it would raise 14/1003. If 1 / 0 were evaluated, it would raise as
// well. An empty error list shows that neither right-hand operand ran.
TEST_F(Errors, LogicalOperatorsStopAtTheOperandThatDecides) {
    EXPECT_EQ(kxtest::show(run(".F. .AND. NOSUCH")), "L:.F.");
    EXPECT_EQ(kxtest::show(run(".T. .OR. 1 / 0 > 0")), "L:.T.");
    EXPECT_TRUE(errors.empty());
}
