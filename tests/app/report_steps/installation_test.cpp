// The report steps on whole installations made by mkinstall, run as the driver runs them: by name, in the
// plan's order, under the plan's conditions.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/release.h"
#include "app/update_plan.h"
#include "app/update_state.h"
#include "platform/db/table.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tests/app/report_steps/report_steps_fixture.h"
#include "tests/platform/db/db_test_support.h"
#include "tools/mkinstall/installation.h"
#include "tools/mkinstall/options.h"

namespace {

namespace fs = std::filesystem;
using kx::app::Edition;
using kxtest::cp;
using Strings = std::vector<std::string>;

// install must run before runReportSteps, because the plan is computed from the update state that
// install sets.
class ReportStepsOnInstallation : public kxtest::ReportStepsTest {
  protected:
    // Builds the installation in the test's root (after the fixture's own folders are gone) and sets the
    // update state as the main procedure does from the version table.
    void install(Edition edition, const std::string& release) {
        for (const char* folder : {"emp", "tmp", "inf"})
            fs::remove_all(root / folder);
        kx::mkinstall::Options options;
        options.edition = edition;
        // std::get throws if stampOf returns anything other than a data stamp. A release text it
        // cannot read therefore ends the test with an exception.
        options.stamp = std::get<kx::mkinstall::DataStamp>(kx::mkinstall::stampOf(release));
        options.companies = 1;
        options.rows = 20;
        options.previous = true;
        options.root = root.path();
        kx::mkinstall::makeInstallation(options);

        kx::app::UpdateState& state = kx::app::updateState();
        // At most one of the two flags is set; Mirtal sets neither.
        state.lEdZenda = edition == Edition::Zenda;
        state.lEdLumina = edition == Edition::Lumina;
        // The data release comes from the stamp's version and date. Together with the edition
        // flags, it decides which steps the plan keeps: at release 09 on Mirtal, none run.
        state.nReleaseDatos = kx::app::releaseOfData(options.stamp.version, options.stamp.fecha);
        // Each edition keeps its version table under its own name, and Lumina is the case left
        // over.
        const char* version = edition == Edition::Zenda    ? "emp/VersionZ.dbf"
                              : edition == Edition::Mirtal ? "emp/VersionM.dbf"
                                                           : "emp/VersionL.dbf";
        auto table = kx::db::Table::open(file(version).string(), {.readOnly = true});
        const auto cpathact = table->file().fieldIndex("CPATHACT").value();
        kx::db::Record record;
        // The previous path is derived from record 1's CPATHACT value.
        table->file().readRecord(1, record);
        state.cPathAnterior =
            kx::app::pathAnteriorOf(std::get<std::string>(table->file().value(record, cpathact)));
    }

    // The steps after the companies that this library registered, by name with the driver's arguments.
    Strings runReportSteps() {
        Strings ran;
        // The plan is computed from the state that install left.
        const kx::app::UpdatePlan plan = kx::app::planUpdate(kx::app::updateState(), false);
        for (kx::app::Step step : plan.afterCompanies) {
            const std::string name(kx::app::stepName(step));
            // Steps without a registered function are skipped. The returned names are therefore
            // only the steps the fixture registered, in the plan's order.
            if (!kx::rt::findFunction(name)) continue;
            std::vector<kx::rt::Value> args;
            // Every argument a report step asks for is expected to be the root. The value passed
            // is the update state's root, as a string.
            for (kx::app::Arg arg : kx::app::stepArguments(step)) {
                EXPECT_EQ(arg, kx::app::Arg::cRoot) << name;
                args.push_back(kx::rt::Value::string(kx::app::updateState().cPathRaiz));
            }
            kx::rt::callFunction(name, args);
            ran.push_back(name);
        }
        return ran;
    }

    // Every table of a folder as canonical rows, by file name.
    std::map<std::string, Strings> folder(const std::string& name) {
        std::map<std::string, Strings> tables;
        for (const auto& entry : fs::directory_iterator(root / name)) {
            const std::string file = entry.path().filename().string();
            // Upper-casing the extension accepts .dbf and .DBF alike.
            if (kx::rt::upper(entry.path().extension().string()) == ".DBF")
                tables[file] = rows(name + "/" + file);
        }
        return tables;
    }

    // Keeps, in their original order, the lines that begin with any of the prefixes. For example,
    // the prefix "LSIVAREP"|11| keeps just that dictionary row. An empty prefix list keeps
    // nothing.
    static Strings only(const Strings& lines, const std::vector<std::string>& prefixes) {
        Strings kept;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept), [&](const std::string& line) {
            return std::any_of(prefixes.begin(), prefixes.end(),
                               [&](const std::string& prefix) { return line.starts_with(prefix); });
        });
        return kept;
    }
};

