// The users window as an administrator uses it in the headless back end: its bar by access, edition and
// files; adding, modifying, deleting and freeing users through the user dialog; the refusals and messages;
// and no typed password in Error.log or in any table.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "errors/error_handler.h"
#include "errors/report_file.h"
#include "foundation/settings.h"
#include "looks/alias_fields.h"
#include "looks/look_rows.h"
#include "looks/look_view.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/button_pictures.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/messages.h"
#include "platform/kit/resources.h"
#include "platform/rt/error.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/records.h"
#include "tests/users/users_fixture.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/incident_log.h"
#include "users/login.h"
#include "users/user_dialog.h"
#include "users/user_locate.h"
#include "users/user_records.h"
#include "users/users_window.h"

namespace kx::users {
namespace {

using kit::headless::Script;
using kxtest::l;
using kxtest::n;
using kxtest::s;
using rt::Value;

// Button ids a Script clicks in message boxes: OK and Yes are both 101, and No is 102.
constexpr int kBoxOk = 101, kYes = 101, kNo = 102;

// The host's main window and the configuration editor, as a host supplies them.
class WindowHooks final : public host::Hooks {
  public:
    // OWND returns this, so the users window opens over the session's frame.
    kit::TWindow* mainWindow = nullptr;
    std::vector<std::string> configured;
    kit::TWindow* OWND() override { return mainWindow; }
    // Records the trimmed CCODIGO of the alias's current row on each call, so a test can see whose
    // configuration was asked for.
    void KX_USERCONFIG(const std::string& cAlias) override {
        configured.push_back(std::string(rt::rtrim(looks::FieldOf(cAlias, "CCODIGO").text())));
    }
};

// A function-local static, because the CACCESOMENU function registered below is a lambda without
// captures. Tests set it to "2" for full access or "1" for read only, and both the constructor and
// the destructor set it back to "2".
std::string& accessForUsers() {
    static std::string access = "2";
    return access;
}

class UsersWindowTest : public kxtest::UsersTest {
  protected:
    UsersWindowTest() {
        // Adds Ana, Pedro and Rosa as 02, 05 and 06, after the Supervisor's row.
        install({{"02", "Ana", "clave0002"}, {"05", "Pedro", "clave0005"}, {"06", "Rosa", "clave0006"}});
        makeFontsTable();
        LCHECKINCACCTABLES();
        // An empty MenuWinM.dbf; the bar test copies it under the other editions' names.
        makeMenuTable("MenuWinM.dbf", {});
        // GR1 grants '1' in all 255 access positions and expires after 60 days with a 5-day
        // warning. These are the values a group change can copy into a user.
        addGroup("GR1", std::string(255, '1'), true, 60, 5);
        // CACCESOMENU answers with whatever accessForUsers holds when it is called, so a test may
        // change the access between sessions.
        rt::registerFunction("CACCESOMENU", [](rt::Args) { return Value::string(accessForUsers()); });
        accessForUsers() = "2";
        // With windowHooks set and user 00 current, each session opens as the Supervisor over its
        // own frame unless a test changes CCODUSER.
        host::SetHooks(&windowHooks);
        CCODUSER(Value::string("00"));
    }
    ~UsersWindowTest() override {
        accessForUsers() = "2";
        // The fixture's recording hooks are restored before the windowHooks member is destroyed,
        // so no hook pointer outlives it.
        host::SetHooks(&hooks);
    }

    void addGroup(const std::string& cCode, const std::string& cAccess, bool lExpires, int nDays, int nWarn) {
        // Appends one row to GrpUser.dbf; a failing field write names the field.
        ASSERT_TRUE(db::useArea(true, startPath("GrpUser.dbf"), "GROUPS", true, false));
        ASSERT_TRUE(db::appendBlank());
        for (const auto& [name, value] :
             std::vector<std::pair<const char*, Value>>{{"CODIGO", Value::string(cCode)},
                                                        {"DESCRIPC", Value::string("Grupo " + cCode)},
                                                        {"ACCESOS1", Value::string(cAccess)},
                                                        {"CADUCAPAS", l(lExpires)},
                                                        {"DIASVIGEN", n(nDays)},
                                                        {"PREAVISO", n(nWarn)}})
            ASSERT_TRUE(db::fieldPut(db::fieldPos(name), value)) << name;
        db::workspace().closeCurrent();
    }

