// The groups window, the group dialog and the access-map editor driven as a user drives them in the headless
// back end, over the users window's view: the rows written, the boxes shown and the rights refused.

#include <gtest/gtest.h>

#include "foundation/settings.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/browse_tree.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/messages.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tests/users/users_fixture.h"
#include "users/access_map_editor.h"
#include "users/current_user.h"
#include "users/group_dialog.h"
#include "users/groups_window.h"
#include "users/table_view.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using kit::headless::Script;
using kxtest::l;
using kxtest::n;
using kxtest::s;
using rt::Value;

// kYes and kBoxOk share the id 101, so one click answers whichever box is up; the two names only
// tell which box a test expects there.
constexpr int kYes = 101, kNo = 102, kBoxOk = 101;
// Ids of the groups window's buttons; every script that runs the groups window itself ends with a
// click on kLeave, so GRPUSER returns and drive can read the recordings.
constexpr int kAdd = 201, kModify = 202, kDelete = 203, kMap = 204, kLeave = 206;
// Clicked only where the group is unused and its deletion asks to be confirmed; drive records no
// message box for that confirmation.
constexpr int kConfirmDelete = 552;

// Two options share the text "Listado" in different submenus; record 10 is a hidden option.
const std::vector<std::pair<int, std::string>> kMenu = {
    {0, "&Archivo"}, {1, "&Listado"}, {2, ""}, {1, "&Salir"}, {3, ""}, {0, "&Otros"},
    {1, "&Listado"}, {1, "&Agenda"},  {3, ""}, {9, "Autoch"}, {4, ""}, {5, ""}};

// Fixture with users 02 and 03 in group VEN and 04 in group 000, groups COM and VEN written
// straight into GrpUser.dbf, and the twelve-entry menu table; the tests see 000 listed first, then
// COM, then VEN.
class Groups : public kxtest::UsersTest {
  protected:
    // The rows are written before open(), so the view's areas open over tables that already hold
    // them.
    Groups() {
        install({{"02", "Ana", "clave0002", {{"GRUPO", s("VEN")}}},
                 {"03", "Luis", "clave0003", {{"GRUPO", s("VEN")}}},
                 {"04", "Eva", "clave0004", {{"GRUPO", s("000")}}}});
        // COM has no access anywhere and no user, which makes it the one group the deletion test
        // can remove.
        addGroup("COM", "Compras", std::string(255, '0'));
        addGroup("VEN", "Ventas", std::string(255, '1'));
        makeMenuTable("MenuWinZ.dbf", kMenu);
        open();
    }
    // Resets the view in the body so its areas go before the members declared after it, the browse
    // and the owner dialog, which would otherwise be destroyed first.
    ~Groups() override { view.reset(); }

