/*
 * Checks the product information the shell serves. This covers the fixed name tables and how the
 * installation settings extend them, the product colours, the product found from the programs in
 * the start folder, and the process record that INITPRODINFO builds. ProductTest's describe fills
 * that record the way the host does, so the texts read from it can be compared after each call.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "errors/product.h"
#include "errors/registration.h"
#include "foundation/installation_settings.h"
#include "platform/os/startup.h"
#include "platform/rt/array.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "shell/product_info.h"
#include "shell/product_tables.h"
#include "tests/host/recording_hooks.h"
#include "tests/shell/shell_fixture.h"

namespace kx::shell {
namespace {

using rt::Value;

class ProductTest : public kxtest::ShellTest {
  protected:
    // Fills the members the host fills.
    static void describe(std::int64_t nProducto, std::int64_t nLinea, std::int64_t nAnno,
                         std::int64_t nRelease) {
        // INITPRODINFO comes first, so that _OPRODUCTINFO answers a record rather than nil for the
        // setters.
        INITPRODINFO();
        Value record = _OPRODUCTINFO();
        rt::send(record, "_NPRODUCTO", {Value::integer(nProducto)});
        rt::send(record, "_NLINEAPRODUCTO", {Value::integer(nLinea)});
        rt::send(record, "_NANNO", {Value::integer(nAnno)});
        rt::send(record, "_NRELEASE", {Value::integer(nRelease)});
    }
};

TEST_F(ProductTest, TablesAnswerARowAnEmptyTextOrTheWholeTable) {
    struct Case {
        Value (*table)(const Value&);
        Value n;
        std::string row;
    };
    // Rows are numbered from 1: AANNOS(8) is "2011" and AANNOS(1) is "2004". Row 0, row 11 (past
    // the ten rows) and a number given as text all answer an empty text.
    std::vector<Case> cases = {
        {AANNOS, Value::integer(8), "2011"},
        {AANNOS, Value::integer(0), ""},
        {AANNOS, Value::integer(11), ""},
        {AANNOS, Value::string("8"), ""},
        {ALINEASPRODUCTO, Value::integer(3), cp("Zénda")},
        {ATEMPORADAS, Value::integer(4), cp("Otoño")},
        {ATIPOCOMERCIALIZACION, Value::integer(2), "(Especial)"},
        {ATIPOCOMERCIALIZACION, Value::integer(1), ""},
        {ASUITES, Value::integer(3), "OEM"},
        {APRODUCTOS, Value::integer(1), "Tabrix"},
        {APRODUCTOS, Value::integer(26), ""},
        {GETAPRODUCTOS, Value::integer(1), "Tabrix"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.table(c.n).string(), c.row) << c.row;
    EXPECT_EQ(AANNOS().array().size(), 10u);
    EXPECT_EQ(APRODUCTOS().array().size(), 25u);
    // A copy: changing it leaves the table as it was.
    Value years = AANNOS();
    years.array().at(1) = Value::string("1999");
    EXPECT_EQ(AANNOS(Value::integer(1)).string(), "2004");
}

TEST_F(ProductTest, TheProductsConfigurationComesFromTheInstallationsSettings) {
    // The first configured name lands in row 2, so with two names row 4 lies past them and is
    // empty. "Aplicaciones" holds number|key|name entries separated by ';'.
    foundation::setInstallationSetting("Productos", "Nombres", "Drumel, Gastik");
    foundation::setInstallationSetting("Productos", "Suite", "Suite del fabricante");
    foundation::setInstallationSetting("Productos", "Aplicaciones",
                                       "0|{00000000-0000-0000-0000-000000000001}|Tabrix;2|{K2}|Gastik");
    // Colour names match without regard to case, and a trailing '*' matches any text that begins
    // with the name. Any other product gets the default colour.
    foundation::setInstallationSetting("Productos", "Colores", "TABRIX=255,TABRX*=255,DRUMEL=65280");
    EXPECT_EQ(APRODUCTOS(Value::integer(2)).string(), "Drumel");
    EXPECT_EQ(APRODUCTOS(Value::integer(4)).string(), "");
    EXPECT_EQ(ASUITES(Value::integer(2)).string(), "Suite del fabricante");
    EXPECT_EQ(NCLRTEXTPRODUCT("Tabrix"), 255u);
    EXPECT_EQ(NCLRTEXTPRODUCT("Tabrx Mirtal"), 255u);
    EXPECT_EQ(NCLRTEXTPRODUCT("drumel"), 65280u);
    EXPECT_EQ(NCLRTEXTPRODUCT("Otro"), 6915072u);  // RGB(0, 132, 105)

    // Without a record the host's product number (0) is looked up; with one, the record's.
    EXPECT_EQ(GETORVANAPPLICATIONNAME(), "Tabrix");
    EXPECT_EQ(GETORVANAPPLICATIONKEY(), "{00000000-0000-0000-0000-000000000001}");
    // Product 2 has an entry naming "Gastik". Product 5 has no entry, so its key is empty.
    describe(2, 0, 7, 1);
    EXPECT_EQ(GETORVANAPPLICATIONNAME(), "Gastik");
    describe(5, 0, 7, 1);
    EXPECT_EQ(GETORVANAPPLICATIONKEY(), "");
}

TEST_F(ProductTest, TheInstallationsProductIsTheFirstFamilyWhoseProgramIsPresent) {
    // Families are tried in the order given. contab.exe alone yields 5; once FACTURA.EXE is also
    // present, family 3 wins because GESTION comes first.
    foundation::setInstallationSetting("Productos", "Orden", "GESTION:3,TABRX:5");
    EXPECT_EQ(NPRODUCTFROMEXE(), 0);
    std::ofstream(root / "contab.exe") << "";  // found without regard to case
    EXPECT_EQ(NPRODUCTFROMEXE(), 5);
    std::ofstream(root / "FACTURA.EXE") << "";
    EXPECT_EQ(NPRODUCTFROMEXE(), 3);
}

TEST_F(ProductTest, TheRecordKeepsTheProcessAndBothProgramPaths) {
    EXPECT_TRUE(_OPRODUCTINFO().isNil());
    kxtest::RecordingHooks hooks;
    INITPRODINFO();
    // INITPRODINFO fills the record with the process id and the program's own path in Windows
    // form. The main program is taken as TABRIXWN.EXE in the same folder.
    EXPECT_EQ(ProductNumber("NPROCESSID"), getpid());
    std::string self = os::windowsPathFromLinux(os::programFile());
    Value record = _OPRODUCTINFO();
    EXPECT_EQ(rt::send(record, "CFULLEXEPATH").string(), self);
    EXPECT_EQ(rt::send(record, "CMAINEXEPATH").string(), self.substr(0, self.rfind('\\')) + "\\TABRIXWN.EXE");

    struct Case {
        std::string program;
        std::string main;
    };
    // A program already named as the main one, in any case, keeps its path exactly as given,
    // trailing blank included. Any other program points at TABRIXWN.EXE in its own folder.
    for (const Case& c : std::vector<Case>{{"C:\\TABRIX\\tabrixwn.exe ", "C:\\TABRIX\\tabrixwn.exe "},
                                           {"C:\\TABRIX\\ACTUALIZA.EXE", "C:\\TABRIX\\TABRIXWN.EXE"}}) {
        SetExePathsOf(c.program);
        EXPECT_EQ(rt::send(record, "CFULLEXEPATH").string(), c.program);
        EXPECT_EQ(rt::send(record, "CMAINEXEPATH").string(), c.main);
    }
    // The host names its own main program.
    hooks.answers["APPMAINEXENAME"] = Value::string("GESTION.EXE");
    SetExePathsOf("D:\\G\\gestion.exe");
    EXPECT_EQ(rt::send(record, "CMAINEXEPATH").string(), "D:\\G\\gestion.exe");
}

TEST_F(ProductTest, ProductTextsReadTheRecordByName) {
    errors::registerFunctions();
    registerFunctions();
    EXPECT_EQ(errors::_AINFO(), (std::vector<std::string>{"", "", ""}));
    describe(0, 2, 7, 3);
    EXPECT_EQ(errors::_AINFO(), (std::vector<std::string>{"Tabrix", cp("Zénda"), "2011, Release 3"}));
    describe(30, 9, 12, 10);
    EXPECT_EQ(errors::_AINFO(), (std::vector<std::string>{"", "", ", Release 10"}));
}

}  // namespace
}  // namespace kx::shell