    // The window over a frame of the host; the session's boxes and dialogs are recorded.
    struct Session {
        // headless is the first member, so the script is in place before the frame and window are
        // built. The frame reaches the hooks before USUARIOS opens the window over it, and w stays
        // null if no window opened.
        Session(UsersWindowTest& test, Script script) : headless(std::move(script)) {
            frame = std::make_shared<kit::TMdiFrame>();
            frame->New(0, 0, 600, 800, "kxdemo");
            test.windowHooks.mainWindow = frame.get();
            EXPECT_TRUE(USUARIOS());
            w = OpenUsersWindow();
        }
        ~Session() {
            // A test may already have ended the window itself, so it is ended here only while
            // still open.
            if (OpenUsersWindow()) w->oWnd->End();
        }
        // Boxes as "title|text" and dialogs as their resource and caption.
        std::vector<std::string> shown() {
            std::vector<std::string> lines;
            for (const auto& r : headless->Recordings()) {
                // Anything but a message box is listed as its resource and its title, e.g. "20077
                // Añadir usuario".
                if (r.cKind != "message box") {
                    lines.push_back(r.cResource + " " + rt::toUtf8(r.cTitle));
                    continue;
                }
                std::string text;
                // Skips the first text and as many final texts as the box has captions. With texts
                // {t0, t1, t2, t3} and one caption, i runs over 1 and 2, giving "t1 t2".
                for (std::size_t i = 1; i + r.aCaptions.size() < r.aTexts.size(); ++i)
                    text += (text.empty() ? "" : " ") + rt::toUtf8(r.aTexts[i]);
                lines.push_back(rt::toUtf8(r.cTitle) + "|" + text);
            }
            return lines;
        }
        kit::headless::ScopedHeadless headless;
        std::shared_ptr<kit::TMdiFrame> frame;
        UsersWindow* w = nullptr;
    };

    // Stands the window's users table on a code.
    void select(UsersWindow& w, const std::string& cCode) {
        // Leaves the window's users area on order 1 and on the row with that code, the row the
        // test's next call works on. A missing code fails the assertion.
        db::WorkArea& area = *db::workspace().area(w.tables.cUsers);
        db::setOrder(area, n(1));
        ASSERT_TRUE(db::seek(area, Value::string(cCode), false)) << cCode;
    }
    // A field of a user's row read through the window's table, its position kept.
    Value row(UsersWindow& w, const std::string& cCode, const std::string& cField) {
        // The area's status is saved and restored around the seek, so reading a field does not
        // move the list. A missing code gives a nil Value.
        const tables::PositionSnapshot saved = tables::ASETSTATUS(w.tables.cUsers);
        db::WorkArea& area = *db::workspace().area(w.tables.cUsers);
        db::setOrder(area, n(1));
        const Value value =
            db::seek(area, Value::string(cCode), false) ? looks::FieldOf(w.tables.cUsers, cField) : Value();
        tables::GETSTATUS(w.tables.cUsers, saved);
        return value;
    }
    std::string trimmed(const Value& v) { return rt::toUtf8(rt::rtrim(v.text())); }
    std::string keysOf(UsersWindow& w) { return w.cKeys; }
    std::string enabledKeys(UsersWindow& w) {
        std::string keys;
        // cKeys holds one letter per bar control in the same order, e.g. keys "AMEZ" with the M
        // button disabled give "AEZ".
        for (std::size_t i = 0; i < w.oBar->aControls.size(); ++i)
            if (w.oBar->aControls[i]->IsEnabled()) keys += w.cKeys[i];
        return keys;
    }
    bool inFolder(const std::string& text) {
        // Reads every regular file under root as bytes and looks for the text, so a test can show
        // a typed password is in no file.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            if (bytes.str().find(text) != std::string::npos) return true;
        }
        return false;
    }

