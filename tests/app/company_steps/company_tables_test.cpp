// Steps on single company and global tables: special accounts, periodic entries, operation keys, documents.

#include "app/company_steps/designated_accounts.h"
#include "app/company_steps/global_tables.h"
#include "app/company_steps/operation_keys.h"
#include "app/company_steps/periodic_entries.h"
#include "app/company_steps/registration.h"
#include "app/update_state.h"
#include "platform/db/engine.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "tests/app/company_steps/company_steps_fixture.h"

namespace kx::app {
namespace {

using rt::Value;
using Lines = std::vector<std::string>;

using kxtest::text;

class CompanyTables : public kxtest::CompanyStepsTest {
  protected:
    // Every step leaves the workspace as it found it: only "Empresa" open, and current.
    void expectOnlyEmpresaOpen() {
        // The open areas must be exactly the one that holds Empresa.
        EXPECT_EQ(db::workspace().usedNumbers(), std::vector<int>{db::workspace().numberOf("Empresa")});
    }
    // The root path the fixture stored in the update state, passed to each step as its first
    // argument.
    std::string installation() const { return kx::app::updateState().cPathRaiz; }
};

TEST_F(CompanyTables, SpecialAccountsAreReadAsManyTimesAsTheTableHasRecords) {
    makeTable("Emp001/TCta.dbf", {{"TIPO", 'N', 2, 0}, {"TITULO", 'C', 40, 0}, {"CUENTA", 'C', 12, 0}},
              {{Value::integer(1), text("IVA Soportado"), text("472")},
               {Value::integer(2), text("Borrada"), text("999")},
               {Value::integer(3), text("IVA Repercutido"), text("477")}},
              {2});

    // TCta has three records with the second one deleted. With SET DELETED on, that record is
    // skipped, yet the step still reads three times, so the third read falls past the end.
    Value aCuentas = ACARGACTASESPECIALES("Empresa");

    ASSERT_EQ(aCuentas.array().size(), 3u);
    // The array is read from index 1, and CUENTA values keep their full width of 12 characters.
    EXPECT_EQ(aCuentas.array().at(1).string(), "472         ");
    EXPECT_EQ(aCuentas.array().at(2).string(), "477         ");
    EXPECT_EQ(aCuentas.array().at(3).string(), "            ")
        << "a read past the last row gives a blank value";
    expectOnlyEmpresaOpen();
}

TEST_F(CompanyTables, SpecialAccountsOfATableThatDoesNotOpenAreNone) {
    // With no TCta to open, the step returns an empty array and shows exactly one message.
    EXPECT_EQ(ACARGACTASESPECIALES("Empresa").array().size(), 0u);
    EXPECT_EQ(shown.size(), 1u);
    expectOnlyEmpresaOpen();
}

TEST_F(CompanyTables, ACompanyCodeThatLeavesTheInstallationIsLeftAlone) {
    // "Emp" + "\.." + "\" would be the root itself.
    std::filesystem::create_directory(root.path() / "Emp");
    makeTable("TCta.dbf", {{"CUENTA", 'C', 12, 0}}, {{text("472")}});
    // makeTable reselected Empresa, so this writes "\.." into Empresa's first field, COD. The
    // company folder would then resolve to the root that holds TCta, and the step must read
    // nothing and show nothing.
    db::fieldPut(1, text("\\.."));

    EXPECT_EQ(ACARGACTASESPECIALES("Empresa").array().size(), 0u);
    EXPECT_TRUE(shown.empty());
}

const kxtest::Fields kHeaderFields = {{"CODMOVPER", 'C', 6, 0}, {"DESCRIP", 'C', 40, 0}};
const kxtest::Fields kDetailFields = {{"CODMOVPER", 'C', 6, 0}, {"ASIEN", 'C', 6, 0}, {"SUBCTA", 'C', 12, 0}};
const kxtest::Tags kHeaderTags = {{"CODMOVPER", "CODMOVPER"}};
// Order 3 is keyed on the entry number ACTUALIZAPERIODICOS writes.
const kxtest::Tags kDetailTags = {{"CODMOVPER", "CODMOVPER"}, {"SUBCTA", "SUBCTA"}, {"ASIEN", "ASIEN"}};

TEST_F(CompanyTables, HeadersWhoseCodeNoDetailCarriesAreDeletedAndPacked) {
    makeTable("Emp001/MovPerC.dbf", kHeaderFields,
              {{text("1"), text("con detalle")},
               {text("2"), text("sin detalle")},
               {text(""), text("sin codigo")},
               {text("3"), text("solo detalle borrado")},
               {text("12"), text("codigo que empieza otro")},
               {text("4"), text("con detalle")}},
              {}, kHeaderTags);
    makeTable(
        "Emp001/MovPerD.dbf", kDetailFields,
        {{text("1"), text("1")}, {text("3"), text("3")}, {text("123"), text("7")}, {text("4"), text("")}},
        {2}, kDetailTags);

    // Header 1 has a live detail and stays. Header 2 has none and goes. Header 3's only detail is
    // deleted, so it goes too. Header 12 goes even though detail 123 begins with its code, so
    // codes must match whole. The blank-code header and header 4 stay, and rows already deleted
    // are packed away.
    BORRAPERIODICOSERROR(installation(), "Empresa");

    EXPECT_EQ(rows("Emp001/MovPerC.dbf", {"CODMOVPER", "DESCRIP"}),
              (Lines{" CODMOVPER=\"1\" DESCRIP=\"con detalle\"", " CODMOVPER=\"\" DESCRIP=\"sin codigo\"",
                     " CODMOVPER=\"4\" DESCRIP=\"con detalle\""}));
    expectTagsFresh("Emp001/MovPerC.dbf");
    expectOnlyEmpresaOpen();
}

TEST_F(CompanyTables, HeadersArePackedAlsoWhenTheDetailDoesNotOpen) {
    makeTable("Emp001/MovPerC.dbf", kHeaderFields, {{text("1"), text("borrada")}, {text("2"), text("viva")}},
              {1});

    // With no MovPerD to open, the step shows one message yet still packs the header table, so
    // deleted row 1 disappears.
    BORRAPERIODICOSERROR(installation(), "Empresa");

    EXPECT_EQ(rows("Emp001/MovPerC.dbf", {"CODMOVPER"}), (Lines{" CODMOVPER=\"2\""}));
    EXPECT_EQ(shown.size(), 1u);
    expectOnlyEmpresaOpen();
}

TEST_F(CompanyTables, DetailRowsWithEntryAndCodeTakeTheCodeAsEntry) {
    makeTable("Emp001/MovPerD.dbf", kDetailFields,
              {{text("A"), text("7")},
               {text("B"), text("")},
               {text(""), text("9")},
               {text("C"), text("5")},
               {text("D"), text("1")}},
              {4}, kDetailTags);

    // Rows A and D have both a code and an entry, so their ASIEN becomes the code. Row B, with a
    // blank entry, and the row with a blank code are left alone. Deleted row C keeps 5, since SET
    // DELETED on hides it from the step.
    ACTUALIZAPERIODICOS(installation(), "Empresa");

    EXPECT_EQ(
        rows("Emp001/MovPerD.dbf", {"CODMOVPER", "ASIEN"}),
        (Lines{" CODMOVPER=\"A\" ASIEN=\"A\"", " CODMOVPER=\"B\" ASIEN=\"\"", " CODMOVPER=\"\" ASIEN=\"9\"",
               "*CODMOVPER=\"C\" ASIEN=\"5\"", " CODMOVPER=\"D\" ASIEN=\"D\""}));
    // ASIEN is the key of order 3, so this checks that the tag was kept in step with the rewritten
    // entries.
    expectTagsFresh("Emp001/MovPerD.dbf");
    expectOnlyEmpresaOpen();
}

const kxtest::Fields kBabeltraFields = {
    {"COD_EX", 'C', 2, 0}, {"DESCRIP", 'C', 70, 0}, {"COD_INT", 'C', 2, 0}, {"OPBIEN", 'C', 1, 0}};

TEST_F(CompanyTables, OperationKeysAreAppendedWithoutLookingForThem) {
    makeTable("Emp001/Babeltra.dbf", kBabeltraFields,
              {{text("01"), text("Operacion habitual"), text("A"), text("1")}}, {}, {{"COD_EX", "COD_EX"}});

    MODBABELTRA(installation(), "Empresa");
    // Run twice, the step appends its three rows each time without looking for them first, so they
    // appear twice after the original row.
    MODBABELTRA(installation(), "Empresa");

    Lines added = {
        " COD_EX=\"54\" DESCRIP=\"Entregas intraco. ex tras import ex (importador identificado)\" "
        "COD_INT=\"M\" "
        "OPBIEN=\"\"",
        " COD_EX=\"55\" DESCRIP=\"Entregas intraco. ex tras import ex (repr fiscal)\" COD_INT=\"H\" "
        "OPBIEN=\"\"",
        " COD_EX=\"53\" DESCRIP=\"Deducibles agencias de viajes\" COD_INT=\" B\" OPBIEN=\"2\""};
    Lines expected = {" COD_EX=\"01\" DESCRIP=\"Operacion habitual\" COD_INT=\"A\" OPBIEN=\"1\""};
    expected.insert(expected.end(), added.begin(), added.end());
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(rows("Emp001/Babeltra.dbf", {"COD_EX", "DESCRIP", "COD_INT", "OPBIEN"}), expected);
    expectTagsFresh("Emp001/Babeltra.dbf");
    expectOnlyEmpresaOpen();
}

TEST_F(CompanyTables, DocumentsOfType47AreMarkedDeletedWithoutPack) {
    makeTable("emp/WDocum.dbf", {{"CTIPO", 'C', 4, 0}, {"DESCRIP", 'C', 20, 0}},
              {{text("47A"), text("")},
               {text("347"), text("")},
               {text("470"), text("")},
               {text("4 7"), text("")},
               {text("47"), text("")},
               {text("4"), text("")}},
              {}, {{"CTIPO", "CTIPO"}});

    // Every CTIPO that begins with "47" (47A, 470, 47) is marked deleted, while 347, "4 7" and "4"
    // stay live. No pack follows, so the deleted rows remain in the file with their flag.
    ACTPREINMPRESO347_R04();

    EXPECT_EQ(rows("emp/WDocum.dbf", {"CTIPO"}), (Lines{"*CTIPO=\"47A\"", " CTIPO=\"347\"", "*CTIPO=\"470\"",
                                                        " CTIPO=\"4 7\"", "*CTIPO=\"47\"", " CTIPO=\"4\""}));
    expectTagsFresh("emp/WDocum.dbf");
    expectOnlyEmpresaOpen();
}

TEST_F(CompanyTables, StepsAreCalledByNameWithTheDriversArguments) {
    // Registration makes the steps callable by name through the function registry, with the root
    // and the area alias as arguments.
    registerCompanySteps();
    makeTable("Emp001/MovPerD.dbf", kDetailFields, {{text("A"), text("7")}});

    rt::callFunction("ACTUALIZAPERIODICOS", {Value::string(installation()), Value::string("Empresa")});

    EXPECT_EQ(rows("Emp001/MovPerD.dbf", {"ASIEN"}), (Lines{" ASIEN=\"A\""}));
    // LPLANNIC is registered along with the steps and answers true for 5.
    EXPECT_TRUE(rt::callFunction("LPLANNIC", {Value::integer(5)}).asLogical());
}

}  // namespace
}  // namespace kx::app
