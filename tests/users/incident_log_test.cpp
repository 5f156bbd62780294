// The access-incident log: its layout as other xBase readers see it, the rows each reason writes with the
// start-up rows before them, the last login of this computer, and the report filtered into the users
// window's temporary table and printed to PDF.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "foundation/settings.h"
#include "host/destination_dialog.h"
#include "host/print_hooks.h"
#include "looks/alias_fields.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/messages.h"
#include "platform/os/file_functions.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/dates.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/kit_print/command_output.h"
#include "tests/platform/kit_print/print_environment.h"
#include "tests/users/users_fixture.h"
#include "users/incident_log.h"
#include "users/incident_report.h"
#include "users/table_view.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using kxtest::n;
using kxtest::s;
using rt::Value;
using namespace std::chrono_literals;

// Three users, where only 03 has a last company, 007. Every test starts from the state that
// DESACTIVAPUESTAENMARCHA leaves, the same one the start-up test sets again before its second
// access.
class IncidentLog : public kxtest::UsersTest {
  protected:
    IncidentLog() {
        install({{"02", "Ana", "clave0002"},
                 {"03", "Benito", "clave0003", {{"ULTEMPRESA", Value::string("007")}}},
                 {"05", "Carmen", "clave0005"}});
        DESACTIVAPUESTAENMARCHA();
    }
    // Each row as "CODIGO|FLAG|MOTIVO|CCODEMP|USERNAME|MACHNAME", trimmed.
    std::vector<std::string> rows() {
        std::vector<std::string> all;
        if (!db::useArea(true, startPath("INCACC.DBF"), "READER", true, false)) return all;
        auto text = [](const char* name) {
            return rt::toUtf8(rt::rtrim(db::fieldGet(db::fieldPos(name)).text()));
        };
        for (db::goTop(*db::workspace().currentArea()); !db::workspace().currentArea()->eof();
             db::skip(*db::workspace().currentArea()))
            all.push_back(
                text("CODIGO") + "|" + std::to_string(db::fieldGet(db::fieldPos("FLAG")).asInteger()) + "|" +
                text("MOTIVO") + "|" + text("CCODEMP") + "|" + text("USERNAME") + "|" + text("MACHNAME"));
        db::workspace().closeCurrent();
        return all;
    }
};

// Record length 353 is the one deletion byte plus the nine field widths: 2+30+100+100+8+8+100+1+3
// = 352.
TEST_F(IncidentLog, TheTableAndItsTagsReadAsOtherReadersReadThem) {
    REGINCACCESO("03", "Benito", "ACCESO");
    db::workspace().closeAll();
    EXPECT_EQ(
        kxtest::runPython("import dbfread\nt = dbfread.DBF('" + startFile("INCACC.DBF").string() +
                          "')\nprint(' '.join('%s:%s%d' % (f.name, f.type, f.length) for f in t.fields))\n"
                          "print(t.header.recordlen)\n"),
        "CODIGO:C2 NOMBRE:C30 USERNAME:C100 MACHNAME:C100 HORA:C8 FECHA:D8 MOTIVO:C100 FLAG:N1 "
        "CCODEMP:C3\n353\n");
    const std::string read = dbfread("INCACC.DBF");
    // Time and date come from the fixture's clock, and the company 007 from Benito's last company.
    EXPECT_NE(
        read.find("HORA=\"10:30:00\" FECHA=2011-03-15 MOTIVO=\"Acceso correcto.\" FLAG=1 CCODEMP=\"007\""),
        std::string::npos)
        << read;
    // Each tag has two keys, one for the start-up row and one for the access row, both dated 15
    // March and both for user 03.
    for (const char* tag : {"INC_FECHA", "INC_CODIGO"}) {
        const auto keys = kxtest::cdx::indexDump(startFile("INCACC.cdx"), tag, "char");
        if (!keys) GTEST_SKIP() << "index_dump is not installed";
        EXPECT_EQ(keys->size(), 2u) << tag;
        EXPECT_EQ(keys->front().first, std::string(tag) == "INC_FECHA" ? "20110315" : "03") << tag;
    }
    // A lost index is built again on the next call.
    os::deleteFile(startPath("INCACC.CDX"));
    LCHECKINCACCTABLES();
    EXPECT_TRUE(os::fileExists(startPath("INCACC.CDX")));
}