    WindowHooks windowHooks;
};

TEST_F(UsersWindowTest, TheBarFollowsAccessEditionAndFilesPresent) {
    // Listados.Dbf and Listados.cdx exist, empty, for every case.
    for (const char* f : {"Listados.Dbf", "Listados.cdx"})
        std::ofstream(startFile(f)) << "";
    struct Case {
        const char* what;
        std::string cAccess;
        bool lLargest, lSmallest;
        std::string cKeys, cEnabled;
    };
    // Without the menus' rights editors registered their buttons stay disabled.
    const Case cases[] = {
        {"full access, middle edition", "2", false, false, "AMEZRLCOPIDGFS", "AMEZRLCOPGFS"},
        {"read only: no access report", "1", false, false, "AMEZRLCPIDGFS", "ZLFS"},
        {"smallest edition: no rights of reports, no groups", "2", false, true, "AMEZRLCOPFS", "AMEZRLCOPFS"},
        {"largest edition without the Excel and Word catalogues", "2", true, false, "AMEZRLCOPIDGFS",
         "AMEZRLCOPGFS"},
    };
    for (const Case& c : cases) {
        accessForUsers() = c.cAccess;
        foundation::LZENDA(c.lLargest);
        foundation::LLUMINA(c.lSmallest);
        // Each edition other than the middle one gets a copy of the empty menu table under its own
        // file name.
        if (c.lSmallest)
            std::filesystem::copy_file(startFile("MenuWinM.dbf"), startFile("MenuWinL.dbf"),
                                       std::filesystem::copy_options::overwrite_existing);
        if (c.lLargest)
            std::filesystem::copy_file(startFile("MenuWinM.dbf"), startFile("MenuWinZ.dbf"),
                                       std::filesystem::copy_options::overwrite_existing);
        Session session(*this, Script());
        ASSERT_NE(session.w, nullptr) << c.what;
        // Config.dbf is there only when the host asks for its fields, and its button with it.
        auto expected = [](std::string keys) {
            // Without Config.dbf the 'C' is dropped, e.g. "AMEZRLCOPIDGFS" becomes
            // "AMEZRLOPIDGFS". Under read-only access the expected enabled keys hold no 'C', so
            // they are compared unchanged.
            if (!ConfigPresent()) keys.erase(keys.find('C'), 1);
            return keys;
        };
        EXPECT_EQ(keysOf(*session.w), expected(c.cKeys)) << c.what;
        EXPECT_EQ(enabledKeys(*session.w), c.cAccess == "2" ? expected(c.cEnabled) : c.cEnabled) << c.what;
        EXPECT_EQ(session.w->oWnd->cCaption, " Usuarios") << c.what;
        // The list has four columns in the smallest edition and five otherwise.
        EXPECT_EQ(session.w->oList->aHeaders.size(), c.lSmallest ? 4u : 5u) << c.what;
    }
    // The edition flags are reset so later tests see the middle edition again.
    foundation::LZENDA(false);
    foundation::LLUMINA(false);
}

TEST_F(UsersWindowTest, AddingAUserNeedsAPasswordAndStartsWithTheNewUsersValues) {
    // The script answers in the order the dialogs ask. It types the name and accepts, which is
    // refused for want of a password, then clicks OK on that box. It then fills both fields of the
    // password dialog and accepts each dialog.
    Session session(*this, Script()
                               .Type(110, "Luis")
                               .Click(550)
                               .Click(kBoxOk)
                               .Click(200)
                               .Type(100, "clave0007")
                               .Type(110, "clave0007")
                               .Click(550)
                               .Click(550));
    UsersWindow& w = *session.w;
    // In these tests mode 1 adds a user and mode 2 modifies one.
    ASSERT_TRUE(LINSMODUSER(w, 1));
    EXPECT_EQ(session.shown(),
              (std::vector<std::string>{"20077  Añadir usuario",
                                        "Atención|Es necesario definir una contraseña válida para el usuario",
                                        "20217 Definir nueva contraseña"}));
    EXPECT_EQ(trimmed(row(w, "07", "CNOMBRE")), "Luis") << "the code after the highest, 06";
    // The password is saved only in its stored form for width 20.
    EXPECT_EQ(row(w, "07", "CCLAVE").string(), StoredForm("clave0007", 20));
    EXPECT_EQ(row(w, "07", "ESTADO").string(), "1");
    EXPECT_EQ(row(w, "07", "TRY").asInteger(), 3);
    EXPECT_TRUE(row(w, "07", "CHGPASS").asLogical());
    EXPECT_FALSE(row(w, "07", "CADUCAPAS").asLogical());
    EXPECT_TRUE(row(w, "07", "LLOGO").asLogical());
    EXPECT_FALSE(row(w, "07", "LOOK2010").asLogical());
    EXPECT_TRUE(row(w, "07", "LORVANRESP").asLogical());
    EXPECT_EQ(row(w, "07", "ACCESOS1").string(), std::string(255, '0')) << "no group: no access";
    EXPECT_EQ(row(w, "07", "DFECHA").dayNumber(), rt::today());
    EXPECT_EQ(trimmed(looks::FieldOf(w.tables.cUsers, "CCODIGO")), "07") << "the list stands on him";
    db::WorkArea& colours = *db::workspace().area(w.tables.cColors);
    db::setOrder(colours, n(1));
    EXPECT_TRUE(db::seek(colours, Value::string("07"), false)) << "his look row";
    // KX_USERCONFIG is expected once, for 07, only when the configuration table is present.
    if (ConfigPresent()) {
        EXPECT_EQ(windowHooks.configured, std::vector<std::string>{"07"});
    }
}

TEST_F(UsersWindowTest, NextCodesFollowTheHighestAndNeverReuseFreedOnes) {
    struct Case {
        std::vector<std::string> codes;
        std::optional<std::string> next;
    };
    // Each place counts digits then letters: "0Z" is followed by "10", "09" by "0A" and "Z8" by
    // "Z9", and after "ZZ" there is no code. {00, 0Z} also gives "10", so a gap such as 01 is not
    // reused.
    const Case cases[] = {{{"00", "01", "0Z"}, "10"},
                          {{"00", "0Z"}, "10"},
                          {{"00", "09"}, "0A"},
                          {{"00", "Z8"}, "Z9"},
                          {{"00", "ZZ"}, std::nullopt}};
    for (const Case& c : cases) {
        const Value structure =
            Value::arrayOf({Value::arrayOf({Value::string("CCODIGO"), Value::string("C"), n(2), n(0)})});
        const std::string file = startPath("Codigos.dbf");
        // Old files are removed so each case creates its table afresh, holding only its own codes.
        std::filesystem::remove(startFile("Codigos.dbf"));
        std::filesystem::remove(startFile("Codigos.cdx"));
        ASSERT_TRUE(db::createTable(file, structure));
        ASSERT_TRUE(db::useArea(true, file, "CODES", false, false));
        for (const std::string& code : c.codes) {
            ASSERT_TRUE(db::appendBlank());
            db::fieldPut(1, Value::string(code));
        }
        // The tag leaves out deleted rows. CNEWCODIGO is called after goTop, and the area must
        // still stand on the first code afterwards.
        ASSERT_TRUE(db::createTag("Codigo", "cCodigo", ".NOT. DELETED()"));
        db::workspace().currentArea()->goTop();
        EXPECT_EQ(CNEWCODIGO("CODES"), c.next) << c.codes.back();
        EXPECT_EQ(trimmed(looks::FieldOf("CODES", "CCODIGO")), c.codes.front()) << "the position kept";
        db::workspace().closeCurrent();
    }
}

TEST_F(UsersWindowTest, AGroupChangeAsksWhetherToKeepPermissionsAndExpiry) {
    struct Case {
        int nAnswer;
        std::string cAccess;
        bool lExpires;
        std::int64_t nDays, nWarn;
    };
    for (const Case& c :
         {Case{kNo, std::string(255, '1'), true, 60, 5}, Case{kYes, std::string(255, '2'), false, 0, 0}}) {
        Session session(
            *this,
            Script().Type(130, "gr1").Type(110, rt::toCp1252("Ana María")).Click(550).Click(c.nAnswer));
        UsersWindow& w = *session.w;
        select(w, "02");
        const std::string cStored = row(w, "02", "CCLAVE").string();
        ASSERT_TRUE(LINSMODUSER(w, 2));
        const std::vector<std::string> shown = session.shown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], "20077  Modificar usuario");
        EXPECT_EQ(shown[1],
                  "Atención|Se ha cambiado la asignación de grupo para este usuario. ¿Desea conservar sus "
                  "permisos y configuración actuales?");
        EXPECT_EQ(row(w, "02", "GRUPO").string(), "GR1");
        EXPECT_EQ(row(w, "02", "ACCESOS1").string(), c.cAccess);
        EXPECT_EQ(row(w, "02", "CADUCAPAS").asLogical(), c.lExpires);
        EXPECT_EQ(row(w, "02", "DIASVIGEN").asInteger(), c.nDays);
        EXPECT_EQ(row(w, "02", "PREAVISO").asInteger(), c.nWarn);
        EXPECT_EQ(trimmed(row(w, "02", "CNOMBRE")), "Ana María");
        EXPECT_EQ(row(w, "02", "CCLAVE").string(), cStored) << "the masked password is kept as stored";
        session.w->oWnd->End();
        // Ana's row goes back to no group and full access, so the next case sees the group change
        // again.
        setUser("02", {{"GRUPO", Value::string("")},
                       {"ACCESOS1", Value::string(std::string(255, '2'))},
                       {"CADUCAPAS", l(false)},
                       {"DIASVIGEN", n(0)},
                       {"PREAVISO", n(0)}});
    }
}

