// The report tree of a catalogue: visible rows, groups and subgroups (the empty-named one), running a report
// by its node with the user's rights, and the option's dialog with its item checked while it is open.

#include <gtest/gtest.h>

#include "foundation/settings.h"
#include "menus/menu_table.h"
#include "menus/option_registry.h"
#include "menus/report_tree.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/dialog.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tests/menus/menu_fixture.h"
#include "ui/tree_view.h"

namespace kx::menus {
namespace {

using namespace rt::literals;
using kit::headless::ScopedHeadless;
using kit::headless::Script;
using rt::Value;

// Builds a small report catalogue on disk and checks how the report tree is drawn from it and how
// a selected node is run. The fixture writes six rows and the index tags, then closes its work
// area, so each test opens the catalogue itself under the alias "Listados". For the fixture's
// lifetime MNU_RUN records each report code it is called with in ran. Message boxes land in the
// fixture's shown list, and both lists grow over a test, so they are checked as running totals.
// The last two tests reach the same functions through the option's menu item and by name, and
// field builds one {name, type, length, 0} column description for db::createTable.
Value field(const char* name, const char* type, int length) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(0)});
}

// One catalogue record, its members in the column order CODIGO, NIVEL1, NIVEL2, TITULO, VISIBLE,
// FUNCION, ACCESOS.
struct Row {
    const char *cCode, *cGroup, *cSubgroup, *cTitle, *cVisible, *cFunction, *cAccess;
};

class ReportTree : public kxtest::MenuTest {
  protected:
    ReportTree() {
        // The lambda captures this, so the destructor must unregister it before the fixture goes
        // away. It records the first argument's text and returns an empty Value.
        rt::registerFunction("MNU_RUN", [this](rt::Args a) { return ran.push_back(a[0].string()), Value(); });
        // R4 is hidden by ".F.". R5's VISIBLE text is not a complete expression, and neither group
        // B nor group C reaches the tree. R3 has no FUNCION, and R6 is the only row whose ACCESOS
        // lacks 07.
        const Row rows[] = {
            {"R1", "A", "", "Uno", "", "MNU_RUN(\"R1\")", "07"},
            {"R2", "A", "S1", "Dos", ".T.", "MNU_RUN(\"R2\")", "07"},
            {"R3", "A", "", "Tres", "", "", "07"},
            {"R4", "B", "S2", "Cuatro", ".F.", "", "07"},
            {"R5", "C", "", "Cinco", "NOEXISTE(", "", "07"},
            {"R6", "D", "", "Seis", "", "MNU_RUN(\"R6\")", "AB"},
        };
        const std::string file = path("Listados.dbf");
        EXPECT_TRUE(db::createTable(
            file, Value::arrayOf({field("CODIGO", "C", 6), field("NIVEL1", "C", 10), field("NIVEL2", "C", 10),
                                  field("TITULO", "C", 20), field("VISIBLE", "C", 20),
                                  field("FUNCION", "C", 30), field("ACCESOS", "C", 10)})));
        EXPECT_TRUE(db::useArea(true, file, "MAKER", false, false));
        // fieldPut numbers fields from 1, so ++n walks columns 1 to 7 in the order of Row's
        // members.
        for (const Row& r : rows) {
            db::appendBlank();
            std::size_t n = 0;
            for (const char* value :
                 {r.cCode, r.cGroup, r.cSubgroup, r.cTitle, r.cVisible, r.cFunction, r.cAccess})
                db::fieldPut(++n, Value::string(value));
        }
        // The tree order keys on NIVEL1 alone, so rows with the same group keep record order,
        // giving R1, R2, R3 in group A.
        EXPECT_TRUE(db::createTag("ARBOL", "NIVEL1"));
        EXPECT_TRUE(db::createTag("UCODIGO", "UPPER(CODIGO)"));
        EXPECT_TRUE(db::createTag("CODIGO", "CODIGO"));
        // Closing here lets each test open the file under its own alias and mode.
        db::workspace().closeCurrent();
    }
    ~ReportTree() override { rt::registerFunction("MNU_RUN", nullptr); }
    std::vector<std::string> ran;
};