TEST_F(ReportStepsOnInstallation, LargestEditionAtRelease01GetsEveryReportChange) {
    install(Edition::Zenda, "01");

    // All ten report steps run, in the plan's order, and none of them shows a message.
    EXPECT_EQ(runReportSteps(),
              (Strings{"ACTINFORMESMASTER", "ACTINFORMESR02", "BORRARCONFIGURACION", "MODINFORMES",
                       "MODINFORMESAMOR1", "MODINFORMESAMOR2", "MODINFORMESAMOR3", "LISTMODELO349R04",
                       "LISTEMPRESASR04", "MODLSIVAREP"}));
    EXPECT_TRUE(shown.empty());

    // The report folder's columns equal the template's: the previous definitions came, the listing was
    // retitled.
    Strings informes;
    // There are twenty report rows. Rows 2 and 3 hold listing titles, and in every row the
    // description equals the title.
    for (int n = 1; n <= 20; ++n) {
        const std::string text = n == 2   ? "Listado de Facturas Expedidas"
                                 : n == 3 ? "listado de facturas emitidas"
                                          : "Informe anterior " + std::to_string(n);
        informes.push_back("\"" + text + "\"|\"" + text + "\"");
    }
    EXPECT_EQ(fields("inf/Informes.dbf", {"DESCRIPC", "TITULO"}), informes);
    EXPECT_EQ(fields("inf/Inicial.dbf", {"INFORME", "DESCRIPC", "FUNCION"}),
              (Strings{"\"LSTSUBCTA1\"|\"\"|\"GSubCta1\"",
                       "\"LSTFACEMI\"|\"Listado de Facturas Expedidas\"|\"GInforme()\"",
                       "\"INF003\"|\"Inicial anterior 3\"|\"GInforme()\"",
                       "\"INF004\"|\"Inicial anterior 4\"|\"GInforme()\"",
                       "\"INF005\"|\"Inicial anterior 5\"|\"GInforme()\""}));
    EXPECT_EQ(fields("inf/Cabeh.dbf", {"COD", "DESCRIP"}),
              (Strings{"\"CAB01\"|\"Cabecera 1\"", "\"CAB02\"|\"Cabecera anterior 2\"",
                       "\"CAB03\"|\"Cabecera anterior 3\"", "\"CAB04\"|\"Cabecera anterior 4\"",
                       "\"CAB05\"|\"Cabecera anterior 5\""}));
    // rows() counts deleted records while fields() skips them. Equal counts therefore mean that no
    // record was left deleted.
    EXPECT_EQ(rows("inf/Cabeh.dbf").size(), 5u);
    // The current header keeps its own lines as they were; the carried ones get the new footer.
    Strings lines = {"\"CAB01\"|1|\"Linea 1\"", "\"CAB01\"|2|\"TABRIX. GRUPO KX\"",
                     "\"CAB01\"|3|\"Linea 3\""};
    const char* footers[] = {"Orvan KX Tabrix", "Pie propio", "Orvan KX Tabrix", "TABRIX. GRUPO KX"};
    for (int header = 2; header <= 5; ++header) {
        const std::string cod = "\"CAB0" + std::to_string(header) + "\"|";
        lines.insert(lines.end(), {cod + "1|\"Linea anterior 1\"", cod + "2|\"" + footers[header - 2] + "\"",
                                   cod + "3|\"Linea anterior 3\""});
    }
    EXPECT_EQ(fields("inf/Cabed.dbf", {"COD", "LINEA", "TEXTO"}), lines);
    // There are five headers of three lines each, with no deleted record among them.
    EXPECT_EQ(rows("inf/Cabed.dbf").size(), 15u);

    // The carried columns, then the accumulated-amortisation column of each report retitled; dInfo3 is not
    // carried and has its own column in the third report.
    const int changedColumnas[] = {7, 14, 4, 7, 16, 7, 8, 6};
    const int changedDInfo3[] = {7, 14, 9, 7, 16, 7, 8, 6};
    // Untouched columns read "Columna anterior N" in columnas but "Columna N" in dInfo3, which is
    // why the mark is needed.
    for (const auto& [table, changed, mark] : {std::tuple{"inf/columnas.dbf", changedColumnas, "anterior "},
                                               std::tuple{"inf/dInfo3.dbf", changedDInfo3, ""}}) {
        Strings expected;
        for (int report = 1; report <= 8; ++report) {
            for (int column = 1; column <= 16; ++column) {
                const std::string prefix =
                    "\"AMOINVENT" + std::to_string(report) + "\"|" + std::to_string(column) + "|";
                // Eight reports of 16 columns give 128 expected lines. For example, report 3
                // column 4 is the retitled one in columnas, while column 4 of report 3 in dInfo3
                // keeps its own text.
                expected.push_back(column == changed[report - 1]
                                       ? prefix +
                                             "\"Imp. Amort. Ac.\"|\"Importe amortizado acumulado\"|\"Importe "
                                             "amortizado acumulado\""
                                       : prefix + "\"Columna " + mark + std::to_string(column) +
                                             "\"|\"Datos " + mark + std::to_string(column) + "\"|\"Columna " +
                                             mark + std::to_string(column) + "\"");
            }
        }
        EXPECT_EQ(fields(table, {"INFORME", "IDCOL", "TITULO", "DATOS", "DESCRIPC"}), expected) << table;
    }

    const Strings dictionary =
        fields("inf/campos.dbf", {"TABLA", "ORDEN", "CAMPO", "TIPO", "LONGITUD", "DECIMAL", "DESCRIPC",
                                  "MASCARA", "ANCHOMAX", "VALORES", "DIVISA"});
    // The due items of release 01 have 22 fields or more: their rows 20 and 21 stay as they are and row 22
    // takes the charge's size anyway. The account listing has 20 fields and the model 349 listing 18.
    std::vector<std::string> keys;
    // Each key is a table and an order, matched as a prefix of the joined line. The trailing "|"
    // keeps a key such as order 2 from matching order 20.
    for (const char* key :
         {"\"VENCI\"|20|", "\"VENCI\"|21|", "\"VENCI\"|22|", "\"LSVENCIM\"|21|", "\"LSVENCIM\"|22|",
          "\"LSVENCIM\"|23|", "\"LSDOC347\"|15|", "\"LSIVAREP\"|11|", "\"AMOHIS\"|4|"})
        keys.push_back(key);
    for (int orden = 19; orden <= 23; ++orden)
        keys.push_back("\"LSDOC349\"|" + std::to_string(orden) + "|");
    const std::string expense = "|\"N\"|16|2|\"Importe gasto\"|\"cPictConstante()\"|16|F|\"\"";
    const std::string expenseDue =
        "|\"N\"|16|2|\"Importe de vencimiento con gasto\"|\"cPictConstante()\"|16|F|\"\"";
    // Lines come in the dictionary's record order, not in key order. VENCI 20 to 22 keep their
    // carried names, so no expense or charge field lands in VENCI. The row at 22 still gets size 1
    // and VALORES true.
    EXPECT_EQ(
        only(dictionary, keys),
        (Strings{
            "\"VENCI\"|20|\"NUMRECFAC\"|\"C\"|15|0|\"Campo NUMRECFAC\"|\"\"|15|F|\"\"",
            "\"VENCI\"|21|\"METALIMP\"|\"N\"|16|2|\"Campo METALIMP\"|\"\"|16|F|\"\"",
            "\"VENCI\"|22|\"METALEJE\"|\"N\"|1|0|\"Campo METALEJE\"|\"\"|1|T|\"\"",
            "\"AMOHIS\"|4|\"IMPORTE\"|\"N\"|16|2|\"Imp. Amort. Ac. ejercicio\"|\"\"|16|F|\"\"",
            "\"LSDOC347\"|15|\"CAMPO15\"|\"C\"|4|0|\"Ejercicio\"|\"\"|4|F|\"\"",
            "\"LSIVAREP\"|11|\"CAMPO11\"|\"C\"|2|0|\"Campo CAMPO11\"|\"\"|2|F|\"\"",
            "\"LSVENCIM\"|21|\"IMPGASTO\"" + expense,
            "\"LSVENCIM\"|22|\"IMPGASTVEN\"" + expenseDue,
            "\"LSVENCIM\"|23|\"CCARGO\"|\"C\"|9|0|\"Cargo\"|\"\"|9|F|\"\"",
            cp("\"LSDOC349\"|19|\"R_CEJERC\"|\"C\"|4|0|\"Ejercicio de rectificación\"|\"\"|4|F|\"\""),
            cp("\"LSDOC349\"|20|\"R_CPERIODO\"|\"C\"|2|0|\"Periodo de rectificación\"|\"\"|2|F|\"\""),
            "\"LSDOC349\"|21|\"R_BIMPREC\"|\"N\"|16|2|\"BI Rectificada\"|\"cPictMoneda()\"|16|F|\"P\"",
            "\"LSDOC349\"|22|\"R_BIMPDEC\"|\"N\"|16|2|\"BI Declarada ant.\"|\"cPictMoneda()\"|16|F|\"P\"",
            cp("\"LSDOC349\"|23|\"CCODPAIS\"|\"C\"|2|0|\"Código país\"|\"\"|2|F|\"\""),
        }));
    // The four VENCI CCARGO values, the last one blank, come after the EMPRESA PLAN rows 5 to 8.
    EXPECT_EQ(
        fields("inf/campores.dbf", {"TABLA", "CAMPO", "VALOR", "RESULTA"}),
        (Strings{"\"EMPRESA\"|\"PLAN\"|\"1\"|\"Normal\"", "\"EMPRESA\"|\"PLAN\"|\"2\"|\"Abreviado\"",
                 "\"EMPRESA\"|\"PLAN\"|\"3\"|\"Otro plan\"", "\"EMPRESA\"|\"PLAN\"|\"4\"|\"Personal\"",
                 "\"VENCI\"|\"ESTADO\"|\"P\"|\"Pendiente\"", "\"EMPRESA\"|\"PLAN\"|\"5\"|\"N PGC Est\"",
                 "\"EMPRESA\"|\"PLAN\"|\"6\"|\"N PGC Abre\"", "\"EMPRESA\"|\"PLAN\"|\"7\"|\"N PGC Pers\"",
                 "\"EMPRESA\"|\"PLAN\"|\"8\"|\"N PGC pyme\"", "\"VENCI\"|\"CCARGO\"|\"E\"|\"Empresa\"",
                 "\"VENCI\"|\"CCARGO\"|\"C\"|\"Cliente\"", "\"VENCI\"|\"CCARGO\"|\"P\"|\"Proveedor\"",
                 "\"VENCI\"|\"CCARGO\"|\"\"|\"\""}));

    // The users' stored configurations are gone, nothing else of the emp folder.
    EXPECT_FALSE(fs::exists(file("emp/CnfBrw00.dbf")));
    EXPECT_FALSE(fs::exists(file("emp/CnfLbx00.dbf")));
    EXPECT_TRUE(fs::exists(file("emp/Empresa.dbf")));

    // The same steps once more change nothing: every row they add or change is found as they left it, and the
    // carried columns no longer equal the template.
    const auto once = folder("inf");
    runReportSteps();
    EXPECT_EQ(folder("inf"), once);

    // Every tag of the report folder lists its rows as a fresh rebuild does.
    for (const auto& entry : fs::directory_iterator(root / "inf")) {
        // For each index file, the check runs on the table with the same stem and a lower-case
        // .dbf extension.
        if (kx::rt::upper(entry.path().extension().string()) == ".CDX")
            expectTagsFresh("inf/" + entry.path().stem().string() + ".dbf");
    }
}

