/*
 * Checks that ACTUALIZATEXTOPIE, called by name with an alias, replaces only the two old footer
 * texts with the new one. The expected texts show how matching works. Leading and trailing spaces
 * are ignored. A change of case, an extra word or a doubled space keeps the text as it was, and an
 * empty text stays empty.
 */
#include <gtest/gtest.h>

#include "app/report_steps/report_steps.h"
#include "platform/db/engine.h"
#include "platform/rt/registry.h"
#include "tests/app/report_steps/report_steps_fixture.h"
#include "tools/mkinstall/structures.h"

namespace {

using kx::mkinstall::structures::kCabed;
using kxtest::TestRow;
using Strings = std::vector<std::string>;

class FooterText : public kxtest::ReportStepsTest {};

TEST_F(FooterText, OnlyTheTwoOldFootersExactlyAsWrittenGetTheNewText) {
    const Strings texts = {
        "Tabrix. Grupo KX", "Tabrix. Grupo KX      ",       "  Tabrix. KX Grupo Orvan", "tabrix. grupo kx",
        "TABRIX. GRUPO KX", "Tabrix. Grupo KX y asociados", "Tabrix.  Grupo KX",        ""};
    std::vector<TestRow> rows;
    for (const std::string& text : texts)
        rows.push_back({{{"COD", std::string("INF")}, {"TEXTO", text}}});
    writeTable("inf/Cabed.dbf", kCabed, rows);

    ASSERT_TRUE(kx::db::useArea(true, file("inf/Cabed.dbf").string(), "CabedNew", false, false));
    kx::db::WorkArea& area = *kx::db::workspace().currentArea();
    // There is one call per record, each made while the alias stands on that record.
    for (area.goTop(); !area.eof(); area.skip()) {
        // The step works on the alias it is given, whichever area is current.
        kx::db::workspace().select(0);
        kx::rt::callFunction("ACTUALIZATEXTOPIE", {kx::rt::Value::string("CabedNew")});
    }
    // The area is closed before fields() opens the file again on its own.
    kx::db::workspace().closeAll();

    EXPECT_EQ(fields("inf/Cabed.dbf", {"TEXTO"}),
              (Strings{"\"Orvan KX Tabrix\"", "\"Orvan KX Tabrix\"", "\"Orvan KX Tabrix\"",
                       "\"tabrix. grupo kx\"", "\"TABRIX. GRUPO KX\"", "\"Tabrix. Grupo KX y asociados\"",
                       "\"Tabrix.  Grupo KX\"", "\"\""}));
}

}  // namespace
