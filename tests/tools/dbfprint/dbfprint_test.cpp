// dbfprint as a user runs it: a 130-row table to PDF (read back with poppler's tools) and to HTML pages, to a
// printer with no scheduler and with no printer at all, and with bad arguments.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/dates.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/kit_print/command_output.h"
#include "tests/platform/kit_print/print_environment.h"

namespace {

using kx::rt::Value;

class Dbfprint : public testing::Test {
  protected:
    Dbfprint() {
        ::unsetenv("DISPLAY");
        table = (env.root / "Clientes.dbf").string();
        kx::db::registerEngineFunctions();
        Value structure = Value::arrayOf({
            Value::arrayOf(
                {Value::string("NOMBRE"), Value::string("C"), Value::integer(20), Value::integer(0)}),
            Value::arrayOf(
                {Value::string("IMPORTE"), Value::string("N"), Value::integer(10), Value::integer(2)}),
            Value::arrayOf({Value::string("ALTA"), Value::string("D"), Value::integer(8), Value::integer(0)}),
        });
        std::string file = kx::os::windowsPathFromLinux(table);
        EXPECT_TRUE(kx::db::createTable(file, structure));
        EXPECT_TRUE(kx::db::useArea(true, file, "CLIENTES", false, false));
        for (int row = 1; row <= 130; ++row) {
            kx::db::appendBlank();
            kx::db::fieldPut(1, Value::string("Cliente " + std::to_string(row)));
            kx::db::fieldPut(2, Value::decimal(row * 10.5, 2));
            kx::db::fieldPut(3, Value::date(kx::rt::dayNumber(2011, 1, 1) + row));
        }
        kx::rt::callFunction("DBCLOSEAREA", {});
    }
    kxtest::PrintEnvironment env;
    std::string table;
};

TEST_F(Dbfprint, ListsEveryRowToPdfAndSaysHowManyPages) {
    std::string pdf = (env.root / "clientes.pdf").string();
    kxtest::ProgramRun listed = kxtest::runProgram({KX_DBFPRINT_PATH, table, "--pdf", pdf});
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    std::string info = kxtest::commandOutput("pdfinfo " + pdf);
    std::size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos);
    std::string pages = std::to_string(std::atoi(info.c_str() + at + 6));
    EXPECT_NE(listed.output.find("Páginas: " + pages + "\n"), std::string::npos) << listed.output;
    EXPECT_GT(std::atoi(pages.c_str()), 1);
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    std::string text = kxtest::commandOutput("pdftotext -layout " + pdf + " -");
    for (const char* title : {"Clientes.dbf", "NOMBRE", "IMPORTE", "ALTA", "Total"})
        EXPECT_NE(text.find(title), std::string::npos) << title;
    for (int row = 1; row <= 130; ++row)
        EXPECT_NE(text.find("Cliente " + std::to_string(row) + " "), std::string::npos) << row;
    EXPECT_NE(text.find("89407.50"), std::string::npos);  // 10.5 x (1 + ... + 130)
}

TEST_F(Dbfprint, APrinterWithoutSchedulerKeepsThePdfAndEndsWithOne) {
    kxtest::ProgramRun printed = kxtest::runProgram({KX_DBFPRINT_PATH, table, "--printer", "oficina"});
    EXPECT_EQ(printed.exitCode, 1);
    EXPECT_NE(printed.output.find("El servicio de impresión no está disponible: "), std::string::npos)
        << printed.output;
    EXPECT_NE(printed.output.find((env.root / "state" / "kx" / "print").string()), std::string::npos)
        << printed.output;
}

TEST_F(Dbfprint, NoPrinterAtAllIsSaid) {
    kxtest::ProgramRun printed = kxtest::runProgram({KX_DBFPRINT_PATH, table, "--printer"});
    EXPECT_EQ(printed.exitCode, 1);
    EXPECT_NE(printed.output.find("No hay ninguna impresora instalada."), std::string::npos)
        << printed.output;
}

TEST_F(Dbfprint, ListsToHtmlPagesInANewFolderAndNeverOverOne) {
    std::filesystem::create_directories(env.root / "h");
    std::string target = (env.root / "h" / "Ventas").string();
    kxtest::ProgramRun listed = kxtest::runProgram({KX_DBFPRINT_PATH, table, "--html", target});
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    std::string navigation;
    {
        std::ifstream in(env.root / "h" / "Ventas" / "Ventas.htm", std::ios::binary);
        navigation.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t said = listed.output.find("Páginas: ");
    ASSERT_NE(said, std::string::npos) << listed.output;
    int pages = std::atoi(listed.output.c_str() + said + std::string("Páginas: ").size());
    EXPECT_GT(pages, 1);
    EXPECT_NE(navigation.find("var nPaginas = " + std::to_string(pages) + ";"), std::string::npos)
        << navigation;
    std::string rows;
    for (int page = 1; page <= pages; ++page) {
        std::ifstream in(env.root / "h" / "Ventas" / ("P000000" + std::to_string(page) + ".htm"),
                         std::ios::binary);
        rows.append(std::istreambuf_iterator<char>(in), {});
    }
    for (int row = 1; row <= 130; ++row)
        EXPECT_NE(rows.find(">Cliente&nbsp;" + std::to_string(row) + "<"), std::string::npos) << row;

    kxtest::ProgramRun again = kxtest::runProgram({KX_DBFPRINT_PATH, table, "--html", target});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.output.find("El directorio ya existe, por favor, seleccione otro"), std::string::npos)
        << again.output;

    kxtest::ProgramRun named =
        kxtest::runProgram({KX_DBFPRINT_PATH, table, "--html", target + "2", "--name", "Resumen"});
    EXPECT_EQ(named.exitCode, 0) << named.output;
    EXPECT_TRUE(std::filesystem::exists(env.root / "h" / "Ventas2" / "Resumen.htm"));
}

TEST_F(Dbfprint, BadArgumentsShowTheUsage) {
    for (std::vector<std::string> arguments :
         {std::vector<std::string>{}, {table, "--pdf"}, {table, "--nada"}, {table, "--name", "x"}}) {
        arguments.insert(arguments.begin(), KX_DBFPRINT_PATH);
        kxtest::ProgramRun run = kxtest::runProgram(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("usage: dbfprint TABLE"), std::string::npos);
    }
}

}  // namespace
