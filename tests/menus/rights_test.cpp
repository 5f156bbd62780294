// Report rights of the catalogues (two-character codes in ACCESOS) and of the report dictionary
// (three-character entries in ACCESO1 + ACCESO2): the rules as case tables, and what the editors write back.

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/settings.h"
#include "menus/dictionary_rights.h"
#include "menus/report_rights.h"
#include "platform/db/engine.h"
#include "platform/db/work_area.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "tests/menus/menu_fixture.h"

namespace kx::menus {
namespace {

using rt::Value;

// Checks the rules that decide whether a user may run a catalogue report or what access a user has
// to a dictionary report, and the writers that rewrite those access fields. The fixture builds
// either table in the test directory and leaves it open under its own alias, so the tests read and
// move it directly. In the case tables each lookup gets an explicit code and user and seeks the
// row. The writing tests load rights with AFILLACCESO, change some entries and write them back,
// receiving the codes whose fields had no room. field builds one {name, type, length, 0} column
// description for db::createTable.
Value field(const char* name, const char* type, int length) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(0)});
}

class Rights : public kxtest::MenuTest {
  protected:
    // Listados with rows {CODIGO, ACCESOS}; ACCESOS 10 wide; orders: tree, UPPER(CODIGO), CODIGO.
    void makeListados(const std::vector<std::pair<std::string, std::string>>& rows) {
        const std::string file = path("Listados.dbf");
        ASSERT_TRUE(db::createTable(
            file, Value::arrayOf({field("CODIGO", "C", 6), field("NIVEL1", "C", 20), field("NIVEL2", "C", 20),
                                  field("TITULO", "C", 30), field("VISIBLE", "C", 30),
                                  field("FUNCION", "C", 40), field("ACCESOS", "C", 10)})));
        // Left open under the alias Listados; only CODIGO and ACCESOS are filled.
        ASSERT_TRUE(db::useArea(true, file, "Listados", false, false));
        for (const auto& [code, access] : rows) {
            ASSERT_TRUE(db::appendBlank());
            db::fieldPut(1, Value::string(code));
            db::fieldPut(7, Value::string(access));
        }
        ASSERT_TRUE(db::createTag("ARBOL", "NIVEL1+NIVEL2"));
        ASSERT_TRUE(db::createTag("UCODIGO", "UPPER(CODIGO)"));
        ASSERT_TRUE(db::createTag("CODIGO", "CODIGO"));
    }
    // Informes as the installation has it, rows {INFORME, CATEGORIA, ACCESO1, ACCESO2}.
    void makeInformes(const std::vector<std::vector<std::string>>& rows) {
        const std::string file = path("Informes.dbf");
        ASSERT_TRUE(db::createTable(
            file,
            Value::arrayOf({field("INFORME", "C", 10), field("CATEGORIA", "C", 3), field("SUBCAT", "C", 3),
                            field("DESCRIPC", "C", 50), field("PRODUCTOS", "C", 40),
                            field("ACCESO1", "C", 200), field("ACCESO2", "C", 200)})));
        ASSERT_TRUE(db::useArea(true, file, "Informes", false, false));
        for (const auto& row : rows) {
            ASSERT_TRUE(db::appendBlank());
            db::fieldPut(1, Value::string(row[0]));
            db::fieldPut(2, Value::string(row[1]));
            db::fieldPut(6, Value::string(row[2]));
            db::fieldPut(7, Value::string(row.size() > 3 ? row[3] : ""));
        }
        // Tag names are T plus the key's length (T7, T9, T15, T24, T23), all distinct; the INFORME
        // tag is created first and so is order 1.
        for (const char* key : {"INFORME", "CATEGORIA", "UPPER(DESCRIPC)", "UPPER(CATEGORIA)+INFORME",
                                "UPPER(CATEGORIA+SUBCAT)"})
            ASSERT_TRUE(db::createTag(std::string("T") + std::to_string(std::strlen(key)), key));
    }
    static std::string fieldOf(const char* alias, std::uint32_t recno, const char* name) {
        db::WorkArea& area = *db::workspace().area(alias);
        db::goTo(area, recno);
        return std::string(rt::rtrim(db::fieldGet(area, db::fieldPos(area, name)).text()));
    }
};

TEST_F(Rights, ListingRuleAsACaseTable) {
    makeListados({{"L1", "AB07"}, {"L2", "AB 07"}, {"L3", "A07"}, {"L4", ""}, {"l5", "ab"}});
    struct Case {
        const char* cUser;
        const char* cCode;
        bool lAllowed;
    };
    // 07 passes on AB07, read as AB and 07, and on AB 07 once the blank is dropped. A07 reads as
    // A0 and 7, so no chunk is 07.
    const Case cases[] = {
        {"07", "L1", true},  {"07", "L2", true},  // blanks are not characters
        {"07", "L3", false},                      // chunks stand at odd positions only
        {"07", "L4", false}, {"00", "L4", true},  // the Supervisor runs everything
        {"AB", "l5", true},  {"ab", "L5", true},  // codes and users compare in capitals
        {"07", "ZZ", false},                      // a code gone from the catalogue
    };
    db::WorkArea& area = *db::workspace().area("Listados");
    db::setOrder(area, Value::integer(1));
    // The test starts at order 1 and record 3, which every call must leave as it found them.
    db::goTo(area, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cUser) + " " + c.cCode);
        EXPECT_EQ(CACCESOLISTADO("Listados",
                                 {.cCode = c.cCode, .lOtherUser = true, .lSeek = true, .cUserCode = c.cUser}),
                  c.lAllowed);
        // The catalogue's place is kept on every path.
        EXPECT_EQ(area.recno(), 3u);
        EXPECT_EQ(area.orderNumber(), 1u);
    }
    // The current row and the logged-in user by default; every report in the smallest edition.
    db::goTo(area, 4);
    // Record 4, L4, has an empty ACCESOS, so the logged-in user is refused; after LLUMINA(true)
    // the same call passes.
    EXPECT_FALSE(CACCESOLISTADO("Listados"));
    foundation::LLUMINA(true);
    EXPECT_TRUE(CACCESOLISTADO("Listados"));
}

