/*
 * Tests TC_INF on the report tables the fixture writes. In inf/Informes.dbf the issued-invoices
 * listing gets its new description and title. In inf/Inicial.dbf matching rows get a new
 * description or the accounts entry point, and the description tag stays in step with the changed
 * keys. writeInformes writes the Informes rows each test starts from, informes() reads back their
 * DESCRIPC and TITULO, and shown holds the messages the fixture captured. A row locked elsewhere
 * is skipped after one message, while a missing or exclusively held table is passed over silently.
 */
#include <gtest/gtest.h>

#include "app/report_steps/report_steps.h"
#include "app/update_state.h"
#include "tests/app/report_steps/report_steps_fixture.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/os/lock_holder.h"
#include "tools/mkinstall/structures.h"

namespace {

namespace fs = std::filesystem;
namespace structures = kx::mkinstall::structures;
using kxtest::TestRow;
using Strings = std::vector<std::string>;

constexpr const char* kEmitidas = "Listado de Facturas Emitidas";

// Every row names LSTFACEMI and starts with TITULO "Viejo", so a changed title shows the step
// wrote it; deleted marks the row deleted.
TestRow report(std::string descripc, bool deleted = false) {
    return {{{"INFORME", std::string("LSTFACEMI")}, {"DESCRIPC", descripc}, {"TITULO", std::string("Viejo")}},
            deleted};
}

TestRow start(std::string informe, std::string descripc, std::string funcion) {
    return {{{"INFORME", informe}, {"DESCRIPC", descripc}, {"FUNCION", funcion}}};
}

class ReportTitles : public kxtest::ReportStepsTest {
  protected:
    void writeInformes() {
        // Four rows: the exact text, the same text in lower case, a deleted copy, and a copy with
        // trailing blanks that is rewritten just like the first.
        writeTable("inf/Informes.dbf", structures::kInformes,
                   {report(kEmitidas), report("listado de facturas emitidas"), report(kEmitidas, true),
                    report(std::string(kEmitidas) + "   ")});
    }
    // Four rows come back as three strings, so only live rows are listed here; the deleted row is
    // checked through rows() instead.
    Strings informes() { return fields("inf/Informes.dbf", {"DESCRIPC", "TITULO"}); }
};

TEST_F(ReportTitles, TheIssuedInvoicesListingAndTheAccountListingGetTheirNewTexts) {
    writeInformes();
    writeTable("inf/Inicial.dbf", structures::kInicial,
               {start("LSTFACEMI", kEmitidas, "Facturas()"), start("LSTSUBCTA1", "Subcuentas", "GSubCta1(1)"),
                start("LSTSUBCTA1", kEmitidas, "LSubCta()"), start("LSTSUBCTA1", "Subcuentas", "gsubcta1()"),
                start("LSTSUBCTA2", "Subcuentas", "Otra()")});
    // The nValTotal check at the end shows the step leaves the total meter's value at this total.
    kx::app::updateState().nTotal = 3;

    EXPECT_TRUE(kx::app::TC_INF());

    // The description tag's keys changed under the walk: each row was visited once and its key kept right.
    expectTagsFresh("inf/Informes.dbf");
    expectTagsFresh("inf/Inicial.dbf");

    // Matching is case-sensitive: the lower-case row keeps both its text and its old title.
    EXPECT_EQ(informes(), (Strings{"\"Listado de Facturas Expedidas\"|\"Listado de Facturas Expedidas\"",
                                   "\"listado de facturas emitidas\"|\"Viejo\"",
                                   "\"Listado de Facturas Expedidas\"|\"Listado de Facturas Expedidas\""}));
    // The raw third row still starts with "3*", so the deleted row stays in place and is neither
    // rewritten nor removed.
    EXPECT_EQ(rows("inf/Informes.dbf")[2].substr(0, 2), "3*");
    // A listing that is both the invoices' and the accounts' ends with the accounts' entry point and no
    // title.
    EXPECT_EQ(fields("inf/Inicial.dbf", {"INFORME", "DESCRIPC", "FUNCION"}),
              (Strings{"\"LSTFACEMI\"|\"Listado de Facturas Expedidas\"|\"Facturas()\"",
                       "\"LSTSUBCTA1\"|\"Subcuentas\"|\"GSubCta1(1)\"", "\"LSTSUBCTA1\"|\"\"|\"GSubCta1\"",
                       "\"LSTSUBCTA1\"|\"\"|\"GSubCta1\"", "\"LSTSUBCTA2\"|\"Subcuentas\"|\"Otra()\""}));
    EXPECT_EQ(kx::app::updateState().nValTotal, 3);
    EXPECT_TRUE(shown.empty());
}

TEST_F(ReportTitles, ARowLockedElsewhereKeepsItsTextAfterTheMessage) {
    writeInformes();
    const std::vector<std::uint8_t> bytes = kxtest::readBytes(file("inf/Informes.dbf"));
    // The first row's lock byte, which depends on the production-index mark.
    const unsigned firstRowLock =
        (bytes[28] & 1) ? 0x7FFFFFFEu - 1 : 0x40000000u + (bytes[8] | bytes[9] << 8);
    // The holder keeps its own open and lock on the table through text commands; each "ok" reply
    // confirms the open or the one-byte exclusive lock took effect.
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open shared write " + file("inf/Informes.dbf").string()), "ok");
    ASSERT_EQ(holder.send("lock exclusive " + std::to_string(firstRowLock) + " 1"), "ok");

    EXPECT_TRUE(kx::app::TC_INF());

    // Only the locked first row keeps its text; the walk goes on and still rewrites the fourth
    // row.
    EXPECT_EQ(informes(), (Strings{"\"Listado de Facturas Emitidas\"|\"Viejo\"",
                                   "\"listado de facturas emitidas\"|\"Viejo\"",
                                   "\"Listado de Facturas Expedidas\"|\"Listado de Facturas Expedidas\""}));
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ReportTitles, MissingOrHeldTablesAreSkippedWithoutAMessage) {
    // With no Informes.dbf at all, the step still returns true and does not create the table.
    EXPECT_TRUE(kx::app::TC_INF());
    EXPECT_FALSE(fs::exists(file("inf/Informes.dbf")));

    writeInformes();
    const Strings before = rows("inf/Informes.dbf");
    {
        kxtest::LockHolder holder;
        ASSERT_EQ(holder.send("open exclusive write " + file("inf/Informes.dbf").string()), "ok");
        EXPECT_TRUE(kx::app::TC_INF());
    }
    // No row changed and no message was shown, so a held table is skipped silently.
    EXPECT_EQ(rows("inf/Informes.dbf"), before);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