    // Opens GrpUser.dbf on its own alias, appends one row and closes the area again, so the table
    // holds the row before the view opens it.
    void addGroup(const std::string& cCode, const std::string& cName, const std::string& cAccess) {
        ASSERT_TRUE(db::useArea(true, startPath("GrpUser.dbf"), "MAKER", true, false));
        ASSERT_TRUE(db::appendBlank());
        db::fieldPut(db::fieldPos("CODIGO"), Value::string(cCode));
        db::fieldPut(db::fieldPos("DESCRIPC"), Value::string(cName));
        // The same access string goes into all four access fields.
        for (const char* cField : {"ACCESOS1", "ACCESOS2", "ACCESOS3", "ACCESOS4"})
            db::fieldPut(db::fieldPos(cField), Value::string(cAccess));
        db::fieldPut(db::fieldPos("CADUCAPAS"), l(false));
        db::workspace().closeCurrent();
    }
    // The users window's view: Usuarios, ColorW, the menu table, GrpUser.
    void open() {
        const std::string cFolder = foundation::CPATHSTART();
        view = std::make_unique<TableView>(std::vector<ViewMember>{{"Usuarios", cFolder, true},
                                                                   {"ColorW", cFolder},
                                                                   {"MenuWinZ", cFolder},
                                                                   {"GrpUser", cFolder, true}});
        ASSERT_TRUE(view->opened());
        // Alias 1 is the users table. UsersTablesOf gives the set of aliases the screens work on;
        // the last test shows the groups alias yields the same set.
        t = *UsersTablesOf(view->alias(1));
        // Order 1 on both tables lets group() and user() find a row by seeking its code.
        for (const std::string& cAlias : {t.cUsers, t.cGroups})
            db::setOrder(*db::workspace().area(cAlias), Value::integer(1));
        // The owner dialog and the browse over the users alias stand in for the users window;
        // MAPUSER edits the row that the browse's alias is standing on.
        owner = kit::TDialog::NewInMemory(0, 0, 200, 300, "Usuarios");
        users = std::make_shared<kit::TWBrowse>();
        users->New(0, 0, 200, 100, nullptr, {"Cod."}, {30}, owner.get(), "", {}, {}, nullptr, nullptr,
                   nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false, t.cUsers);
    }
    // Runs the groups window (or a body) with the script; the boxes shown as "title|text".
    std::vector<std::string> drive(Script script, const std::function<void()>& body = {}) {
        // The script feeds the user's input only while `headless` lives, so the recordings are
        // read before it goes out of scope.
        kit::headless::ScopedHeadless headless(std::move(script));
        if (body) {
            body();
        } else {
            GRPUSER(t, owner.get());
        }
        std::vector<std::string> boxes;
        for (const auto& r : headless->Recordings()) {
            if (r.cKind != "message box") continue;
            std::string text;
            // Skips the first text and as many trailing texts as the box has captions: texts
            // {"t0","a","b","Aceptar"} with one caption give i = 1 and 2, so the text is "a b".
            for (std::size_t i = 1; i + r.aCaptions.size() < r.aTexts.size(); ++i)
                text += (text.empty() ? "" : " ") + rt::toUtf8(r.aTexts[i]);
            boxes.push_back(rt::toUtf8(r.cTitle) + "|" + text);
        }
        return boxes;
    }
    // A field of a group's row as the view sees it.
    Value group(const std::string& cCode, const char* cField) {
        db::WorkArea& area = *db::workspace().area(t.cGroups);
        // A code that is not found gives a nil Value. A code that is found leaves the area on that
        // row, which several tests rely on to place the users or groups area before calling the
        // code under test.
        if (!db::seek(area, Value::string(cCode), false)) return {};
        return db::fieldGet(area, db::fieldPos(area, cField));
    }
    Value user(const std::string& cCode, const char* cField) {
        db::WorkArea& area = *db::workspace().area(t.cUsers);
        if (!db::seek(area, Value::string(cCode), false)) return {};
        return db::fieldGet(area, db::fieldPos(area, cField));
    }
    // The groups list starts at "000"; "VEN" is two rows down.
    static Script toVen() { return Script().Key(kit::VK_DOWN).Key(kit::VK_DOWN); }
    // user() both checks that the code exists and places the users area on it, so the write below
    // goes to that user's row.
    void setAccess(const std::string& cCode, const std::string& cAccess) {
        ASSERT_FALSE(user(cCode, "CCODIGO").isNil());
        db::fieldPut(*db::workspace().area(t.cUsers), 5, Value::string(cAccess));
    }

    std::unique_ptr<TableView> view;
    UsersTables t;
    std::shared_ptr<kit::TDialog> owner;
    std::shared_ptr<kit::TWBrowse> users;
};

// A group or user with no access at any of the 255 positions.
const std::string kNone(255, '0');

// The refused code "AB" is too short and "VEN" already exists. The warning of 40 is refused
// against the 30 days of validity the new group gets, and the warning is then saved as 0.
TEST_F(Groups, ANewGroupIsRefusedABadCodeAndStartsWithoutAccessToAnything) {
    const std::vector<std::string> boxes = drive(Script()
                                                     .Click(kAdd)
                                                     .Type(100, "AB")
                                                     .Key(kit::VK_TAB)
                                                     .Click(kBoxOk)
                                                     .Type(100, "VEN")
                                                     .Key(kit::VK_TAB)
                                                     .Click(kBoxOk)
                                                     .Type(100, "CAJ")
                                                     .Type(110, "Caja")
                                                     .Click(120)
                                                     .Type(140, "40")
                                                     .Key(kit::VK_TAB)
                                                     .Click(kBoxOk)
                                                     .Click(550)
                                                     .Click(kLeave));
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"Valor no Aceptado|El código del grupo debe tener 3 caracteres.",
                                        "Valor no aceptado|Grupo ya existe",
                                        "Valor no válido|El valor introducido debe ser menor al periodo "
                                        "de validez."}));
    // Fields are fixed-width, so the description is compared after trimming.
    EXPECT_EQ(rt::rtrim(group("CAJ", "DESCRIPC").text()), "Caja");
    for (const char* cField : {"ACCESOS1", "ACCESOS2", "ACCESOS3", "ACCESOS4"})
        EXPECT_EQ(group("CAJ", cField).text(), kNone) << cField;
    EXPECT_TRUE(group("CAJ", "CADUCAPAS").asLogical());
    EXPECT_EQ(group("CAJ", "DIASVIGEN").asInteger(), 30);
    EXPECT_EQ(group("CAJ", "PREAVISO").asInteger(), 0) << "the refused warning became 0";
}

