/*
 * Tests views built with VIEWBEGIN and VIEWADD, opened with NOPENVIEW and closed with RESTOREVIEW.
 * It covers per-table alias numbering and reuse, the order ids are handed out in, child views that
 * reuse their parent's tables, cleanup after a failure, the handle budget, temporary tables with
 * their tags and files, index chains taken from AINDEXCHAIN, and company paths. _N_FILES is read
 * as the count of files the views hold open.
 */
#include <filesystem>

#include "platform/db/engine.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tables/data_location.h"
#include "tables/views.h"
#include "tests/tables/tables_fixture.h"

namespace kx::tables {
namespace {

class Views : public kxtest::TablesTest {
  protected:
    void SetUp() override {
        makeTable("Usuarios.dbf", 3);
        makeTable("Grupos.dbf", 1);
        CPATHDBF(root.path().string() + "/");
        CPATHTMP(root.path().string() + "/");
    }
    // A view of the given tables; its id.
    int open(std::initializer_list<const char*> files, std::vector<std::string>* aliases = nullptr,
             int parent = 0) {
        VIEWBEGIN();
        for (const char* file : files)
            VIEWADD(file, nullptr, {});
        return NOPENVIEW(aliases, parent);
    }
    // A number of 0 means no area uses the alias.
    bool isOpen(const std::string& alias) { return db::workspace().numberOf(alias) != 0; }
};

TEST_F(Views, AliasesAreNumberedPerTableAndReusedAfterTheirViewCloses) {
    std::vector<std::string> first, second, third;
    // The first view takes Usuarios1 and Grupos1. Usuarios1 is then taken, so the second view's
    // table becomes Usuarios2.
    int one = open({"Usuarios", "Grupos"}, &first);
    int two = open({"Usuarios"}, &second);
    EXPECT_EQ(first, (std::vector<std::string>{"Usuarios1", "Grupos1"}));
    EXPECT_EQ(second, (std::vector<std::string>{"Usuarios2"}));
    EXPECT_EQ(rt::upper(db::workspace().currentArea()->alias()), "USUARIOS2");
    // Three files: two from the first view and one from the second.
    EXPECT_EQ(_N_FILES(), 3);
    EXPECT_TRUE(RESTOREVIEW(one));
    EXPECT_FALSE(isOpen("Usuarios1"));
    EXPECT_TRUE(isOpen("Usuarios2"));
    // Closing view one freed both its id and Usuarios1, so the new view gets them back.
    int three = open({"Usuarios"}, &third);
    EXPECT_EQ(third, (std::vector<std::string>{"Usuarios1"}));
    EXPECT_EQ(three, one);
    RESTOREVIEW(two);
    RESTOREVIEW(three);
    EXPECT_EQ(_N_FILES(), 0);
}

TEST_F(Views, IdsComeBackOldestFirstAndAClosedIdIsRefused) {
    int one = open({"Usuarios"});
    int two = open({"Grupos"});
    EXPECT_EQ(one, 1);
    EXPECT_EQ(two, 2);
    // Ids 1 and 2 are freed in that order, and a second close or id 0 is refused. The next opens
    // take 1, then 2, then 7, because 7 was freed after them.
    EXPECT_TRUE(RESTOREVIEW(1));
    EXPECT_TRUE(RESTOREVIEW(2));
    EXPECT_FALSE(RESTOREVIEW(2));
    EXPECT_FALSE(RESTOREVIEW(0));
    EXPECT_EQ(open({"Usuarios"}), 1);
    // An id no view ever had closes nothing and is handed out next.
    EXPECT_TRUE(RESTOREVIEW(7));
    EXPECT_EQ(open({"Grupos"}), 2);
    EXPECT_EQ(open({"Grupos"}), 7);
}

TEST_F(Views, AChildViewReusesItsParentsTableAndPutsItsPositionBack) {
    std::vector<std::string> parentAliases, childAliases;
    int parent = open({"Usuarios"}, &parentAliases);
    db::workspace().area("Usuarios1")->goTo(2);
    // Given the parent's id, the child uses Usuarios1 instead of opening Usuarios2. Closing the
    // child closes only Grupos1 and moves Usuarios1 back from record 3 to record 2, where it stood
    // when the child opened.
    int child = open({"Usuarios", "Grupos"}, &childAliases, parent);
    EXPECT_EQ(childAliases, (std::vector<std::string>{"Usuarios1", "Grupos1"}));
    db::workspace().area("Usuarios1")->goTo(3);
    EXPECT_TRUE(RESTOREVIEW(child));
    EXPECT_TRUE(isOpen("Usuarios1"));
    EXPECT_FALSE(isOpen("Grupos1"));
    EXPECT_EQ(db::workspace().area("Usuarios1")->recno(), 2u);
}

TEST_F(Views, AViewWhoseSecondTableFailsLeavesNothingOpen) {
    // "Falta" does not exist, so the view fails after opening Usuarios, which is then closed.
    EXPECT_EQ(open({"Usuarios", "Falta"}), 0);
    EXPECT_TRUE(db::workspace().usedNumbers().empty());
    EXPECT_EQ(_N_FILES(), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cBox, "MSGSTOP");
    EXPECT_EQ(errorCode, 0);
    // A quiet view tells nothing.
    VIEWBEGIN(true);
    VIEWADD("Falta", nullptr, {});
    EXPECT_EQ(NOPENVIEW(), 0);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(Views, TheHandleBudgetStopsAViewWithItsMessage) {
    // A budget of 15 refuses even a one-table view, and the refusal shows an alert.
    NHANDLERS(15);
    EXPECT_EQ(open({"Usuarios"}), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cBox, "MSGALERT");
}

TEST_F(Views, ATemporaryTableTakesItsSourcesStructureAndIsErasedWithItsView) {
    std::string alias;
    std::vector<std::string> aliases;
    VIEWBEGIN();
    VIEWADD("Usuarios", nullptr, {});
    // The source "1" gives the temporary table Usuarios' four fields. It opens as Tmp001 in the
    // temporary folder, and both tables are counted in _N_FILES.
    VIEWADDTEMP("Tmp", &alias, "1");
    int id = NOPENVIEW(&aliases);
    ASSERT_NE(id, 0);
    EXPECT_EQ(alias, "Tmp001");
    EXPECT_EQ(aliases[1], "Tmp001");
    EXPECT_TRUE(std::filesystem::exists(root / "Tmp00KX0.dbf"));
    EXPECT_EQ(db::workspace().area("Tmp001")->fieldCount(), 4u);
    EXPECT_EQ(_N_FILES(), 2);
    EXPECT_TRUE(RESTOREVIEW(id));
    EXPECT_FALSE(std::filesystem::exists(root / "Tmp00KX0.dbf"));
    EXPECT_EQ(_N_FILES(), 0);
}

TEST_F(Views, ATemporaryTablesTagsAreNamedByItsPositionAndLeaveDeletedRowsOut) {
    std::string alias;
    VIEWBEGIN();
    VIEWADD("Usuarios", nullptr, {});
    // The temporary table is the view's second table, so its two tags are named TAG21 and TAG22
    // (table 2, tags 1 and 2). Each tag leaves out deleted rows, order 1 is active, and the index
    // file is the third counted file.
    VIEWADDTEMP("Tmp", &alias, "Usuarios1", {.aTagExprs = {"NOMBRE", "IMPORTE"}});
    int id = NOPENVIEW();
    ASSERT_NE(id, 0);
    db::WorkArea* temporary = db::workspace().area(alias);
    ASSERT_EQ(temporary->orderCount(), 2u);
    EXPECT_EQ(rt::upper(temporary->order(1).name()), "TAG21");
    EXPECT_EQ(rt::upper(temporary->order(2).name()), "TAG22");
    EXPECT_EQ(rt::upper(temporary->order(1).forExpression()), ".NOT. DELETED()");
    EXPECT_EQ(temporary->orderNumber(), 1u);
    EXPECT_EQ(_N_FILES(), 3);
    EXPECT_TRUE(RESTOREVIEW(id));
    // The index file is checked under both spellings of its extension.
    EXPECT_FALSE(std::filesystem::exists(root / "Tmp00KX0.cdx"));
    EXPECT_FALSE(std::filesystem::exists(root / "Tmp00KX0.Cdx"));
}

TEST_F(Views, IndexChainsComeFromTheHostByTheFirstEntryTheNameBegins) {
    // With no AINDEXCHAIN registered there is no chain list, so the answer is empty.
    EXPECT_TRUE(CALLINDEX("Usuarios").empty());  // no host list
    rt::registerFunction("AINDEXCHAIN", [](rt::Args) {
        return rt::Value::arrayOf({rt::Value::string("CLIENTES,CliCod"),
                                   rt::Value::string("usuarios , UsuCod , Usu Nom"),
                                   rt::Value::string("Usuarios2,Otro")});
    });
    // The name is trimmed, and each entry's first item is compared with the case ignored. The
    // first item that begins with the name wins, so "Usu" takes the usuarios line ahead of
    // Usuarios2. The remaining items are trimmed and lose their inner blanks ("Usu Nom" becomes
    // "UsuNom").
    EXPECT_EQ(CALLINDEX(" Usuarios "), (std::vector<std::string>{"UsuCod", "UsuNom"}));
    EXPECT_EQ(CALLINDEX("Usu"), (std::vector<std::string>{"UsuCod", "UsuNom"}));
    EXPECT_TRUE(CALLINDEX("Grupos").empty());
    // A view that takes its indexes from the chains counts one handle for the compound index.
    VIEWBEGIN();
    VIEWADD("Usuarios", nullptr, {}, {.lAutoIndex = true});
    int id = NOPENVIEW();
    // Replaced with one that answers nil before the assertion below, so the chain list does not
    // outlive this test even if that assertion fails.
    rt::registerFunction("AINDEXCHAIN", [](rt::Args) { return rt::Value(); });
    ASSERT_NE(id, 0);
    // Two files: the table and the compound index built from its chain.
    EXPECT_EQ(_N_FILES(), 2);
}

TEST_F(Views, PathsFollowTheCompanyLayout) {
    std::filesystem::create_directory(root / "EMP01");
    std::filesystem::copy_file(root / "Usuarios.dbf", root / "EMP01" / "Usuarios01.dbf");
    // With the company folder EMP01 and company code "01", a table opened on the company path
    // resolves to EMP01/Usuarios01. The first entry of _A_ENTORNO holds that path as its third
    // element.
    CDBFTABRX(root.path().string() + "/EMP01/");
    CCODEMP("01");
    VIEWBEGIN();
    VIEWADD("Usuarios", nullptr, {}, {.lCompanyPath = true});
    int id = NOPENVIEW();
    ASSERT_NE(id, 0);
    EXPECT_EQ(rt::upper(_A_ENTORNO().array().at(1).array().at(3).string()),
              rt::upper(root.path().string() + "/EMP01/Usuarios01"));
}

}  // namespace
}  // namespace kx::tables
