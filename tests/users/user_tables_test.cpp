// The user tables of a new or damaged installation: their layout and seed rows as other xBase readers see
// them, the backup copy restored before anything is created, the indexes rebuilt, and the cipher key.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/os/file_functions.h"
#include "platform/os/profile.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/users/users_fixture.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using kxtest::l;
using kxtest::n;
using kxtest::s;
using rt::Value;

class UserTables : public kxtest::UsersTest {
  protected:
    // dbfread prints each field as name:type and length, and then the record length.
    std::string fieldsOf(const std::string& table) {
        return kxtest::runPython(
            "import dbfread\nt = dbfread.DBF('" + startFile(table).string() +
            "')\nprint(' '.join('%s:%s%d' % (f.name, f.type, f.length) for f in t.fields))\n"
            "print(t.header.recordlen)\n");
    }
    // CCLAVE's stored form, at the field's width of 20.
    std::string clave(const std::string& typed) { return StoredForm(typed, 20); }
};

TEST_F(UserTables, ANewInstallationHasTheSupervisorAndTheAdministratorsOnly) {
    KXW_CREAUSUARIOS(true);
    // 1501 is the 1500 bytes of the 27 fields plus the DBF row's deletion flag byte. For example,
    // CCODIGO 2 + CNOMBRE 25 + CCLAVE 20 + LACTIVO 1 + four ACCESOS of 255 gives 1068.
    EXPECT_EQ(
        fieldsOf("Usuarios.dbf"),
        "CCODIGO:C2 CNOMBRE:C25 CCLAVE:C20 LACTIVO:L1 ACCESOS1:C255 ACCESOS2:C255 ACCESOS3:C255 "
        "ACCESOS4:C255 LLOGO:L1 ULTEMPRESA:C3 GRUPO:C3 ULTMATRIZ:C2 ESTADO:C1 CHGPASS:L1 CADUCAPAS:L1 "
        "DIASVIGEN:N3 PREAVISO:N2 PREGUNTA:C200 RESPUESTA:C200 DFECHA:D8 TRY:N1 NOCOPIAS:L1 LOOK2010:L1 "
        "LVERESCORV:L1 LPERESCORV:L1 LEXCLIENT:L1 LORVANRESP:L1\n1501\n");
    const std::string all2(255, '2');
    const std::string rows = dbfread("Usuarios.dbf");
    EXPECT_EQ(rows.substr(0, rows.find(" CCLAVE=")), "  CCODIGO=\"00\" CNOMBRE=\"Supervisor\"");
    EXPECT_NE(
        rows.find(" LACTIVO=F ACCESOS1=\"" + all2 + "\" ACCESOS2=\"" + all2 + "\" ACCESOS3=\"" + all2 +
                  "\" ACCESOS4=\"" + all2 +
                  "\" LLOGO=T ULTEMPRESA=\"\" GRUPO=\"000\" ULTMATRIZ=\"\" ESTADO=\"1\" CHGPASS=T "
                  "CADUCAPAS=F DIASVIGEN=0 PREAVISO=0 PREGUNTA=\"\" RESPUESTA=\"\" DFECHA=2011-03-15 TRY=3 "
                  "NOCOPIAS=F LOOK2010=F LVERESCORV=T LPERESCORV=T LEXCLIENT=T LORVANRESP=T\n"),
        std::string::npos)
        << rows;
    // The only newline is the last character, so the table has a single row.
    EXPECT_EQ(rows.find('\n'), rows.size() - 1) << "one row only";
    // No password: the enciphered 20 blanks, never blanks in the clear.
    EXPECT_EQ(userField("00", "CCLAVE").string(), Encipher(std::string(20, ' '), kxtest::kTestKey));

    EXPECT_EQ(dbfread("GrpUser.dbf"), "  CODIGO=\"000\" DESCRIPC=\"Administradores\" ACCESOS1=\"" + all2 +
                                          "\" ACCESOS2=\"" + all2 + "\" ACCESOS3=\"" + all2 +
                                          "\" ACCESOS4=\"" + all2 +
                                          "\" CADUCAPAS=F DIASVIGEN=30 PREAVISO=7\n");
    // No KX_ACONFIG answer is set in this test, and no Config.dbf is made.
    EXPECT_FALSE(os::fileExists(startPath("Config.dbf")));
    EXPECT_FALSE(ConfigPresent());

    // The areas are closed before the indexes are read by the outside dump tool.
    db::workspace().closeAll();
    struct Tag {
        const char* cdx;
        const char* tag;
        kxtest::cdx::DumpedKeys keys;
    };
    // Each tag holds one key pointing at record 1. The NOMBRE key is in capitals.
    for (const Tag& t :
         {Tag{"Usuarios.cdx", "CODIGO", {{"00", 1}}}, Tag{"Usuarios.cdx", "NOMBRE", {{"SUPERVISOR", 1}}},
          Tag{"Usuarios.cdx", "GRUPO", {{"000", 1}}}, Tag{"GrpUser.cdx", "CODIGO", {{"000", 1}}}}) {
        const auto keys = kxtest::cdx::indexDump(startFile(t.cdx), t.tag, "char");
        // Without the dump tool the test stops here, skipped rather than failed.
        if (!keys) GTEST_SKIP() << "index_dump is not installed";
        EXPECT_EQ(*keys, t.keys) << t.cdx << " " << t.tag;
    }
    // The three tags of Usuarios.cdx give three copies of the expression.
    EXPECT_EQ(kxtest::runPython("import dbfread\nprint(open('" + startFile("Usuarios.cdx").string() +
                                "', 'rb').read().count(b'.NOT. DELETED()'))\n"),
              "3\n");
}