TEST_F(UsersWindowTest, TheDialogRefusesWhatItsRulesForbid) {
    // A warning equal to the validity.
    {
        Session session(
            *this,
            Script().Click(170).Type(180, "010").Type(190, "10").Key(kit::VK_TAB).Click(kBoxOk).Click(550));
        select(*session.w, "05");
        ASSERT_TRUE(LINSMODUSER(*session.w, 2));
        const std::vector<std::string> shown = session.shown();
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[1], "Valor no válido|El valor introducido debe ser menor al periodo de validez.");
        EXPECT_TRUE(row(*session.w, "05", "CADUCAPAS").asLogical());
        EXPECT_EQ(row(*session.w, "05", "DIASVIGEN").asInteger(), 10);
        EXPECT_EQ(row(*session.w, "05", "PREAVISO").asInteger(), 0);
    }
    // An ordinary user: not the Supervisor's row, and nobody into the administrators.
    CCODUSER(Value::string("02"));
    {
        Session session(*this, Script()
                                   .Click(kBoxOk)
                                   .Type(130, "000")
                                   .Key(kit::VK_RETURN)
                                   .Click(kBoxOk)
                                   .Type(130, "GR1")
                                   .Close());
        select(*session.w, "00");
        EXPECT_FALSE(LINSMODUSER(*session.w, 2));
        select(*session.w, "05");
        EXPECT_TRUE(LINSMODUSER(*session.w, 2));
        EXPECT_EQ(session.shown(),
                  (std::vector<std::string>{
                      " Atención|Sólo el usuario Supervisor puede modificar o visualizar sus datos.",
                      "20077  Modificar usuario",
                      "Acceso denegado|Sólo un administrador puede asignar usuarios al grupo de "
                      "administradores."}));
        EXPECT_EQ(trimmed(row(*session.w, "05", "GRUPO")), "");
    }
}