TEST_F(IncidentLog, EachReasonWritesItsRowAfterAStartUpRowAndOnlyTheFirstAccessHasOne) {
    // The machine's user and computer go into USERNAME and MACHNAME of each row.
    machine.user = "maria";
    machine.computer = "CAJA2";
    REGINCACCESO("03", "Benito", "ACCESO");
    EXPECT_TRUE(ACTIVADAPUESTAENMARCHA());
    DESACTIVAPUESTAENMARCHA();
    REGINCACCESO("03", "Benito", "ACCESO");
    // The second access writes only its own row and no second start-up row, so the log holds three
    // rows.
    EXPECT_FALSE(ACTIVADAPUESTAENMARCHA()) << "the second access finds the start-up row";
    EXPECT_EQ(rows(), (std::vector<std::string>{"03|4|PUESTAENMARCHA||maria|CAJA2",
                                                "03|1|Acceso correcto.|007|maria|CAJA2",
                                                "03|1|Acceso correcto.|007|maria|CAJA2"}));

    struct Case {
        const char* reason;
        std::optional<int> nTry;
        const char* row;  // the incident row; a blank company for a code without a user row
    };
    // The flags traced from the expected rows: 1 for a correct access, 2 for a refused one, 3 for
    // a cancel, 4 for start-up and 0 with an empty reason for an unknown one. Without a try number
    // INTENTOS writes the maximum-attempts text, and DISABLE ignores its 0. The company is blank
    // because Ana has none.
    for (const Case& c : {
             Case{"INTENTOS", 1, "02|2|Acc. incorrecto. Clave errónea, Intento nº 1|"},
             Case{"INTENTOS", std::nullopt, "02|2|Acc. incorrecto. Superado nº máximo de intentos.|"},
             Case{"CANCEL", std::nullopt, "02|3|Acceso cancelado por el usuario..|"},
             Case{"DISABLE", 0, "02|2|Acc. incorrecto. Usuario deshabilitado temporalmente|"},
             Case{"INCORRECTA", std::nullopt,
                  "02|2|Acc. incorrecto. Respuesta incorrecta a pregunta de control|"},
             Case{"CADUCA", std::nullopt, "02|2|Acc. incorrecto. Contraseña caducada|"},
             Case{"OTRA", std::nullopt, "02|0||"},
         }) {
        REGINCACCESO("02", "Ana", c.reason, c.nTry);
        const std::vector<std::string> all = rows();
        ASSERT_GE(all.size(), 2u);
        // For each reason the row before the last is a start-up row for 02.
        EXPECT_EQ(all[all.size() - 2], "02|4|PUESTAENMARCHA||maria|CAJA2") << c.reason;
        EXPECT_EQ(all.back(), std::string(c.row) + "|maria|CAJA2") << c.reason;
    }
    // A code without a user row is still logged, with a blank company.
    REGINCACCESO("99", "Nadie", "CANCEL");
    EXPECT_EQ(rows().back(), "99|3|Acceso cancelado por el usuario..||maria|CAJA2");
}