// Texts as the rows hold them, blanks on the right left out.
std::vector<std::string> trimmed(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& text : texts)
        out.emplace_back(rt::rtrim(text));
    return out;
}

// Prompts of the direct children of a node, in tree order, right-trimmed.
std::vector<std::string> children(const std::vector<std::shared_ptr<ui::TTVItemKX>>& items) {
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(item->cPrompt);
    return trimmed(out);
}

TEST_F(ReportTree, VisibleRowsMakeGroupsSubgroupsAndReportsThatRun) {
    ScopedHeadless headless{Script()};
    auto window = kit::TDialog::NewInMemory(0, 0, 300, 300, "Árbol"_cp);
    auto tree = std::make_shared<ui::TKXTreeView>();
    tree->New(0, 0, window.get(), std::nullopt, std::nullopt, true);
    ASSERT_TRUE(db::useArea(true, path("Listados.dbf"), "Listados", true, false));
    TreeLists lists;
    // Fills lists with one entry per node in walk order, alongside the tree itself.
    CONSTRUYEARBOL("Listados", *tree, nullptr, lists);
    EXPECT_EQ(trimmed(lists.aTexts),
              (std::vector<std::string>{"A", "Uno", "S1", "Dos", "", "Tres", "D", "Seis"}));
    // Levels 1, 2 and 3 are group, subgroup and report; the empty subgroup still counts as a
    // level-2 entry.
    EXPECT_EQ(lists.aLevels, (std::vector<int>{1, 3, 2, 3, 2, 3, 1, 3}));
    ASSERT_EQ(children(tree->aItems), (std::vector<std::string>{"A", "D"}));
    // A report without subgroup after one with a subgroup stands under its group, beside an empty subgroup.
    EXPECT_EQ(children(tree->aItems[0]->aItems), (std::vector<std::string>{"Uno", "S1", "", "Tres"}));
    EXPECT_EQ(children(tree->aItems[0]->aItems[1]->aItems), std::vector<std::string>{"Dos"});

    struct Case {
        std::shared_ptr<ui::TTVItemKX> node;
        bool lClosed;
        std::vector<std::string> ran;
        std::size_t nBoxes;
    };
    // Neither ran nor shown is cleared between cases, so each row expects the total so far: R1
    // runs once, "Empty" is the first box and the refusal is the second.
    const Case cases[] = {
        {tree->aItems[0], false, {}, 0},                // a group runs nothing
        {tree->aItems[0]->aItems[1], false, {}, 0},     // nor does a subgroup
        {tree->aItems[0]->aItems[0], true, {"R1"}, 0},  // a report the user may run
        {tree->aItems[0]->aItems[3], true, {"R1"}, 1},  // an empty FUNCION says "Empty"
        {tree->aItems[1]->aItems[0], true, {"R1"}, 2},  // not his: refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node->cPrompt);
        tree->Select(*c.node);
        // The result is true for every report node, whether it ran, was empty or was refused, and
        // false for a group or subgroup.
        EXPECT_EQ(EXECLISTADO("Listados", *tree, lists, false), c.lClosed);
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(shown.size(), c.nBoxes);
    }
    EXPECT_EQ(shown.at(0).cText, "Empty");
    EXPECT_EQ(shown.at(1).cText, "No dispone de permisos para ejecutar este listado.");
    EXPECT_EQ(shown.at(1).cTitle, " Atención"_cp);
    // Ends the in-memory window the tree was built in.
    window->End();
}

