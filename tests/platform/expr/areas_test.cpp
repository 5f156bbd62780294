// Fields, aliases and the record-state functions over fake work areas.
#include <gtest/gtest.h>

#include "expr_fixture.h"
#include "fake_tables.h"
#include "platform/rt/dates.h"

using namespace kx::rt;
using kxtest::show;

// Area 1 (DOCS) holds two records, and the second is marked deleted. Area 2 (CLI) is left on its
// record 2. FakeTables starts with area 1 current, so unprefixed names read DOCS record 1.
class Areas : public kxtest::ExprTest {
  protected:
    Areas() {
        // The field names are in mixed case on purpose. fieldIndex compares upper-cased names, so
        // "Nombre", "NOMBRE" and "nombre" all find index 0.
        FakeArea& docs = tables.open(1, "DOCS", {"Nombre", "FECHA", "DOCUMENT", "PAGE"});
        docs.addRow({Value::string("garcía"_cp), Value::date(dayNumber(2011, 12, 31)), Value::integer(12, 5),
                     Value::integer(3, 5)});
        // The trailing true marks record 2 as deleted. Record 1 is not, so ".NOT. DELETED()" is
        // .T.
        docs.addRow(
            {Value::string("pérez"_cp), Value::emptyDate(), Value::integer(7, 5), Value::integer(1, 5)},
            true);
        FakeArea& clients = tables.open(2, "CLI", {"NOMBRE", "CODIGO"});
        clients.addRow({Value::string("Cliente uno"), Value::string("C1")});
        clients.addRow({Value::string("Cliente dos"), Value::string("C2")});
        // Without this, CLI would stay on record 1, and "CLI->NOMBRE" would give "Cliente uno"
        // instead of "Cliente dos".
        clients.go(2);
    }
    using FakeArea = kxtest::FakeArea;
    // This member is built before the constructor body runs. It installs itself as the expression
    // layer's tables for the lifetime of the fixture.
    kxtest::FakeTables tables;
};

// Each case also requires area 1 to be current afterwards. Aliased forms such as "CLI->(...)" and
// "(c)->CODIGO" therefore switch areas only while they evaluate. In the EVAL case, the alias 'CLI
// ' with a trailing blank still finds CLI.
TEST_F(Areas, FieldsOfTheCurrentAreaAndOfOthersByAlias) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Upper(Nombre)", "C:GARCÍA"},
        {"DToS( FECHA )", "C:20111231"},
        {"Str(Document,5 ) + Str(Page,5 )", "C:   12    3"},
        {".NOT. DELETED()", "L:.T."},
        {"RECNO()", "N:1"},
        {"LASTREC()", "N:2"},
        {"EOF()", "L:.F."},
        {"ALIAS() + ALIAS(2)", "C:DOCSCLI"},
        {"FIELD->NOMBRE", "C:garcía"},
        {"_field->page", "N:3"},
        {"CLI->NOMBRE", "C:Cliente dos"},
        {"cli->codigo + '/' + NOMBRE", "C:C2/garcía"},
        {"CLI->(RECNO())", "N:2"},
        {"CLI->(ALIAS() + CODIGO) + ALIAS()", "C:CLIC2DOCS"},
        {"(2)->CODIGO", "C:C2"},
        {"('cli')->(NOMBRE)", "C:Cliente dos"},
        {"EVAL({|c| (c)->CODIGO}, 'CLI ')", "C:C2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUtf8(show(run(c.text))), c.shown) << c.text;
        EXPECT_EQ(tables.currentNumber(), 1) << c.text;
    }
    EXPECT_TRUE(errors.empty());
}

// The DOCS field NOMBRE wins over the private NOMBRE, and "M->" forces the variable. Once the
// current area holds no table, the bare name falls through to the variable.
TEST_F(Areas, FieldsComeBeforeVariables) {
    declarePrivate("NOMBRE", Value::string("variable"));
    declarePrivate("cSolo", Value::string("solo"));
    EXPECT_EQ(toUtf8(show(run("NOMBRE"))), "C:garcía");
    EXPECT_EQ(show(run("M->NOMBRE")), "C:variable");
    EXPECT_EQ(show(run("cSolo")), "C:solo");
    // byNumber(3) returns nullptr, so current() gives no area.
    tables.select(3);  // no table there
    EXPECT_EQ(show(run("NOMBRE")), "C:variable");
    EXPECT_TRUE(errors.empty());
}

// FakeArea counts every fieldIndex call. One lookup after four evaluations on moving records means
// the compiled name keeps its resolved index per area.
TEST_F(Areas, FieldNamesAreResolvedOncePerArea) {
    kx::expr::Compiled key = kx::expr::compile("NOMBRE");
    ASSERT_TRUE(key.ok());
    FakeArea& docs = *static_cast<FakeArea*>(tables.byNumber(1));
    FakeArea& clients = *static_cast<FakeArea*>(tables.byNumber(2));
    for (std::uint32_t recno : {1u, 2u, 1u, 2u}) {
        docs.go(recno);
        key.expression().evaluate();
    }
    EXPECT_EQ(docs.lookups, 1);
    tables.select(2);
    EXPECT_EQ(show(key.expression().evaluate()), "C:Cliente dos");
    EXPECT_EQ(clients.lookups, 1);

    // A table opened again in the same area, with its fields in another order, is resolved anew.
    FakeArea& reopened = tables.open(2, "CLI", {"CODIGO", "NOMBRE"});
    reopened.addRow({Value::string("C9"), Value::string("Otro")});
    EXPECT_EQ(show(key.expression().evaluate()), "C:Otro");
    EXPECT_TRUE(errors.empty());
}

// Assignment through CLI-> writes into CLI record 2 by assignField. "FIELD->PAGE++" returns the
// old 3 and stores 4 in DOCS record 1.
TEST_F(Areas, AssignmentToFieldsGoesThroughTheArea) {
    EXPECT_EQ(show(run("EVAL({|| CLI->CODIGO := 'X' + CLI->CODIGO})")), "C:XC2");
    EXPECT_EQ(show(run("CLI->CODIGO")), "C:XC2");
    EXPECT_EQ(show(run("FIELD->PAGE++")), "N:3");
    EXPECT_EQ(show(run("PAGE")), "N:4");
    EXPECT_EQ(tables.currentNumber(), 1);
    EXPECT_TRUE(errors.empty());
}

// When the alias is missing, whether by name or by area number 7, the error is 15/1002. When the
// field is missing, it is 14/1003. The operation carries the name or the number as text. The
// expression's value is the fixture's answer "?".
TEST_F(Areas, MissingAliasesAndFieldsRaiseThroughTheErrorBlock) {
    answer = Value::string("?");
    struct Case {
        const char* text;
        int genCode, subCode;
        const char* operation;
    } cases[] = {
        {"NOSUCH->NOMBRE", 15, 1002, "NOSUCH"}, {"(7)->NOMBRE", 15, 1002, "7"},
        {"CLI->NOSUCH", 14, 1003, "NOSUCH"},    {"NOSUCH", 14, 1003, "NOSUCH"},
        {"CLI->(NOSUCH)", 14, 1003, "NOSUCH"},
    };
    for (const Case& c : cases) {
        // Clearing for each case lets the checks require exactly one error per text.
        errors.clear();
        EXPECT_EQ(show(run(c.text)), "C:?") << c.text;
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0].genCode, c.genCode) << c.text;
        EXPECT_EQ(errors[0].subCode, c.subCode) << c.text;
        EXPECT_EQ(errors[0].operation, c.operation) << c.text;
        EXPECT_EQ(tables.currentNumber(), 1) << c.text;
    }
}