TEST_F(ReportStepsOnInstallation, TheSmallestEditionGetsOnlyTheStepsOfEveryEdition) {
    install(Edition::Lumina, "02");
    auto before = folder("inf");

    // Only these three steps run for this edition and release.
    EXPECT_EQ(runReportSteps(), (Strings{"LISTMODELO349R04", "LISTEMPRESASR04", "MODLSIVAREP"}));

    // Only the field dictionary changed: five model 349 fields more, the tax listing's field 11 narrower.
    auto after = folder("inf");
    // The five added rows are the last five records of the dictionary.
    ASSERT_EQ(after["campos.dbf"].size(), before["campos.dbf"].size() + 5);
    const Strings names = fields("inf/campos.dbf", {"TABLA", "CAMPO"});
    EXPECT_EQ(
        Strings(names.end() - 5, names.end()),
        (Strings{"\"LSDOC349\"|\"R_CEJERC\"", "\"LSDOC349\"|\"R_CPERIODO\"", "\"LSDOC349\"|\"R_BIMPREC\"",
                 "\"LSDOC349\"|\"R_BIMPDEC\"", "\"LSDOC349\"|\"CCODPAIS\""}));
    // With the dictionary set aside, every other report table must be exactly as it was.
    before.erase("campos.dbf");
    after.erase("campos.dbf");
    EXPECT_EQ(after, before);
    // LSIVAREP 11 now has size 2 in both LONGITUD and ANCHOMAX.
    EXPECT_EQ(
        only(fields("inf/campos.dbf", {"TABLA", "ORDEN", "LONGITUD", "ANCHOMAX"}), {"\"LSIVAREP\"|11|"}),
        Strings{"\"LSIVAREP\"|11|2|2"});
    // The configuration step did not run, so the stored configurations stay.
    EXPECT_TRUE(fs::exists(file("emp/CnfBrw00.dbf")));
    EXPECT_TRUE(shown.empty());
}

TEST_F(ReportStepsOnInstallation, DataAtTheInstalledReleaseRunNoReportStep) {
    // The data is already at the installed release, so the plan keeps no report step. The report
    // folder and the stored configurations stay untouched.
    install(Edition::Mirtal, "09");
    const auto before = folder("inf");

    EXPECT_EQ(runReportSteps(), Strings{});

    EXPECT_EQ(folder("inf"), before);
    EXPECT_TRUE(fs::exists(file("emp/CnfBrw00.dbf")));
}

}  // namespace