TEST_F(UsersWindowTest, DeletingAUserErasesHisFilesAndRowsAndNobodyElses) {
    const std::vector<std::string> kinds = {"GesPrn%.dbf", "GesPrn%.cdx", "GesVen%.dbf", "CnfBrw%.dbf",
                                            "CnfBrw%.cdx", "CnfLbx%.dbf", "CnfLbx%.cdx", "MapaCF%.dbf",
                                            "MapaCF%.cdx", "MapnCF%.cdx", "MapaCV%.dbf", "MapaCV%.cdx"};
    auto named = [](std::string kind, const std::string& code) {
        return kind.replace(kind.find('%'), 1, code);
    };
    for (const char* code : {"05", "06"})
        for (const std::string& kind : kinds)
            std::ofstream(startFile(named(kind, code))) << "x";
    {
        looks::LookView view(false);
        for (const char* code : {"05", "06"})
            looks::SAVECOLORS(view.cColorAlias(), {.lNew = true, .cCode = std::string(code)});
    }
    // The two OK clicks close the two refusals, and 552 confirms the third deletion.
    Session session(*this, Script().Click(kBoxOk).Click(kBoxOk).Click(552));
    UsersWindow& w = *session.w;
    // As 02, deleting 00 is refused because it is the Supervisor, and deleting 02 because it is
    // the active user. Then, as 00, user 05 is deleted.
    CCODUSER(Value::string("02"));
    select(w, "00");
    DELUSER(w);
    select(w, "02");
    DELUSER(w);
    CCODUSER(Value::string("00"));
    select(w, "05");
    DELUSER(w);
    EXPECT_EQ(session.shown(),
              (std::vector<std::string>{"Eliminación denegada|El Supervisor no puede ser eliminado",
                                        "Acceso denegado|No se puede eliminar el usuario activo",
                                        "20013 Eliminar registro"}));
    EXPECT_TRUE(row(w, "05", "CCODIGO").isNil());
    EXPECT_FALSE(row(w, "06", "CCODIGO").isNil());
    // Each kind of file is gone for 05 and still there for 06.
    for (const std::string& kind : kinds) {
        EXPECT_FALSE(std::filesystem::exists(startFile(named(kind, "05")))) << named(kind, "05");
        EXPECT_TRUE(std::filesystem::exists(startFile(named(kind, "06")))) << named(kind, "06");
    }
    db::WorkArea& colours = *db::workspace().area(w.tables.cColors);
    db::setOrder(colours, n(1));
    EXPECT_FALSE(db::seek(colours, Value::string("05"), false));
    EXPECT_TRUE(db::seek(colours, Value::string("06"), false));
}