// The first pass answers No and the second Yes; only after Yes do VEN's users 02 and 03 take the
// group's access, expiry, 30 days and 7 days of warning. User 04 in 000 keeps all '2' either way.
TEST_F(Groups, ChangedSettingsGoToTheGroupsUsersOnlyWhenTheAdministratorSaysSo) {
    for (const bool lYes : {false, true}) {
        const std::vector<std::string> boxes =
            drive(toVen().Click(kModify).Click(120).Click(550).Click(lYes ? kYes : kNo).Click(kLeave));
        // The only box is the question that kYes or kNo answers.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(group("VEN", "CADUCAPAS").asLogical());
        for (const char* cCode : {"02", "03"}) {
            EXPECT_EQ(user(cCode, "ACCESOS1").text(), std::string(255, lYes ? '1' : '2')) << cCode;
            EXPECT_EQ(user(cCode, "ACCESOS4").text(), lYes ? std::string(255, '1') : std::string(255, ' '));
            EXPECT_EQ(user(cCode, "CADUCAPAS").asLogical(), lYes);
            EXPECT_EQ(user(cCode, "DIASVIGEN").asInteger(), lYes ? 30 : 0);
            EXPECT_EQ(user(cCode, "PREAVISO").asInteger(), lYes ? 7 : 0);
        }
        EXPECT_EQ(user("04", "ACCESOS1").text(), std::string(255, '2')) << "another group's user";
        // group() left the groups area on VEN; the row is locked and CADUCAPAS put back to false
        // so the second pass starts from the same group row.
        db::WorkArea& groups = *db::workspace().area(t.cGroups);
        groups.lockRecord();
        db::fieldPut(groups, db::fieldPos(groups, "CADUCAPAS"), l(false));
    }
}

// nDown is the row of each group counted from the top: 000 at 0, COM at 1, VEN at 2.
TEST_F(Groups, AdministratorsAndGroupsInUseAreNotDeletedAnUnusedGroupIsAfterConfirmation) {
    struct Case {
        const char* cCode;
        int nDown;
        std::vector<std::string> boxes;
        bool lKept;
    };
    const Case cases[] = {
        {"000", 0, {"Atención|El grupo Administradores no puede eliminarse"}, true},
        {"VEN",
         2,
         {"Atención|No es posible eliminar este grupo de usuarios. Existen usuarios asignados a este grupo"},
         true},
        {"COM", 1, {}, false}};
    for (const Case& c : cases) {
        Script script;
        for (int i = 0; i < c.nDown; ++i)
            script.Key(kit::VK_DOWN);
        script.Click(kDelete);
        // A refused deletion shows a box closed with kBoxOk; the unused group is confirmed with
        // kConfirmDelete instead.
        script = c.lKept ? script.Click(kBoxOk) : script.Click(kConfirmDelete);
        EXPECT_EQ(drive(script.Click(kLeave)), c.boxes) << c.cCode;
        // A nil code means the row is gone.
        EXPECT_EQ(group(c.cCode, "CODIGO").isNil(), !c.lKept) << c.cCode;
    }
}

