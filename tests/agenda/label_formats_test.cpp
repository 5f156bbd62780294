// Label formats stored and deleted in their three tables: a stored format always has six lines, a new code
// that exists is refused, and a deleted format leaves no geometry or lines behind.

#include "agenda/label_formats.h"
#include "agenda/agenda_session.h"
#include "agenda/agenda_tables.h"
#include "agenda/agenda_window.h"
#include "agenda/field_lookup.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "tests/agenda/agenda_fixture.h"

namespace kx::agenda {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;

// Adds opening the agenda over the seed tables and reading a format table with dbfread.
class LabelFormats : public kxtest::AgendaTest {
  protected:
    void open() {
        CREAAGENDA();
        AGENDA();
        ASSERT_NE(window(), nullptr);
    }
    // The live rows of a format table as dbfread reads them, once the agenda is closed.
    std::string rows(const char* table) { return dbfread(table); }
};

TEST_F(LabelFormats, StoringAFormatLeavesItsNameFontGeometryAndExactlySixLines) {
    ScopedHeadless headless;
    open();
    const LabelGeometry g{2, 5, 6, 1, 2, 3, 8, 30, 60, 5, 297};
    // g holds code 2, then the geometry in FmtAge3's field order. The true argument stores a new
    // format named "Sobres" with font 3, which is read back as CTIPOLETRA "\x03".
    ASSERT_TRUE(ACTETIQ(nullptr, g, true, {"<NOMBRE>", "", "<POSTAL> <POBLACION>", "", "", ""}, "Sobres", 3));
    ASSERT_TRUE(db::workspace().area(AliasOf(kSlotFormatNames)));
    // The first name row, format 1, becomes current so that the next call with false rewrites it.
    db::goTop(*db::workspace().area(AliasOf(kSlotFormatNames)));
    ASSERT_TRUE(ACTETIQ(nullptr, {1, 10, 10, 3, 3, 2, 4, 50, 100, 6, 304.8}, false,
                        {"A", "B", "C", "D", "E", "F"}, "Formato Etiquetas 1", 1));
    // The window is closed first so its tables are released before dbfread reads them.
    closeWindow();
    EXPECT_EQ(rows("FmtAge1.dbf"),
              "  NCODFMT=1 CNOMBFMT=\"Formato Etiquetas 1\" CTIPOLETRA=\"\\x01\"\n"
              "  NCODFMT=2 CNOMBFMT=\"Sobres\" CTIPOLETRA=\"\\x03\"\n");
    EXPECT_EQ(
        rows("FmtAge3.dbf"),
        "  NCODFMT=1 NFILAINI=10.0 NCOLINI=10.0 NFILAMAS=3.0 NCOLMAS=3.0 NLABELROW=2 NROWSPAGE=4 NALTO=50.0 "
        "NANCHO=100.0 NINTER=6.0 NALTURA=304.8\n"
        "  NCODFMT=2 NFILAINI=5.0 NCOLINI=6.0 NFILAMAS=1.0 NCOLMAS=2.0 NLABELROW=3 NROWSPAGE=8 NALTO=30.0 "
        "NANCHO=60.0 NINTER=5.0 NALTURA=297.0\n");
    const std::string lines = rows("FmtAge2.dbf");
    std::size_t live1 = 0, live2 = 0;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        // Only lines beginning with two spaces are live rows, because deleted rows start with "*".
        if (line.rfind("  NCODFMT=1 ", 0) == 0) ++live1;
        if (line.rfind("  NCODFMT=2 ", 0) == 0) ++live2;
    }
    // Six live lines for format 1 show that rewriting it replaced its lines instead of adding
    // more.
    EXPECT_EQ(live1, 6u) << lines;
    EXPECT_EQ(live2, 6u) << lines;
    // Format 1's new lines are stored in order, A before B.
    EXPECT_NE(lines.find("  NCODFMT=1 CLINEA=\"A\"\n  NCODFMT=1 CLINEA=\"B\""), std::string::npos) << lines;
}

TEST_F(LabelFormats, ANewFormatWithACodeThatExistsIsRefused) {
    ScopedHeadless headless;
    open();
    db::workspace().select(AliasOf(kSlotFormatNames));
    // Format 1 exists in the names table, so the given message is shown; format 2 does not exist
    // yet.
    EXPECT_TRUE(LEXISTE(rt::Value::integer(1), kxtest::cp(" Código de Formato Duplicado ")));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().cText, kxtest::cp(" Código de Formato Duplicado "));
    EXPECT_FALSE(LEXISTE(rt::Value::integer(2), " Código de Formato Duplicado "));
}

TEST_F(LabelFormats, DeletingAFormatTakesItsGeometryAndLinesWithIt) {
    ScopedHeadless headless;
    open();
    // The first name row, format 1, becomes current, and BORRAFMT removes that format's rows from
    // all three tables.
    db::goTop(*db::workspace().area(AliasOf(kSlotFormatNames)));
    BORRAFMT(nullptr, true);
    closeWindow();
    for (const char* table : {"FmtAge1.dbf", "FmtAge2.dbf", "FmtAge3.dbf"})
        EXPECT_EQ(rows(table).find("  NCODFMT=1"), std::string::npos) << table;
}

}  // namespace
}  // namespace kx::agenda