TEST_F(ReportTree, TheOptionShowsItsDialogWithItsItemChecked) {
    makeUsers({{"07", std::string(10, '2')}});
    // The users table and a one-option menu must exist before OMENUINIT reads them; the option's
    // slot is then looked up by its name.
    makeMenu("MenuWin", {{.nType = 0, .cItem = "&Listados"},
                         {.nType = 1, .cItem = "&Árbol"_cp, .cName = "ArbolDeListados"},
                         {.nType = 3},
                         {.nType = 4}});
    OMENUINIT();
    const int slot = OptionSlot("ArbolDeListados");
    bool checkedWhileOpen = false;
    // Run executes while the dialog is open and before Click(411) ends it, so checkedWhileOpen
    // captures the item mid-dialog; the check after the call shows the item is cleared again on
    // close.
    ScopedHeadless headless(Script().Run([&] { checkedWhileOpen = OptionItem(slot)->lChecked; }).Click(411));
    EXPECT_TRUE(ARBOLDELISTADOS());
    EXPECT_TRUE(checkedWhileOpen);
    EXPECT_FALSE(OptionItem(slot)->lChecked);
    // Exactly one dialog was shown, with resource 20147 and the catalogue's name as its title.
    ASSERT_EQ(headless->Recordings().size(), 1u);
    EXPECT_EQ(headless->Recordings()[0].cResource, "20147");
    EXPECT_EQ(headless->Recordings()[0].cTitle, "Listados");
    EXPECT_FALSE(db::workspace().area("Listados"));  // the catalogue is closed with the window
}

// Called by name, the tree crosses by its handle, its lists come back in the caller's arrays and the
// catalogue is the current work area.
TEST_F(ReportTree, ItsFunctionsAnswerByName) {
    // The one scripted click is consumed by the BRWLISTADOS dialog at the end; the calls before it
    // open no dialog.
    ScopedHeadless headless(Script().Click(411));
    auto window = kit::TDialog::NewInMemory(0, 0, 300, 300, "Árbol"_cp);
    auto tree = std::make_shared<ui::TKXTreeView>();
    tree->New(0, 0, window.get(), std::nullopt, std::nullopt, true);
    ASSERT_TRUE(db::useArea(true, path("Listados.dbf"), "Listados", true, false));
    // The tree crosses as its window handle wrapped in an integer Value.
    const Value hTree = Value::integer(tree->hWnd);
    // The handle, an empty second value and three arrays that the function fills in place.
    std::vector<Value> built{hTree, Value(), Value::newArray(), Value::newArray(), Value::newArray()};
    EXPECT_EQ(rt::callFunction("CONSTRUYEARBOL", built).asInteger(), tree->hWnd);
    ASSERT_EQ(children(tree->aItems), (std::vector<std::string>{"A", "D"}));
    // Eight texts, as in the first test; one level entry reads 1 and one code entry reads R1, the
    // code of Uno.
    EXPECT_EQ(built[2].array().size(), 8u);
    EXPECT_EQ(built[3].array().at(1).asInteger(), 1);
    EXPECT_EQ(rt::rtrim(built[4].array().at(2).string()), "R1");

    tree->Select(*tree->aItems[0]->aItems[0]);
    // The handle, the code array just filled, and the same false the first test passes.
    std::vector<Value> run{hTree, built[4], Value::logical(false)};
    EXPECT_TRUE(rt::callFunction("EXECLISTADO", run).asLogical());
    EXPECT_EQ(ran, std::vector<std::string>{"R1"});

    rt::callFunction("M", {Value::string("Hola"), Value::string("Aviso")});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cText, "Hola");
    EXPECT_EQ(shown[0].cTitle, "Aviso");

    // Only the fourth argument is checked, as the recorded title; the other arguments are passed
    // as given.
    rt::callFunction("BRWLISTADOS", {Value::integer(0), Value::string("Listados"), Value::logical(false),
                                     Value::string("Mis listados"), Value::logical(false), Value::integer(0),
                                     Value::logical(false)});
    ASSERT_EQ(headless->Recordings().size(), 1u);
    EXPECT_EQ(headless->Recordings()[0].cResource, "20147");
    EXPECT_EQ(headless->Recordings()[0].cTitle, "Mis listados");
    window->End();
}

}  // namespace
}  // namespace kx::menus
