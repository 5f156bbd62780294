// The steps of each edition and release, in the driver's order, on sample installations: every table they
// touch opens, keeps its live rows, takes its new structure, and keeps every tag equal to a fresh rebuild;
// the due items equal, row by row, what the steps make of the old rows.

#include "tools/mkinstall/installation.h"
#include "app/company_steps/babel_history.h"
#include "app/company_steps/due_items.h"
#include "app/company_steps/global_tables.h"
#include "app/company_steps/journal.h"
#include "app/company_steps/operation_keys.h"
#include "app/company_steps/periodic_entries.h"
#include "app/company_steps/smallest_edition.h"
#include "app/company_steps/tax_forms.h"
#include "app/update_state.h"
#include "platform/db/canonical_text.h"
#include "platform/db/engine.h"
#include "platform/db/table.h"
#include "tests/app/company_steps/company_steps_fixture.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace kx::app {
namespace {

using Lines = std::vector<std::string>;
// A table's live rows as field name -> canonical value.
using Records = std::vector<std::map<std::string, std::string>>;

// Reads the table on disk record by record, skips any record whose first byte is the deleted flag,
// and keys each field by name to its canonical text. Comparing two Records therefore covers every
// field and the record order.
Records liveRecords(const std::string& windowsPath) {
    Records records;
    auto table = db::Table::open(windowsPath, {.readOnly = true});
    db::TableFile& file = table->file();
    db::Record image;
    for (std::uint32_t recno = 1; recno <= file.recordCount(); ++recno) {
        file.readRecord(recno, image);
        if (image[0] == db::kDeletedFlag) continue;
        auto& record = records.emplace_back();
        for (std::size_t i = 0; i < file.fieldCount(); ++i)
            record[file.field(i).name] = db::canonicalValue(file.field(i), file.value(image, i));
    }
    return records;
}

// Formats with two decimals, so 102.5 gives "102.50", the text the comparison expects for the
// amount with expense.
std::string money(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Strips the first and last characters, the quotes around canonical character text. Anything
// shorter than two characters comes back as it is.
std::string unquoted(const std::string& canonical) {
    return canonical.size() >= 2 ? canonical.substr(1, canonical.size() - 2) : canonical;
}

// The due items as the migration makes them from the old rows: at releases 01-02 the amount with expense
// is the expense plus the amount and nobody bears it; at release 03 the rows come in the order of the first
// tag (date, then code), the bearer coded in one letter, and without an expense neither account nor bearer.
Records expectedDueItems(Records old, int release) {
    // Only release 03 reorders. stable_sort keeps rows with equal FECHA and COD text in their old
    // record order.
    if (release == 3) {
        std::stable_sort(old.begin(), old.end(), [](const auto& a, const auto& b) {
            return a.at("FECHA") + a.at("COD") < b.at("FECHA") + b.at("COD");
        });
    }
    for (auto& row : old) {
        // Old tables without IMPGASTO count as a zero expense, and their expense columns are
        // filled blank, as the new structure adds them.
        double impgasto = row.contains("IMPGASTO") ? std::stod(row["IMPGASTO"]) : 0;
        if (!row.contains("IMPGASTO")) {
            row["IMPGASTO"] = "0.00";
            row["CODGASTO"] = "\"\"";
        }
        // Releases 01 and 02: EURO 100.00 and IMPGASTO 2.50 give IMPGASTVEN "102.50". The continue
        // skips the bearer mapping.
        if (release <= 2) {
            row["IMPGASTVEN"] = money(impgasto + std::stod(row.at("EURO")));
            row["CCARGO"] = "\"\"";
            continue;
        }
        // At release 03 the old rows must have CCARGO, or at() throws. IMPGASTVEN is left as the
        // old row had it.
        std::string word = unquoted(row.at("CCARGO"));
        row["CCARGO"] = word == "EMPRESA"     ? "\"E\""
                        : word == "CLIENTE"   ? "\"C\""
                        : word == "PROVEEDOR" ? "\"P\""
                                              : "\"\"";
        // A zero expense wipes the letter just chosen as well as the account.
        if (impgasto == 0) {
            row["CODGASTO"] = "\"\"";
            row["CCARGO"] = "\"\"";
        }
    }
    return old;
}

struct Case {
    Edition edition;
    const char* release;
};

class Installation : public kxtest::CompanyStepsTest, public ::testing::WithParamInterface<Case> {
  protected:
    // Builds a fresh installation under inst for the case's edition and release, then sets the
    // update state the steps read. nReleaseDatos comes from the stamp's structure release, not
    // from the case string, so release() reports that value. std::get throws if stampOf does not
    // yield a DataStamp.
    void SetUp() override {
        db::workspace().closeAll();
        mkinstall::Options options;
        options.edition = GetParam().edition;
        options.stamp = std::get<mkinstall::DataStamp>(mkinstall::stampOf(GetParam().release));
        options.companies = 2;
        options.rows = 60;
        options.root = root / "inst";
        mkinstall::makeInstallation(options);
        UpdateState& state = updateState();
        state.cPathRaiz = at("inst");
        state.lEdZenda = options.edition == Edition::Zenda;
        state.lEdLumina = options.edition == Edition::Lumina;
        state.nReleaseDatos = options.stamp.structureRelease;
        // The steps expect Empresa to be open and on its first record; runSteps reads PLAN from
        // it.
        ASSERT_TRUE(db::useArea(true, at("inst\\emp\\Empresa.dbf"), "Empresa", false, false));
        db::workspace().currentArea()->goTop();
    }

    int release() const { return updateState().nReleaseDatos; }
    bool smallest() const { return updateState().lEdLumina; }
    std::string company(const std::string& table) const { return "inst\\Emp001\\" + table; }
    // rows() starts each live row with a blank and each deleted row with '*', so counting leading
    // blanks counts the live rows.
    std::size_t liveRows(const std::string& relative) {
        std::size_t live = 0;
        for (const std::string& row : rows(relative, {}))
            live += row[0] == ' ';
        return live;
    }

    // The company steps of the first company and the global steps, under the driver's conditions.
    void runSteps() {
        const std::string cRoot = updateState().cPathRaiz;
        const std::string cFolder = at("inst\\Emp001\\");
        db::WorkArea& empresa = *db::workspace().area("Empresa");
        // PLAN is evaluated in the Empresa area and converted to an int for the Lumina special
        // accounts step.
        int nPlan = int(db::evaluateInArea(rt::Value::string("Empresa"), [] {
                            return db::fieldGet(db::fieldPos("PLAN"));
                        }).asInteger());
        int r = release();
        // An example of the conditions below: Z02 runs the release 02 due items step and the R03
        // journal step but not R04. Z05 runs R04, the history and periodic steps and MODDATAEMP,
        // but no due item step.
        if (smallest() && r <= 3) {
            LUMINA_INTEGRACION_TASA_CONVER_A_CERO("Empresa");
            // Rewinds Empresa so the special accounts step starts from its first record, wherever
            // the previous step left it.
            empresa.goTop();
            LUMINA_INTEGRACION_CTAS_ESPECIALES(cRoot, cFolder, nPlan);
            LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO(cRoot, cFolder);
            LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO(cRoot, cFolder);
        }
        if (updateState().lEdZenda && r == 1) ACTM303_M390(cRoot, "Empresa");
        if (!smallest()) {
            if (r <= 2) {
                ACTVENCIMIENTOSR02("Empresa");
                ACTDIARIOR03("Empresa");
            }
            if (r >= 3 && r <= 5) ACTDIARIOR04("Empresa");
            if (r == 3) ACTVENCIMIENTOS("Empresa");
            if (r <= 5) {
                ACTHISTORICOBABEL(cRoot, "Empresa");
                BORRAPERIODICOSERROR(cRoot, "Empresa");
                ACTUALIZAPERIODICOS(cRoot, "Empresa");
            }
        }
        MODBABELTRA(cRoot, "Empresa");
        if (r <= 3) ACTPREINMPRESO347_R04();
        if (r <= 5) MODDATAEMP();
    }
};

TEST_P(Installation, EveryTouchedTableKeepsItsRowsAndFreshTags) {
    // Lumina installations are not checked for due items, so nothing is read for them.
    Records dueItems = smallest() ? Records{} : liveRecords(at(company("venci.dbf")));
    std::size_t companyData = liveRows("inst\\emp\\datempre.dbf");

    runSteps();

    // Every message shown fails the case.
    for (const kxtest::ShownBox& box : shown)
        ADD_FAILURE() << "message shown: " << box.cText;
    EXPECT_EQ(db::workspace().usedNumbers(), std::vector<int>{db::workspace().numberOf("Empresa")});
    if (!smallest()) {
        EXPECT_EQ(structure(company("venci.dbf")), structure("inst\\tmp\\venci.dbf"));
        if (release() <= 3) {
            // Up to release 03, the migrated rows must equal what expectedDueItems derives from
            // the old ones. Later releases must leave them untouched.
            EXPECT_EQ(liveRecords(at(company("venci.dbf"))), expectedDueItems(dueItems, release()));
        } else {
            EXPECT_EQ(liveRecords(at(company("venci.dbf"))), dueItems);
        }
    }
    EXPECT_EQ(structure("inst\\emp\\datempre.dbf"), structure("inst\\tmp\\datempre.dbf"));
    EXPECT_EQ(liveRows("inst\\emp\\datempre.dbf"), companyData);
    // These six company tables are checked in every case, Lumina included. venci and the history
    // tables are checked only where the non-Lumina steps ran.
    for (const char* table :
         {"Diario.dbf", "SubCta.dbf", "TCta.dbf", "babeltra.dbf", "MovPerC.dbf", "MovPerD.dbf"})
        expectTagsFresh(company(table));
    if (!smallest()) {
        for (const char* table : {"venci.dbf", "HBABELC.DBF", "HBABELD.DBF"})
            expectTagsFresh(company(table));
    }
    expectTagsFresh("inst\\emp\\WDocum.dbf");
    expectTagsFresh("inst\\emp\\datempre.dbf");
}

// Names each instance by edition letter and release, so Mirtal 03 gives "M03". Any edition other
// than Zenda or Lumina is named M.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const char* edition = info.param.edition == Edition::Zenda    ? "Z"
                          : info.param.edition == Edition::Lumina ? "L"
                                                                  : "M";
    return std::string(edition) + info.param.release;
}

// Zenda 01, 02 and 05, Mirtal 03, and Lumina 02 and 03.
INSTANTIATE_TEST_SUITE_P(EditionsAndReleases, Installation,
                         ::testing::Values(Case{Edition::Zenda, "01"}, Case{Edition::Zenda, "02"},
                                           Case{Edition::Mirtal, "03"}, Case{Edition::Zenda, "05"},
                                           Case{Edition::Lumina, "02"}, Case{Edition::Lumina, "03"}),
                         caseName);

}  // namespace
}  // namespace kx::app
