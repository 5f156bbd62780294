/*
 * Tests two journal steps on small company tables. ACTDIARIOR03 sets L340 and AUXILIAR of Diario
 * entries from the special accounts in TCta and the TIPOIVA of SubCta. ACTDIARIOR04 takes the
 * expense accounts named by live Venci rows off both cash flags and clears the METAL columns of
 * entries whose account ends with METCOBRO false. Rows shorter than their field list leave the
 * remaining fields blank. Each test checks rows as text, fresh tags and that only Empresa stays
 * open.
 */
#include "app/company_steps/journal.h"

#include "platform/db/engine.h"
#include "platform/rt/registry.h"
#include "tests/app/company_steps/company_steps_fixture.h"

namespace kx::app {
namespace {

using rt::Value;
using Lines = std::vector<std::string>;

Value day(int y, int m, int d) {
    return rt::callFunction("STOD", {Value::string(std::to_string(y * 10000 + m * 100 + d))});
}
using kxtest::text;
Value yes(bool value) {
    return Value::logical(value);
}

const kxtest::Fields kSubCtaFields = {
    {"COD", 'C', 12, 0}, {"TIPOIVA", 'C', 1, 0}, {"METCOBRO", 'L', 1, 0}, {"METCOBFRE", 'L', 1, 0}};
const kxtest::Tags kSubCtaTags = {{"COD", "COD"}};
const kxtest::Fields kDiarioFields = {
    {"FECHA", 'D', 8, 0},     {"SUBCTA", 'C', 12, 0},  {"TERIDNIF", 'N', 1, 0},  {"TERNIF", 'C', 15, 0},
    {"TIPOOPE", 'C', 1, 0},   {"L340", 'L', 1, 0},     {"AUXILIAR", 'C', 10, 0}, {"METAL", 'L', 1, 0},
    {"METALIMP", 'N', 16, 2}, {"CLIENTE", 'C', 12, 0}, {"METALEJE", 'N', 4, 0}};
const kxtest::Tags kDiarioTags = {
    {"FECHA", "FECHA"}, {"SUBCTA", "SUBCTA+DTOS(FECHA)"}, {"CLIENTE", "CLIENTE"}};

class Journal : public kxtest::CompanyStepsTest {
  protected:
    // Writes TCta with TIPO numbered 1, 2, ... in list order, so the first account given is
    // special account 1. rows.size() is read before the push, hence the + 1.
    void specialAccounts(std::vector<const char*> cuentas) {
        std::vector<kxtest::Row> rows;
        for (const char* cuenta : cuentas)
            rows.push_back({Value::integer(std::int64_t(rows.size() + 1)), text("especial"), text(cuenta)});
        makeTable("Emp001/TCta.dbf", {{"TIPO", 'N', 2, 0}, {"TITULO", 'C', 40, 0}, {"CUENTA", 'C', 12, 0}},
                  rows, {}, {{"TIPO", "STR(TIPO,2)"}});
    }
    // A 2011 entry of the 340 book with an auxiliary text, before the step.
    static kxtest::Row entry(Value fecha, const char* subcta, int teridnif, const char* ternif,
                             const char* tipoope) {
        return {fecha,     text(subcta), Value::integer(teridnif), text(ternif), text(tipoope),
                yes(true), text("x")};
    }
    Lines journal() { return rows("Emp001/Diario.dbf", {"SUBCTA", "L340", "AUXILIAR"}); }
};

class JournalR03 : public Journal {
  protected:
    void SetUp() override {
        makeTable("Emp001/SubCta.dbf", kSubCtaFields,
                  {{text("472000000001"), text("J")},
                   {text("472000000002"), text("P")},
                   {text("472000000005"), text("J")},
                   {text("477000000001"), text("V")},
                   {text("477000000002"), text("P")},
                   {text("430000000001"), text("P")}},
                  {}, kSubCtaTags);
        // Record 10 is deleted and must come through untouched.
        makeTable("Emp001/Diario.dbf", kDiarioFields,
                  {entry(day(2010, 12, 31), "472000000001", 2, "B12345678", "I"),
                   entry(day(2011, 1, 10), "472000000001", 2, "B12345678", " "),
                   entry(day(2011, 1, 10), "472000000001", 2, "", " "),
                   entry(day(2011, 1, 1), "472000000001", 1, "", "I"),
                   entry(day(2011, 3, 2), "472000000002", 0, "", " "),
                   entry(day(2011, 2, 1), "477000000001", 0, "", " "),
                   entry(day(2011, 2, 1), "477000000002", 0, "", " "),
                   entry(day(2011, 5, 1), "430000000001", 0, "", "I"),
                   entry(day(2011, 5, 1), "472000000003", 0, "", "I"),
                   entry(day(2011, 5, 1), "472000000001", 0, "", "I")},
                  {10}, kDiarioTags);
    }
};

TEST_F(JournalR03, EntriesFrom2011OfTheFirstTwoSpecialAccountsFollowTheirVatKind) {
    specialAccounts({"472", "477"});

    // specialAccounts gives 472 TIPO 1 and 477 TIPO 2. These short codes select entries whose
    // SUBCTA begins with them.
    ACTDIARIOR03("Empresa");

    EXPECT_EQ(journal(),
              (Lines{
                  " SUBCTA=\"472000000001\" L340=T AUXILIAR=\"x\"",  // before 2011
                  " SUBCTA=\"472000000001\" L340=F AUXILIAR=\"x\"",  // J, third party with NIF
                  " SUBCTA=\"472000000001\" L340=T AUXILIAR=\"x\"",  // J, third party without NIF
                  " SUBCTA=\"472000000001\" L340=F AUXILIAR=\"*\"",  // J, operation I, on 01-01-2011
                  " SUBCTA=\"472000000002\" L340=T AUXILIAR=\"\"",   // P under the first account
                  " SUBCTA=\"477000000001\" L340=F AUXILIAR=\"x\"",  // V under the second
                  " SUBCTA=\"477000000002\" L340=F AUXILIAR=\"x\"",  // P under the second
                  " SUBCTA=\"430000000001\" L340=T AUXILIAR=\"x\"",  // neither account
                  " SUBCTA=\"472000000003\" L340=F AUXILIAR=\"*\"",  // soft seek finds ...005, J
                  "*SUBCTA=\"472000000001\" L340=T AUXILIAR=\"x\"",  // deleted
              }));
    expectTagsFresh("Emp001/Diario.dbf");
    EXPECT_EQ(db::workspace().usedNumbers(), std::vector<int>{db::workspace().numberOf("Empresa")});
}

TEST_F(JournalR03, FewerThanTwoNonBlankSpecialAccountsChangeNothing) {
    // Each list has at most one non-blank account: a single one, one followed by a blank, and one
    // between blanks. Blank entries therefore do not count toward the two.
    for (std::vector<const char*> cuentas : {std::vector<const char*>{"472"}, {"472", ""}, {"", "472", ""}}) {
        // The previous iteration's TCta and its index are removed first, so each list is written
        // into a new table.
        std::filesystem::remove(root / "Emp001/TCta.dbf");
        std::filesystem::remove(root / "Emp001/TCta.cdx");
        specialAccounts(cuentas);
        Lines before = journal();

        ACTDIARIOR03("Empresa");

        EXPECT_EQ(journal(), before) << cuentas.size() << " accounts";
    }
}

TEST_F(Journal, R04ExpenseAccountsLeaveTheCashMethodAndTheirEntriesLoseItsData) {
    makeTable("Emp001/SubCta.dbf", kSubCtaFields,
              {{text("626000000001"), text(""), yes(true), yes(true)},
               {text("430000000001"), text(""), yes(true), yes(true)},
               {text("430000000002"), text(""), yes(false), yes(true)},
               {text("572000000001"), text(""), yes(true), yes(true)}},
              {}, kSubCtaTags);
    // V2 has no CODGASTO, and V3 names an account that SubCta lacks. V4 names 572000000001 but is
    // record 4 and deleted, so 572000000001 keeps both flags. Only V1's 626000000001 is taken off
    // the cash method.
    makeTable("Emp001/Venci.dbf", {{"COD", 'C', 12, 0}, {"CODGASTO", 'C', 12, 0}},
              {{text("V1"), text("626000000001")},
               {text("V2"), text("")},
               {text("V3"), text("999")},
               {text("V4"), text("572000000001")}},
              {4}, {{"COD", "COD"}});
    // Every entry carries the same METAL data, with the five middle fields empty, so only the
    // account decides whether the data is cleared.
    auto cashEntry = [](Value fecha, const char* subcta) {
        return kxtest::Row{fecha,
                           text(subcta),
                           Value(),
                           Value(),
                           Value(),
                           Value(),
                           Value(),
                           yes(true),
                           Value::decimal(12.5, 2),
                           text("430000000009"),
                           Value::integer(2011)};
    };
    makeTable("Emp001/Diario.dbf", kDiarioFields,
              {cashEntry(day(2009, 6, 1), "626000000001"), cashEntry(day(2011, 2, 1), "430000000001"),
               cashEntry(day(2011, 2, 1), "430000000002"), cashEntry(day(2011, 2, 1), "999"),
               cashEntry(day(2011, 2, 1), "4300")},
              {}, kDiarioTags);

    ACTDIARIOR04("Empresa");

    // METCOBFRE of 430000000002 stays true; only the expense account has both flags set false.
    EXPECT_EQ(
        rows("Emp001/SubCta.dbf", {"COD", "METCOBRO", "METCOBFRE"}),
        (Lines{" COD=\"626000000001\" METCOBRO=F METCOBFRE=F", " COD=\"430000000001\" METCOBRO=T METCOBFRE=T",
               " COD=\"430000000002\" METCOBRO=F METCOBFRE=T",
               " COD=\"572000000001\" METCOBRO=T METCOBFRE=T"}));
    Lines cleared = {"METAL=F METALIMP=0.00 CLIENTE=\"\" METALEJE=0"};
    Lines kept = {"METAL=T METALIMP=12.50 CLIENTE=\"430000000009\" METALEJE=2011"};
    // Entries are cleared when their account, found by exact seek, has METCOBRO false after the
    // step: 626000000001 and 430000000002. 999 and 4300 find no account and keep their data.
    EXPECT_EQ(rows("Emp001/Diario.dbf", {"SUBCTA", "METAL", "METALIMP", "CLIENTE", "METALEJE"}),
              (Lines{" SUBCTA=\"626000000001\" " + cleared[0],  // every entry, 2009 too
                     " SUBCTA=\"430000000001\" " + kept[0], " SUBCTA=\"430000000002\" " + cleared[0],
                     " SUBCTA=\"999\" " + kept[0],      // no such account
                     " SUBCTA=\"4300\" " + kept[0]}));  // the seek is exact
    expectTagsFresh("Emp001/Diario.dbf");
    expectTagsFresh("Emp001/SubCta.dbf");
    EXPECT_EQ(db::workspace().usedNumbers(), std::vector<int>{db::workspace().numberOf("Empresa")});
}

}  // namespace
}  // namespace kx::app