TEST_F(IncidentLog, ALogThatDoesNotOpenIsLeftAloneAndTheLoginGoesOn) {
    REGINCACCESO("02", "Ana", "ACCESO");
    // Held exclusively, the log cannot be opened by the calls below.
    ASSERT_TRUE(db::useArea(true, startPath("INCACC.DBF"), "HOLDER", false, false));  // exclusive
    const int held = db::workspace().currentNumber();
    // The refused write still answers true, so the login goes on. With the log unreadable, the
    // last login falls back to 00 Supervisor, and only the two rows written before the hold
    // remain.
    EXPECT_TRUE(REGINCACCESO("02", "Ana", "INTENTOS", 1));
    EXPECT_EQ(ALASTLOGINUSER(), (std::pair<std::string, std::string>{"00", "Supervisor"}));
    db::workspace().select(held);
    db::workspace().closeCurrent();
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(IncidentLog, TheLastCorrectAccessOfThisComputerIsPreselected) {
    // An empty log preselects 00 Supervisor.
    EXPECT_EQ(ALASTLOGINUSER(), (std::pair<std::string, std::string>{"00", "Supervisor"}));
    machine.computer = "PUESTOA";
    REGINCACCESO("02", "Ana", "ACCESO");
    REGINCACCESO("05", "Carmen", "INTENTOS", 1);
    machine.computer = "PUESTOB";
    REGINCACCESO("05", "Carmen", "ACCESO");
    machine.computer = "PUESTOA";
    // On PUESTOA, Carmen's failed try does not count and her correct access happened on PUESTOB,
    // so Ana is the last correct access there. A computer without any access, PUESTOC, falls back
    // to 00.
    EXPECT_EQ(ALASTLOGINUSER(), (std::pair<std::string, std::string>{"02", "Ana"}));
    EXPECT_EQ(rt::callFunction("ALASTLOGINUSER", {}).array().at(2).string(), "Ana");
    machine.computer = "PUESTOC";
    EXPECT_EQ(ALASTLOGINUSER().first, "00");
}

class IncidentReport : public IncidentLog {
  protected:
    IncidentReport() {
        host::registerPrintHooks();
        // 15 March: 02 right; 16 March: 03 wrong twice, then cancels; 17 March: 05 right.
        REGINCACCESO("02", "Ana", "ACCESO");
        // Moves to 16 March, an hour later in the day than the first row.
        clock.advance(24h + 1h);
        REGINCACCESO("03", "Benito", "INTENTOS", 1);
        REGINCACCESO("03", "Benito", "INTENTOS", 2);
        REGINCACCESO("03", "Benito", "CANCEL");
        clock.advance(24h);
        REGINCACCESO("05", "Carmen", "ACCESO");
    }
    // The third view member is the temporary table the report copies its rows into. The script
    // picks a destination and a PDF file for the print; the headless session lasts until the rows
    // have been read back.
    std::vector<std::string> reported(const ReportRange& range, const std::string& file) {
        TableView view({{std::string(kUsersTable), foundation::CPATHSTART(), false},
                        {std::string(kIncidentTable), foundation::CPATHSTART(), false},
                        {"TUsr", "", false, std::string("2")}});
        EXPECT_TRUE(view.opened());
        kit::headless::ScopedHeadless headless(kit::headless::Script()
                                                   .Click(host::ID_DESTINO_FIRST + 2)
                                                   .Click(kit::IDOK)
                                                   .ChooseFile(os::windowsPathFromLinux(file)));
        EXPECT_TRUE(DOREPORTINCACCESO({view.alias(1), view.alias(2), view.alias(3)}, range));
        std::vector<std::string> copied;
        db::WorkArea& report = *db::workspace().area(view.alias(3));
        for (db::goTop(report); !report.eof(); db::skip(report))
            copied.push_back(rt::toUtf8(rt::rtrim(looks::FieldOf(view.alias(3), "CODIGO").text())) + " " +
                             rt::toUtf8(rt::rtrim(looks::FieldOf(view.alias(3), "MOTIVO").text())));
        return copied;
    }
    kxtest::PrintEnvironment env;
};

TEST_F(IncidentReport, OrderAndFilterChooseTheRowsCopied) {
    // The fixture's clock ends on 17 March, two days after the first row.
    const std::int32_t d15 = rt::today() - 2, d17 = rt::today();
    const std::string file = (env.root / "informe.pdf").string();
    struct Case {
        ReportRange range;
        std::vector<std::string> rows;
    };
    // The first case copies all five events, each after its own start-up row, which gives ten
    // rows. The other filters drop the start-up rows. Code range 03–05 with filter 3 keeps only
    // Benito's two wrong tries, and starting on the 16th leaves only Carmen's correct access.
    for (const Case& c : {
             Case{{1, 1, "00", "ZZ", d15, d17},
                  {"02 PUESTAENMARCHA", "02 Acceso correcto.", "03 PUESTAENMARCHA",
                   "03 Acc. incorrecto. Clave errónea, Intento nº 1", "03 PUESTAENMARCHA",
                   "03 Acc. incorrecto. Clave errónea, Intento nº 2", "03 PUESTAENMARCHA",
                   "03 Acceso cancelado por el usuario..", "05 PUESTAENMARCHA", "05 Acceso correcto."}},
             Case{{2, 2, "00", "ZZ", d15, d17}, {"02 Acceso correcto.", "05 Acceso correcto."}},
             Case{{2, 3, "03", "05", d15, d17},
                  {"03 Acc. incorrecto. Clave errónea, Intento nº 1",
                   "03 Acc. incorrecto. Clave errónea, Intento nº 2"}},
             Case{{1, 4, "00", "ZZ", d15, d15}, {}},
             Case{{1, 2, "00", "ZZ", d15 + 1, d17}, {"05 Acceso correcto."}},
         })
        EXPECT_EQ(reported(c.range, file), c.rows) << c.range.nOrder << " " << c.range.nFilter;
}

TEST_F(IncidentReport, ThePrintedReportHasItsHeaderTitlesAndRowsInOrder) {
    const std::string file = (env.root / "informe.pdf").string();
    reported({2, 3, "00", "ZZ", rt::today() - 2, rt::today()}, file);
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string text = kxtest::commandOutput("pdftotext -layout " + file + " -");
    const std::vector<std::string> expected = {
        "Informe de Incidencias",
        "De usuario 00 a usuario ZZ. De fecha 03/15/11 a fecha 03/17/11. Ordenado por Usuario",
        "Fecha    Hora     Usuario         Incidencia",
        "Nombre de Máquina",
        "Usuario de Windows",
        "Empresa",
        "Acc. incorrecto. Clave errónea, Intento nº 1",
        "Acc. incorrecto. Clave errónea, Intento nº 2",
        "PUESTO1",
        "usuario",
        "007"};
    // Each part is searched from the end of the previous match, so the parts must appear in this
    // order.
    std::size_t at = 0;
    for (const std::string& part : expected) {
        const std::size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\n" << text;
        at = found + part.size();
    }
    // Start-up rows are not printed with this filter.
    EXPECT_EQ(text.find("PUESTAENMARCHA"), std::string::npos);
}

TEST_F(IncidentReport, TheDialogOffersTheWholeLogAndRefusesAnUnknownUser) {
    const std::string file = (env.root / "dialogo.pdf").string();
    TableView view({{std::string(kUsersTable), foundation::CPATHSTART(), false},
                    {std::string(kIncidentTable), foundation::CPATHSTART(), false},
                    {"TUsr", "", false, std::string("2")}});
    ASSERT_TRUE(view.opened());
    // User 77 is typed first and refused as unknown before 03 is accepted; the other ids are
    // clicked as given.
    kit::headless::ScopedHeadless headless(kit::headless::Script()
                                               .Click(92)
                                               .Click(95)
                                               .Type(102, "77")
                                               .Key(kit::VK_TAB)
                                               .Click(101)
                                               .Type(102, "03")
                                               .Key(kit::VK_TAB)
                                               .Click(550)
                                               .Click(host::ID_DESTINO_FIRST + 2)
                                               .Click(kit::IDOK)
                                               .ChooseFile(os::windowsPathFromLinux(file)));
    EXPECT_TRUE(REPORTINCACCESO({view.alias(1), view.alias(2), view.alias(3)}, nullptr));
    const std::vector<std::string> shown = kxtest::shownDialogs(headless->Recordings());
    EXPECT_NE(std::find(shown.begin(), shown.end(),
                        "Valor no aceptado|Valor no aceptado|Usuario no existe|Aceptar"),
              shown.end())
        << testing::PrintToString(shown);
    const std::string text = kxtest::commandOutput("pdftotext -layout " + file + " -");
    EXPECT_NE(
        text.find("De usuario 00 a usuario 03. De fecha 03/15/11 a fecha 03/17/11. Ordenado por Usuario"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("Intento nº 2"), std::string::npos) << text;
    // The printed range runs from 00 to 03 over all three days and holds the wrong tries but no
    // correct access.
    EXPECT_EQ(text.find("Acceso correcto."), std::string::npos) << text;
}

}  // namespace
}  // namespace kx::users