TEST_F(UsersWindowTest, OnlyAnAdministratorFreesAnotherUser) {
    // 05 is in group 000, the administrators' group of the refusal above, and both 05 and 06 have
    // LACTIVO set.
    setUser("05", {{"LACTIVO", l(true)}, {"GRUPO", Value::string("000")}});
    setUser("06", {{"LACTIVO", l(true)}});
    struct Case {
        const char* cEditor;
        const char* cRow;
        bool lFreed;
    };
    // 02 cannot free 06, 05 cannot free himself, and 05 as an administrator frees 06.
    for (const Case& c : {Case{"02", "06", false}, Case{"05", "05", false}, Case{"05", "06", true}}) {
        CCODUSER(Value::string(c.cEditor));
        Session session(*this, Script());
        select(*session.w, c.cRow);
        GETFREE(*session.w);
        EXPECT_EQ(row(*session.w, c.cRow, "LACTIVO").asLogical(), !c.lFreed) << c.cEditor << " " << c.cRow;
    }
}

TEST_F(UsersWindowTest, TheListDrawsEachUsersMarksAndEveryButtonItsPicture) {
    // 05 gets ESTADO "2" and 06 LACTIVO, the two rows expected to show a red mark.
    setUser("05", {{"ESTADO", s("2")}});
    setUser("06", {{"LACTIVO", l(true)}});
    Session session(*this, Script());
    UsersWindow& w = *session.w;
    // Every bar control must be a bitmap button whose first picture has a size.
    for (const auto& control : w.oBar->aControls) {
        const auto* button = dynamic_cast<const kit::TBtnBmp*>(control.get());
        ASSERT_NE(button, nullptr);
        EXPECT_NE(kit::CurrentButtonPictures().PictureSize(button->nPicture1), kit::Size{})
            << button->cResName1;
    }
    EXPECT_NE(w.oWnd->oIcon, nullptr);
    // Four users, two marks each: one disabled and one logged in show red, the other six marks green.
    std::shared_ptr<kit::Image> shot;
    // The frame is activated, then snapshotted and ended inside its init callback, so Activate
    // returns with the picture taken.
    session.frame->Activate("NORMAL", {.bInit = [&](kit::TWindow&) {
                                shot = session.headless->Snapshot(*session.frame);
                                session.frame->End();
                            }});
    ASSERT_NE(shot, nullptr);
    auto count = [](const kit::Image& image, kit::Colour colour) {
        int found = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                found += (image.PixelAt(x, y) & 0xFFFFFF) == colour;
        return found;
    };
    for (const auto& [cMark, nMarks] : {std::pair{"BMPVERDE", 6}, std::pair{"BMPROJO", 2}}) {
        const auto mark = kit::LoadResourceImage("BITMAP", kit::ResourceName(cMark));
        ASSERT_NE(mark, nullptr) << cMark;
        // The lamp colour is the mark's pixel at (7, 7) with the top byte dropped. The snapshot
        // must hold that colour exactly as many times as the marks together, e.g. six green marks
        // of 20 such pixels each make 120.
        const kit::Colour lamp = mark->PixelAt(7, 7) & 0xFFFFFF;
        EXPECT_EQ(count(*shot, lamp), nMarks * count(*mark, lamp)) << cMark;
    }
}