TEST_F(UserTables, TheHostsConfigurationFieldsAndTheLookTableGetARowPerUser) {
    // The host answers with one extra field, CNOTAS, character, 40 wide.
    hooks.answers["KX_ACONFIG"] = Value::arrayOf({Value::arrayOf({s("CNOTAS"), s("C"), n(40), n(0)})});
    install({{"03", "Ana", "contraseña3"}});
    std::filesystem::remove(startFile("Config.dbf"));
    std::filesystem::remove(startFile("Config.cdx"));
    std::filesystem::remove(startFile("ColorW.dbf"));
    std::filesystem::remove(startFile("ColorW.cdx"));
    makeFontsTable();
    KXW_CREAUSUARIOS(true);
    EXPECT_TRUE(ConfigPresent());
    // Config.dbf gets one row per user, with the host's field left empty.
    EXPECT_EQ(dbfread("Config.dbf"), "  CCODIGO=\"00\" CNOTAS=\"\"\n  CCODIGO=\"03\" CNOTAS=\"\"\n");
    const std::string colours = dbfread("ColorW.dbf");
    EXPECT_EQ(colours.substr(0, 15), "  CCODIGO=\"00\" ");
    EXPECT_NE(colours.find("\n  CCODIGO=\"03\" "), std::string::npos);
    // Without the host's fields there is no Config.dbf.
    hooks.answers["KX_ACONFIG"] = Value::newArray();
    std::filesystem::remove(startFile("Config.dbf"));
    KXW_CREAUSUARIOS(true);
    EXPECT_FALSE(os::fileExists(startPath("Config.dbf")));
}

TEST_F(UserTables, TheBackupIsRestoredBeforeAnythingIsCreated) {
    install({{"05", "Luis", "secretoluis"}});
    // The first call writes the .seg and .sgx copies.
    PrepareUserTables(true);  // makes the copy
    ASSERT_TRUE(os::fileExists(startPath("Usuarios.seg")));
    ASSERT_TRUE(os::fileExists(startPath("Usuarios.sgx")));
    std::filesystem::remove(startFile("Usuarios.dbf"));
    std::filesystem::remove(startFile("Usuarios.cdx"));
    // Luis comes back with his stored password, so the copy was restored before a new table with
    // only the Supervisor could be made.
    PrepareUserTables(true);
    EXPECT_EQ(userField("05", "CNOMBRE").string().substr(0, 4), "Luis");
    EXPECT_EQ(userField("05", "CCLAVE").string(), clave("secretoluis"));
    // Without lCreate as well.
    std::filesystem::remove(startFile("Usuarios.dbf"));
    PrepareUserTables(false);
    EXPECT_EQ(userField("05", "CNOMBRE").string().substr(0, 4), "Luis");
}