TEST_F(Rights, GrantsAndDenialsRewriteAccesosWithoutBlanks) {
    makeListados(
        {{"L1", "AB07"}, {"L2", "AB 07"}, {"L3", ""}, {"L4", "ABCDEFGHIJ"}, {"L5", "07CD"}, {"L6", "A B"}});
    // One right per catalogue row for user 07: "2" where ACCESOS holds 07 and "0" where it does
    // not.
    RightsList rights = AFILLACCESO("Listados", "07");
    ASSERT_EQ(rights.size(), 6u);
    EXPECT_EQ(rights[0].cAccess, "2");
    EXPECT_EQ(rights[2].cAccess, "0");
    // "l2" finds L2, so FindRight compares codes without regard to case.
    FindRight(rights, "l2")->cAccess = "0";
    FindRight(rights, "L3")->cAccess = "2";
    FindRight(rights, "L4")->cAccess = "2";
    FindRight(rights, "L5")->cAccess = "0";
    // L2 "AB 07" loses 07 and becomes AB, and L3 gains 07. L4 already fills ACCESOS's ten
    // characters, so 07 has no room and L4 is returned untouched. L5 "07CD" loses 07, and L6,
    // unchanged, is rewritten as AB without its blank.
    const std::vector<std::string> left = LS_FILLACCESO("Listados", "07", rights);
    EXPECT_EQ(left, std::vector<std::string>{"L4"});  // full: keeps its rights, the administrator is told
    const char* expected[] = {"AB07", "AB", "07", "ABCDEFGHIJ", "CD", "AB"};
    for (std::uint32_t n = 1; n <= 6; ++n)
        EXPECT_EQ(fieldOf("Listados", n, "ACCESOS"), expected[n - 1]) << n;
}

TEST_F(Rights, DictionaryRuleAsACaseTable) {
    // Entries are a user code plus a level digit, read with blanks dropped: "AB207 1" gives AB
    // level 2 and 07 level 1. I4's entry "071" starts in ACCESO1 and ends in ACCESO2.
    makeInformes({{"I1", "C1", "AB207 1"}, {"I2", "C1", "AB2"}, {"I3", "C1", ""}, {"I4", "C1", "0", "71"}});
    struct Case {
        const char* cUser;
        const char* cCode;
        const char* cAccess;
    };
    const Case cases[] = {
        {"07", "I1", "1"}, {"AB", "I1", "2"}, {"07", "I2", "0"},  // no entry
        {"07", "I3", "0"}, {"00", "I3", "2"}, {"07", "I4", "1"},  // an entry across the two fields
    };
    // The seek uses order 1, the INFORME tag.
    db::setOrder(*db::workspace().area("Informes"), Value::integer(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cUser) + " " + c.cCode);
        // The user is set through EditedInformesUser, which lEditedUser tells the lookup to read.
        EditedInformesUser() = c.cUser;
        EXPECT_EQ(CACCESOINFORME("Informes", {.cCode = c.cCode, .lEditedUser = true, .lSeek = true}),
                  c.cAccess);
    }
}

TEST_F(Rights, EveryReportGetsAnExplicitEntryAndAFullOneIsLeft) {
    std::string full;
    // 133 three-character entries make 399 characters, split 200 and 199 over ACCESO1 and ACCESO2.
    // Their 400 characters leave no room for another entry.
    for (int n = 0; n < 133; ++n)
        full += (n < 10 ? "A" : "B") + std::to_string(n % 10) + "2";
    makeInformes(
        {{"I1", "C1", "AB2 071"}, {"I2", "C1", ""}, {"I3", "C2", full.substr(0, 200), full.substr(200)}});
    EditedInformesUser() = "07";
    RightsList rights = AFILLACCESO("Informes");
    ASSERT_EQ(rights.size(), 3u);
    EXPECT_EQ(rights[0].cAccess, "1");
    EXPECT_EQ(rights[1].cAccess, "0");
    FindRight(rights, "I1")->cAccess = "2";
    FindRight(rights, "I3")->cAccess = "1";
    // I1's 07 entry goes from 1 to 2, and I2, which has none, gets an explicit 070. I3 cannot take
    // 071, so it is returned with its fields unchanged.
    EXPECT_EQ(TI_FILLACCESO("Informes", rights), std::vector<std::string>{"I3"});
    db::setOrder(*db::workspace().area("Informes"), Value::integer(0));
    EXPECT_EQ(fieldOf("Informes", 1, "ACCESO1"), "AB2072");
    EXPECT_EQ(fieldOf("Informes", 2, "ACCESO1"), "070");  // "0" written too
    EXPECT_EQ(fieldOf("Informes", 3, "ACCESO1") + fieldOf("Informes", 3, "ACCESO2"), full);
}

}  // namespace
}  // namespace kx::menus