TEST_F(UsersWindowTest, TheLocateDialogFollowsEachKeyAndRefusesWhatIsNotThere) {
    Session session(*this, Script().Click(103).Type(100, "pz").Click(105));
    UsersWindow& w = *session.w;
    select(w, "00");
    UDBLUSER(w.tables.cUsers, w.oList.get());
    EXPECT_EQ(trimmed(looks::FieldOf(w.tables.cUsers, "CNOMBRE")), "Pedro") << "\"P\" found, \"Z\" refused";
    // The locate dialog leaves the users area on order 2.
    EXPECT_EQ(db::workspace().area(w.tables.cUsers)->orderNumber(), 2u);
}

TEST_F(UsersWindowTest, AnErrorInsideTheDialogLeavesNoPasswordOnDisk) {
    // Error.log is written under root and the crash dialog replaced by a no-op, so the report is
    // made without a window. Both are restored after the dialog.
    errors::setReportProgramFolder(root.path());
    errors::setCrashDialog(
        [](const rt::Error&, const std::vector<std::string>&, const std::filesystem::path&) {});
    Session session(*this, Script()
                               .Type(110, "Luis")
                               .Click(200)
                               .Type(100, "Secreto 2011")
                               .Type(110, "Secreto 2011")
                               .Click(550)
                               .Run([] {
                                   // The error is raised after the password has been typed twice
                                   // and accepted, before the user is accepted. ProgramExit is
                                   // caught so the script goes on to the final 550.
                                   rt::Error error = rt::standardError(rt::GenCode::Argument, 1081, "+");
                                   try {
                                       errors::ERRORDIALOG(error);
                                   } catch (const rt::ProgramExit&) {
                                   }
                               })
                               .Click(550));
    ASSERT_TRUE(LINSMODUSER(*session.w, 1));
    errors::setCrashDialog({});
    errors::setReportProgramFolder(std::nullopt);
    ASSERT_TRUE(std::filesystem::exists(root / "Error.log"));
    session.w->oWnd->End();
    // All areas are closed before the scan so each table is read from disk. The password is plain
    // ASCII, so its bytes are the same in either encoding.
    db::workspace().closeAll();
    EXPECT_FALSE(inFolder("Secreto 2011"));
}

}  // namespace
}  // namespace kx::users