TEST_F(UserTables, ALostIndexPacksBothTablesAndBuildsTheirTags) {
    install({{"01", "Borrado", ""}, {"02", "Zoe", "contrasena"}});
    // The table is opened under its own alias so one row can be deleted directly.
    ASSERT_TRUE(db::useArea(true, startPath("Usuarios.dbf"), "FILLER", false, false));
    db::setOrder(n(1));
    ASSERT_TRUE(db::seek(s("01"), false));
    db::deleteRecord(*db::workspace().currentArea());
    db::workspace().closeCurrent();
    std::filesystem::remove(startFile("Usuarios.cdx"));
    // With the index gone, KXW_CREAUSUARIOS(false) rebuilds it. The rows read back no longer
    // include "01", and the rebuilt NOMBRE tag holds only the two rows left.
    KXW_CREAUSUARIOS(false);
    const std::string rows = dbfread("Usuarios.dbf");
    EXPECT_EQ(rows.find("\"01\""), std::string::npos) << rows;
    db::workspace().closeAll();
    const auto keys = kxtest::cdx::indexDump(startFile("Usuarios.cdx"), "NOMBRE", "char");
    if (!keys) GTEST_SKIP() << "index_dump is not installed";
    EXPECT_EQ(*keys, (kxtest::cdx::DumpedKeys{{"SUPERVISOR", 1}, {"ZOE", 2}}));
}

TEST_F(UserTables, AMissingGroupsTableIsMadeAndTheUsersStay) {
    install({{"04", "Eva", "contrasena"}});
    std::filesystem::remove(startFile("GrpUser.dbf"));
    std::filesystem::remove(startFile("GrpUser.cdx"));
    // Only the groups table is made again. Eva's row in Usuarios.dbf stays.
    KXW_CREAUSUARIOS(true);
    EXPECT_NE(dbfread("GrpUser.dbf").find("\"Administradores\""), std::string::npos);
    EXPECT_EQ(userField("04", "CNOMBRE").string().substr(0, 3), "Eva");
}

TEST_F(UserTables, TheCipherKeyIsASettingMadeOnlyWithANewUsersTable) {
    struct Case {
        const char* name;
        std::optional<std::string> key;  // nothing: no setting
        bool withTable;
        bool allowed;
    };
    // A missing key is allowed only when there is no users table yet. A key that fails IsCipherKey
    // (too short, capitals or a digit) is refused with or without a table.
    for (const Case& c : {Case{"no key, no tables", std::nullopt, false, true},
                          Case{"valid key", std::string(kxtest::kTestKey), true, true},
                          Case{"no key beside a table", std::nullopt, true, false},
                          Case{"short key", std::string("abc"), true, false},
                          Case{"capitals", std::string(30, 'A'), false, false},
                          Case{"digits", std::string(29, 'a') + "1", true, false}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(startFile("kx.ini"));
        std::filesystem::remove(startFile("Usuarios.dbf"));
        if (c.key) writeKey(*c.key);
        // A one-byte file under the table's name is enough to count as an existing table.
        if (c.withTable) std::ofstream(startFile("Usuarios.dbf")) << "x";
        // A refused case shows one box, and its script closes it with 101.
        kit::headless::ScopedHeadless headless(c.allowed ? kit::headless::Script()
                                                         : kit::headless::Script().Click(101));
        EXPECT_EQ(CheckCipherKey(), c.allowed);
        EXPECT_EQ(headless->Recordings().size(), c.allowed ? 0u : 1u);
        if (!c.allowed) {
            EXPECT_NE(kxtest::shownDialogs(headless->Recordings())[0].find("CipherKey"), std::string::npos);
            // A refused check writes nothing: the setting stays absent or keeps the rejected
            // value.
            EXPECT_EQ(os::findProfileString(startFile("kx.ini"), "Users", "CipherKey"), c.key)
                << "nothing invented";
        }
    }
    std::filesystem::remove(startFile("kx.ini"));
    std::filesystem::remove(startFile("Usuarios.dbf"));
    // With neither file present, creating the tables writes a key that passes IsCipherKey and
    // enciphers the Supervisor's 20 blanks with it.
    KXW_CREAUSUARIOS(true);
    const std::optional<std::string> made = os::findProfileString(startFile("kx.ini"), "Users", "CipherKey");
    ASSERT_TRUE(made);
    EXPECT_TRUE(IsCipherKey(*made));
    EXPECT_EQ(userField("00", "CCLAVE").string(), Encipher(std::string(20, ' '), *made));
}

}  // namespace
}  // namespace kx::users
