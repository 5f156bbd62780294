// The agenda's tables as the first start makes them, read back by the independent readers; their tags built
// again over the live rows; a lost index rebuilt when the agenda opens; a table that does not open.

#include <filesystem>

#include "agenda/agenda_tables.h"
#include "agenda/agenda_window.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/os/windows_path.h"
#include "tests/agenda/agenda_fixture.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/os/lock_holder.h"

namespace kx::agenda {
namespace {

using kit::headless::ScopedHeadless;

// Adds checks made with Python's dbfread and with the raw bytes of the index files.
class AgendaTables : public kxtest::AgendaTest {
  protected:
    // The fields as dbfread lists them: name, type, length, decimals.
    std::string fields(const std::string& table) const {
        // Reads only the header (load=False) and prints each field as name, type, length and
        // decimals, e.g. "NCODFMT N 2 0".
        return kxtest::runPython("import dbfread\nt = dbfread.DBF('" + startFile(table).string() +
                                 "', load=False)\nprint(' '.join('%s %s %d %d' % (f.name, f.type, f.length, "
                                 "f.decimal_count) for f in t.fields))\n");
    }
    int liveConditions(const std::string& cdx) const {
        // Counts how many times the text ".NOT. DELETED()" appears in the raw .cdx bytes, one per
        // tag carrying that condition.
        return std::stoi(kxtest::runPython("print(open('" + startFile(cdx).string() +
                                           "', 'rb').read().count(b'.NOT. DELETED()'))\n"));
    }
};

TEST_F(AgendaTables, TheFirstStartMakesTheFourTablesWithTheirSeedRowsAndTags) {
    ScopedHeadless headless;
    // On an empty start folder AGENDA creates the tables. Its first host call is DICTREINDEX on
    // the report folder with .F., and the option stays checked only while the window is open.
    AGENDA();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(item->lChecked);
    EXPECT_EQ(hooks.calls.front(), "DICTREINDEX " + reportPath("") + " .F.");
    closeWindow();
    EXPECT_FALSE(item->lChecked);

    EXPECT_EQ(fields("Agenda.dbf"),
              "CAPELLIDOS C 35 0 CNIF C 15 0 CDOMICILIO C 35 0 CPOBLACION C 30 0 CPROVINCIA C 30 0 "
              "CCODPOSTAL C 5 0 CTELEFONO1 C 12 0 CTELEFONO2 C 12 0 CFAX C 12 0 CCLAVE C 5 0 COBSERVA C 50 0 "
              "CSUBCTA C 12 0 EMAIL C 50 0 LSELECT L 1 0\n");
    EXPECT_EQ(fields("FmtAge1.dbf"), "NCODFMT N 2 0 CNOMBFMT C 40 0 CTIPOLETRA C 1 0\n");
    EXPECT_EQ(fields("FmtAge2.dbf"), "NCODFMT N 2 0 CLINEA C 60 0\n");
    EXPECT_EQ(fields("FmtAge3.dbf"),
              "NCODFMT N 2 0 NFILAINI N 5 1 NCOLINI N 5 1 NFILAMAS N 5 1 NCOLMAS N 5 1 NLABELROW N 2 0 "
              "NROWSPAGE N 2 0 NALTO N 5 1 NANCHO N 5 1 NINTER N 5 1 NALTURA N 5 1\n");
    // CTIPOLETRA stores the format's font number as a one-byte character, so font 1 reads back as
    // \x01.
    EXPECT_EQ(dbfread("FmtAge1.dbf"), "  NCODFMT=1 CNOMBFMT=\"Formato Etiquetas 1\" CTIPOLETRA=\"\\x01\"\n");
    // The seed format always stores six lines, the last three of them empty.
    EXPECT_EQ(
        dbfread("FmtAge2.dbf"),
        "  NCODFMT=1 CLINEA=\"NOMBRE CLIENTE: <NOMBRE>\"\n  NCODFMT=1 CLINEA=\"DOMICILIO CLIENTE: "
        "<DOMICILIO>\"\n"
        "  NCODFMT=1 CLINEA=\"CODIGO POSTAL: <POSTAL>\"\n  NCODFMT=1 CLINEA=\"\"\n  NCODFMT=1 CLINEA=\"\"\n"
        "  NCODFMT=1 CLINEA=\"\"\n");
    EXPECT_EQ(
        dbfread("FmtAge3.dbf"),
        "  NCODFMT=1 NFILAINI=10.0 NCOLINI=10.0 NFILAMAS=3.0 NCOLMAS=3.0 NLABELROW=2 NROWSPAGE=4 NALTO=50.0 "
        "NANCHO=100.0 NINTER=6.0 NALTURA=304.8\n");
    // The example card is fictitious.
    EXPECT_EQ(agendaRows(),
              "  CAPELLIDOS=\"EJEMPLO DE CONTACTO, S.L.\" CNIF=\"B00000000\" CDOMICILIO=\"C/ Mayor, 1\" "
              "CPOBLACION=\"Villaejemplo\" CPROVINCIA=\"Provincia\" CCODPOSTAL=\"00000\" CTELEFONO1=\"000 "
              "000 000\" "
              "CTELEFONO2=\"\" CFAX=\"\" CCLAVE=\"EJ\" COBSERVA=\"Ficha de ejemplo\" CSUBCTA=\"\" EMAIL=\"\" "
              "LSELECT=F\n");

    // The .cdx file, the tag, the key type index_dump reads it with, and the expected keys with
    // their record numbers.
    struct Tag {
        const char* cdx;
        const char* tag;
        const char* type;
        kxtest::cdx::DumpedKeys keys;
    };
    for (const Tag& t : {Tag{"Agenda.cdx", "AGENDA", "char", {{"EJEMPLO DE CONTACTO, S.L.", 1}}},
                         Tag{"Agenda.cdx", "AGECLA", "char", {{"EJ", 1}}},
                         Tag{"Agenda.cdx", "AGEPOS", "char", {{"00000", 1}}},
                         Tag{"FmtAge1.cdx", "FMTAGE1", "num", {{"1", 1}}},
                         Tag{"FmtAge3.cdx", "FMTAGE3", "num", {{"1", 1}}}}) {
        const auto keys = kxtest::cdx::indexDump(startFile(t.cdx), t.tag, t.type);
        // index_dump is an external tool; when it is absent the remaining checks are skipped
        // rather than failed.
        if (!keys) GTEST_SKIP() << "index_dump is not installed";
        EXPECT_EQ(*keys, t.keys) << t.cdx << " " << t.tag;
    }
}

TEST_F(AgendaTables, TheReindexPacksEachTableAndBuildsItsTagsOverTheLiveRows) {
    CREAAGENDA();
    // These cards follow the seed row, as records 2, 3 and 4.
    addCards({{"ZAPATA"}, {"BORRADA"}, {"ALONSO"}});
    ASSERT_TRUE(db::useArea(true, startPath("Agenda.dbf"), "CARDS", false, false));
    db::WorkArea& area = *db::workspace().currentArea();
    // Record 3 is BORRADA, which is deleted here so that NTXAGENDA has something to pack.
    db::goTo(area, 3);
    db::deleteRecord(area);
    db::workspace().closeCurrent();

    NTXAGENDA();
    EXPECT_EQ(agendaRows().find("BORRADA"), std::string::npos);
    // Agenda.cdx holds three tags and each format index one, and every tag carries the live-row
    // condition.
    EXPECT_EQ(liveConditions("Agenda.cdx"), 3);
    for (const char* cdx : {"FmtAge1.cdx", "FmtAge2.cdx", "FmtAge3.cdx"})
        EXPECT_EQ(liveConditions(cdx), 1) << cdx;
    const auto keys = kxtest::cdx::indexDump(startFile("Agenda.cdx"), "AGENDA", "char");
    if (!keys) GTEST_SKIP() << "index_dump is not installed";
    // Keys are in name order. After the pack, ALONSO moves from record 4 to record 3 because the
    // deleted record 3 is gone.
    EXPECT_EQ(*keys,
              (kxtest::cdx::DumpedKeys{{"ALONSO", 3}, {"EJEMPLO DE CONTACTO, S.L.", 1}, {"ZAPATA", 2}}));
}

// With Agenda.cdx removed, opening the agenda rebuilds the three tags. Each tag then holds two
// keys, the seed card and MARTIN, and the rows are kept.
TEST_F(AgendaTables, AnAgendaThatLostItsIndexGetsItsThreeTagsWhenItOpens) {
    CREAAGENDA();
    addCards({{"MARTIN", "K1", "28001"}});
    std::filesystem::remove(startFile("Agenda.cdx"));
    ScopedHeadless headless;
    AGENDA();
    ASSERT_NE(window(), nullptr);
    closeWindow();
    for (const char* tag : {"AGENDA", "AGECLA", "AGEPOS"}) {
        const auto keys = kxtest::cdx::indexDump(startFile("Agenda.cdx"), tag, "char");
        if (!keys) GTEST_SKIP() << "index_dump is not installed";
        EXPECT_EQ(keys->size(), 2u) << tag;
    }
    EXPECT_NE(agendaRows().find("MARTIN"), std::string::npos);
}

TEST_F(AgendaTables, ATableThatDoesNotOpenOpensNothingAndLeavesTheOptionUnchecked) {
    CREAAGENDA();
    kxtest::LockHolder holder;
    // The holder keeps FmtAge3.dbf open exclusively for writing, so AGENDA cannot open that table.
    ASSERT_EQ(holder.send("open exclusive write " + startFile("FmtAge3.dbf").string()), "ok");
    ScopedHeadless headless;
    AGENDA();
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(item->lChecked);
    // The failure is reported by a shown message rather than an open window.
    EXPECT_FALSE(shown.empty());
}

}  // namespace
}  // namespace kx::agenda