TEST_F(Groups, TheTreeHoldsTheMenusOptionsWithThePictureOfTheirAccess) {
    // One character per menu record, read by record number: record 2 has '1', record 4 has '2',
    // record 7 the unknown 'x', record 8 '2' and record 10 '1'.
    setAccess("02",
              "0"
              "1"
              "0"
              "2"
              "0"
              "0"
              "x"
              "2"
              "0"
              "1");
    // Places the users area on 02, the user whose access the tree shows.
    user("02", "CCODIGO");
    const AccessPictures pictures = AccessPictures::Load();
    MenuMap map;
    const std::shared_ptr<kit::TTree> tree = OGETMENUTREE(t, map, kMapOfUser, pictures);
    // Prompts lose their '&'. In this table the options are exactly the entries of level 1 and 9.
    EXPECT_EQ(map.aPrompts, (std::vector<std::string>{"Archivo", "Listado", "", "Salir", "", "Otros",
                                                      "Listado", "Agenda", "", "Autoch", "", ""}));
    EXPECT_EQ(map.aIsOption, (std::vector<bool>{false, true, false, true, false, false, true, true, false,
                                                true, false, false}));
    // The top level holds Archivo, Otros and the hidden option Autoch. Traced through the string,
    // '1' shows hReadOnly, '2' shows hEnable and 'x' shows hDisable.
    ASSERT_EQ(tree->aItems.size(), 3u);
    const kit::TTreeItem& archivo = *tree->aItems[0];
    ASSERT_EQ(archivo.aItems.size(), 2u);
    EXPECT_EQ(archivo.aItems[0]->hBitmap, pictures.hReadOnly);
    EXPECT_EQ(archivo.aItems[1]->hBitmap, pictures.hEnable);
    EXPECT_EQ(archivo.hBmpClose, pictures.hClose);
    const kit::TTreeItem& otros = *tree->aItems[1];
    EXPECT_EQ(otros.aItems[0]->hBitmap, pictures.hDisable) << "an unknown character";
    EXPECT_EQ(otros.aItems[1]->hBitmap, pictures.hEnable);
    EXPECT_EQ(tree->aItems[2]->cPrompt, "Autoch");
    EXPECT_EQ(tree->aItems[2]->hBitmap, pictures.hReadOnly);
}

TEST_F(Groups, TheEditorWritesTheSelectedOptionByItsRecordAndEveryPositionAtOnce) {
    // Logged in as 04, whose group is 000; the rights test shows that 04 may open any user's
    // editor.
    CCODUSER(Value::string("04"));
    setAccess("03", std::string(255, '2'));
    const auto run = [&](Script script) {
        return drive(std::move(script), [&] {
            // The users area is placed on 03 and the browse pointed at the users alias before
            // MAPUSER reads the current row.
            user("03", "CCODIGO");
            users->cAlias = t.cUsers;
            EXPECT_TRUE(MAPUSER(t, *users, kMapOfUser));
        });
    };
    std::string selected;
    Script toSecondListado;
    // Four downs from Archivo pass its Listado, Salir and Otros to the second Listado, whose Cargo
    // is its record number, 7.
    for (int i = 0; i < 4; ++i)
        toSecondListado.Key(kit::VK_DOWN);
    run(toSecondListado
            .Run([&] {
                const kit::TTreeItem* item = OpenEditor()->oTree.GetTreeItem();
                selected = item->cPrompt + " " + std::to_string(item->Cargo.asInteger());
            })
            .Click(120)
            .Click(520));
    EXPECT_EQ(selected, "Listado 7");
    std::string expected(255, '2');
    // Only position 7 changes. Record 2's Listado has the same text but keeps its '2', so the
    // option is found by record and not by prompt.
    expected[6] = '0';
    EXPECT_EQ(user("03", "ACCESOS1").text(), expected)
        << "the option of the same text in Archivo keeps its access";
    // Clicking 140 writes '0' at all 255 positions, those of the submenus included.
    run(Script().Click(140).Click(520));
    EXPECT_EQ(user("03", "ACCESOS1").text(), kNone) << "submenu positions included";
}

TEST_F(Groups, AGroupsNewMapGoesToItsUsersOnlyInTheFieldInUse) {
    // Logged in as the supervisor, 00, so VEN's map may be edited.
    CCODUSER(Value::string("00"));
    EXPECT_EQ(
        drive(toVen().Click(kMap).Click(140).Click(520).Click(kYes).Click(kLeave)),
        (std::vector<std::string>{" Información|Ha cambiado el mapa de accesos de un grupo de usuarios. ¿ "
                                  "Desea reflejar estos cambios en el mapa de accesos de los usuarios "
                                  "pertenecientes a este grupo ?"}));
    // Only ACCESOS1 is written, for the group and, after Yes, for its users 02 and 03. ACCESOS2
    // keeps its old contents, and user 04 of group 000 keeps all '2'.
    EXPECT_EQ(group("VEN", "ACCESOS1").text(), kNone);
    EXPECT_EQ(group("VEN", "ACCESOS2").text(), std::string(255, '1'));
    for (const char* cCode : {"02", "03"}) {
        EXPECT_EQ(user(cCode, "ACCESOS1").text(), kNone) << cCode;
        EXPECT_EQ(user(cCode, "ACCESOS2").text(), std::string(255, ' ')) << cCode;
    }
    EXPECT_EQ(user("04", "ACCESOS1").text(), std::string(255, '2'));
}

TEST_F(Groups, NobodyConfiguresTheSupervisorOrTheAdministratorsNorHisOwnRightsUnlessAnAdministrator) {
    struct Case {
        const char* cLogged;
        int nKind;
        const char* cRow;
        // A null box means the editor opens and is closed with 520.
        const char* cBox;  // nothing: the editor opens
    };
    const Case cases[] = {
        {"04", kMapOfUser, "00", "Acceso denegado|El Supervisor no es configurable"},
        {"04", kMapOfGroup, "000", "Acceso denegado|El grupo Administradores no es configurable"},
        {"02", kMapOfUser, "02", "Acceso denegado|No puede modificar sus propios permisos de acceso."},
        {"03", kMapOfGroup, "VEN", "Acceso denegado|No puede modificar sus propios permisos de acceso."},
        {"02", kMapOfUser, "03", nullptr},
        {"04", kMapOfUser, "04", nullptr}};
    for (const Case& c : cases) {
        CCODUSER(Value::string(c.cLogged));
        bool lOpened = false;
        const std::vector<std::string> boxes =
            drive(c.cBox ? Script().Click(kBoxOk) : Script().Click(520), [&] {
                if (c.nKind == kMapOfUser) {
                    user(c.cRow, "CCODIGO");
                } else {
                    group(c.cRow, "CODIGO");
                    // A group's map reads the row under the browse's alias, so the alias is
                    // switched to the groups table and put back to the users table below for the
                    // next case.
                    users->cAlias = t.cGroups;
                }
                lOpened = MAPUSER(t, *users, c.nKind);
                users->cAlias = t.cUsers;
            });
        EXPECT_EQ(boxes, c.cBox ? std::vector<std::string>{c.cBox} : std::vector<std::string>{}) << c.cRow;
        EXPECT_EQ(lOpened, c.cBox == nullptr) << c.cRow;
    }
    // User 03 belongs to VEN, so changing VEN's settings in the groups window is refused as well.
    CCODUSER(Value::string("03"));
    EXPECT_EQ(
        drive(toVen().Click(kModify).Click(kBoxOk).Click(kLeave)),
        (std::vector<std::string>{"Acceso denegado|No puede modificar sus propios permisos de acceso."}))
        << "nor the settings of his own group";
}

TEST_F(Groups, ThePickerOpensOnlyForThePlusKeyAndPutsTheChosenGroupInTheField) {
    // Three spaces, the width of a group code.
    Value cGroup = Value::string("   ");
    auto field = std::make_shared<kit::TGet>();
    field->New(0, 0, kit::SetGetBlock(cGroup), owner.get(), 30, 12, "@!");
    bool lAnswer = false;
    // With any key other than kPickerKey, here 13, no picker opens, nothing is shown and the call
    // answers true.
    const std::vector<std::string> none =
        drive(Script(), [&] { lAnswer = GRPUSER(t, owner.get(), true, 13, field.get()); });
    EXPECT_TRUE(lAnswer);
    EXPECT_TRUE(none.empty());
    drive(Script().Key(kit::VK_DOWN).Key(kit::VK_RETURN),
          [&] { lAnswer = GRPUSER(t, owner.get(), true, kPickerKey, field.get()); });
    EXPECT_FALSE(lAnswer) << "the + is not typed into the field";
    // One down from 000 lands on COM, the next group in code order.
    EXPECT_EQ(cGroup.text(), "COM") << "the list starts at the first group, 000";
}

TEST_F(Groups, TheScreensAndTheUsersFunctionsAreReachedByName) {
    // Each screen and function must be found in the runtime registry by its name.
    for (const char* cName : {"GRPUSER", "LINSMODGRP", "MAPUSER", "OGETMENUTREE", "SETACCESS", "CHGBMP",
                              "REPORTINCACCESO", "DOREPORTINCACCESO", "VALIDARPASSTAC", "BASETEXT"})
        EXPECT_NE(rt::findFunction(cName), nullptr) << cName;
    // Both the groups alias and the users alias map to the same set of tables.
    EXPECT_EQ(UsersTablesOf(t.cGroups)->cUsers, t.cUsers);
    EXPECT_EQ(UsersTablesOf(t.cUsers)->cMenu, t.cMenu);
}

}  // namespace
}  // namespace kx::users
