// The foundation's functions that work on tables, with the table library registered as in the program.
#include <filesystem>

#include "foundation/company_reset.h"
#include "foundation/settings.h"
#include "foundation/table_open_state.h"
#include "foundation/validators.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"
#include "tables/index_tags.h"
#include "tables/table_open.h"
#include "tests/platform/os/lock_holder.h"
#include "tests/support/manual_clock.h"
#include "tests/tables/tables_fixture.h"

namespace kx::foundation {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;
using kxtest::cp;
using rt::Value;

// Id the headless scripts click to answer each message box the validators show.
constexpr int kFirstButton = 101;

class TableChecks : public kxtest::TablesTest {
  protected:
    // Sets, settings and the table-open state are global, so each test starts with them reset and
    // ends by resetting them again; CPATHSTART gets the temporary root with a trailing slash.
    TableChecks() {
        rt::resetSets();
        resetSettings();
        resetTableOpenState();
        CPATHSTART(root.path().string() + "/");
    }
    ~TableChecks() override {
        rt::resetSets();
        resetSettings();
        resetTableOpenState();
    }
    // Finds an open work area by alias, or nullptr when none is open under that name.
    db::WorkArea* area(const char* alias) { return db::workspace().area(alias); }
};

// "Empresa.Dbf" with CODIGO C(2) and USO N(3), in code order; rows {code, uses}.
class CompanyReset : public TableChecks {
  protected:
    void SetUp() override { makeCompanies({{"01", 2}, {"02", 0}}); }
    // Creates the table, opens it, appends the rows, indexes it on CODIGO and closes the area, so
    // EMPRESET has to open the table itself.
    void makeCompanies(std::initializer_list<std::pair<const char*, int>> rows) {
        // Each field is given as name, type, length and decimals.
        Value structure = Value::arrayOf({
            Value::arrayOf(
                {Value::string("CODIGO"), Value::string("C"), Value::integer(2), Value::integer(0)}),
            Value::arrayOf({Value::string("USO"), Value::string("N"), Value::integer(3), Value::integer(0)}),
        });
        ASSERT_TRUE(db::createTable(path("Empresa.Dbf"), structure));
        ASSERT_TRUE(db::useArea(true, path("Empresa.Dbf"), "", false, false));
        for (const auto& [code, uses] : rows) {
            ASSERT_TRUE(db::appendBlank());
            db::fieldPut(1, Value::string(code));
            db::fieldPut(2, Value::integer(uses));
        }
        ASSERT_TRUE(tables::LIB_INDEXDATA("CODIGO", "", "CODIGO"));
        db::workspace().closeCurrent();
    }
    // USO of each row, in record order.
    std::vector<int> uses() {
        std::vector<int> counts;
        EXPECT_TRUE(db::useArea(true, path("Empresa.Dbf"), "LECTURA", true, true));
        // Walks from record 1 in record order until eof, collecting USO.
        for (db::workspace().currentArea()->goTo(1); !db::workspace().currentArea()->eof();
             db::workspace().currentArea()->skip())
            counts.push_back(int(db::fieldGet(2).asInteger()));
        db::workspace().closeCurrent();
        return counts;
    }
};

// Usuarios is opened first to show that EMPRESET closes its own FEmpresa area and leaves Usuarios
// current.
TEST_F(CompanyReset, GivesBackOneUseOfTheCompanyAndClosesTheTable) {
    makeTable("Usuarios.dbf", 1);
    ASSERT_TRUE(tables::LNETUSE(path("Usuarios")));
    EXPECT_TRUE(EMPRESET("01"));
    EXPECT_TRUE(EMPRESET("02"));  // found and locked, but never below 0
    EXPECT_EQ(area("FEmpresa"), nullptr);
    ASSERT_NE(db::workspace().currentArea(), nullptr);
    EXPECT_EQ(db::workspace().currentArea()->alias(), "USUARIOS");
    // Company 01 went from 2 to 1, and 02 stayed at 0.
    EXPECT_EQ(uses(), (std::vector<int>{1, 0}));
    // The flag is true again once the reset has finished.
    EXPECT_TRUE(KX_LPRIMERO());
    // An unknown code answers false.
    EXPECT_FALSE(EMPRESET("99"));
    CEMPCODIGO("01");
    // With no argument EMPRESET takes the code set by CEMPCODIGO, so 01 drops from 1 to 0.
    EXPECT_TRUE(EMPRESET());
    EXPECT_EQ(uses(), (std::vector<int>{0, 0}));
    // None of these calls showed a message.
    EXPECT_TRUE(shown.empty());
}

TEST_F(CompanyReset, DoesNothingWhileAnotherResetRunsOrWithoutACode) {
    // With the flag false EMPRESET refuses and leaves the flag false.
    KX_LPRIMERO(false);
    EXPECT_FALSE(EMPRESET("01"));
    EXPECT_FALSE(KX_LPRIMERO());
    KX_LPRIMERO(true);
    // With no code set, the call without an argument also fails, and the uses stay {2, 0}.
    EXPECT_FALSE(EMPRESET());
    EXPECT_EQ(uses(), (std::vector<int>{2, 0}));
}

TEST_F(CompanyReset, TheSavedCopyStandsInForAMissingTable) {
    // With only the .seg copy present, EMPRESET puts Empresa.dbf back and succeeds.
    std::filesystem::rename(root / "Empresa.Dbf", root / "Empresa.seg");
    EXPECT_TRUE(EMPRESET("01"));
    EXPECT_TRUE(std::filesystem::exists(root / "Empresa.dbf"));
}

// Without the index, and then without the table, it answers false, shows nothing and leaves the
// flag true.
TEST_F(CompanyReset, AMissingTableOrIndexFindsNoCompanySilently) {
    std::filesystem::remove(root / "Empresa.cdx");
    EXPECT_FALSE(EMPRESET("01"));
    std::filesystem::remove(root / "Empresa.Dbf");
    EXPECT_FALSE(EMPRESET("01"));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(KX_LPRIMERO());
}

TEST_F(CompanyReset, ARowHeldElsewhereIsToldAndKeepsItsUses) {
    kxtest::ManualClock clock;
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open shared write " + path("Empresa.Dbf")), "ok");
    // With a production index row n's lock stands n bytes below the top of the lock range.
    ASSERT_EQ(holder.send("lock exclusive " + std::to_string(0x7FFFFFFEu - 1) + " 1"), "ok");
    // Row 1, company 01, is locked by the other process, so EMPRESET fails, shows one message and
    // leaves the uses at {2, 0}.
    EXPECT_FALSE(EMPRESET("01"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cText, cp("El registro que se intenta procesar está bloqueado"));
    EXPECT_TRUE(KX_LPRIMERO());
    holder.send("unlock " + std::to_string(0x7FFFFFFEu - 1) + " 1");
    EXPECT_EQ(uses(), (std::vector<int>{2, 0}));
}

TEST_F(CompanyReset, ATableHeldExclusivelyElsewhereIsToldByTheOpener) {
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open exclusive write " + path("Empresa.Dbf")), "ok");
    EXPECT_FALSE(EMPRESET("01"));
    ASSERT_EQ(shown.size(), 1u);
    // This time the message comes from the table opener, recorded with the MSGALERT box.
    EXPECT_EQ(shown[0].cBox, "MSGALERT");
    EXPECT_TRUE(KX_LPRIMERO());
}

// Usuarios by NOMBRE as order 1, standing in natural order on row 3.
class KeyValidators : public TableChecks {
  protected:
    // Opens the table exclusively, builds the NOMBRE index, then sets order 0 and goes to row 3,
    // so each validator can be checked for putting back both.
    void SetUp() override {
        makeTable("Usuarios.dbf", 5);
        ASSERT_TRUE(tables::LNETUSE(path("Usuarios"), {.lExclusive = true}));
        ASSERT_TRUE(tables::LIB_INDEXDATA("NOMBRE", "", "NOMBRE"));
        ASSERT_TRUE(db::setOrder(Value::integer(0)));
        db::workspace().currentArea()->goTo(3);
    }
    void expectUnmoved() {
        EXPECT_EQ(area("Usuarios")->recno(), 3u);
        EXPECT_EQ(area("Usuarios")->orderNumber(), 0u);
    }
    // True if any text drawn in the recorded box equals the given text.
    static bool drew(const kit::headless::Recorded& box, const std::string& text) {
        return std::find(box.aTexts.begin(), box.aTexts.end(), text) != box.aTexts.end();
    }
};

TEST_F(KeyValidators, NotExistRefusesAKeyThatIsThereAndLeavesTheTableWhereItWas) {
    // Two clicks are queued for the two refusals below; a missing key shows no box.
    ScopedHeadless headless(Script().Click(kFirstButton).Click(kFirstButton));
    EXPECT_TRUE(LNOTEXIST(Value::string("Fila 9")));
    expectUnmoved();
    EXPECT_FALSE(LNOTEXIST(Value::string("Fila 2")));
    expectUnmoved();
    // A named alias and message: the box draws "Repetido" instead of the default text.
    EXPECT_FALSE(LNOTEXIST(Value::string("Fila 4"), {.cAlias = "Usuarios", .cMsg = "Repetido"}));
    ASSERT_EQ(headless->Recordings().size(), 2u);
    EXPECT_EQ(headless->Recordings()[0].cTitle, "Valor no aceptado");
    EXPECT_TRUE(drew(headless->Recordings()[0], "Este valor ya existe en ficheros"));
    EXPECT_TRUE(drew(headless->Recordings()[1], "Repetido"));
}

TEST_F(KeyValidators, ExistShowsTheFoundRowAndLeavesTheTableWhereItWas) {
    auto dialog = kit::TDialog::NewInMemory(0, 0, 100, 200, "Ficha");
    auto label = std::make_shared<kit::TSay>();
    label->New(1, 1, kit::Text(""), dialog.get());
    Value amount;
    auto edit = std::make_shared<kit::TGet>();
    // The get is bound to amount, so the test can read what LEXIST writes into it.
    edit->New(20, 1, kit::SetGetBlock(amount), dialog.get(), 60, 12, "99999.99");
    ScopedHeadless headless(Script().Click(kFirstButton));
    // Key found: field 2 goes into the label as "3.00" and into the get's variable as 3.0, yet the
    // table stays at row 3 in order 0.
    EXPECT_TRUE(LEXIST(Value::string("Fila 2"), {}, {.nField = 2, .oSay = label.get(), .oGet = edit.get()}));
    expectUnmoved();
    EXPECT_EQ(label->cCaption, "3.00");
    EXPECT_EQ(amount.asDouble(), 3.0);
    // The label reads the table again whenever it is refreshed.
    label->Update();
    EXPECT_EQ(label->cCaption, "4.50");
    // A missing key is refused with the one box the script clicks.
    EXPECT_FALSE(LEXIST(Value::string("Fila 9")));
    expectUnmoved();
    ASSERT_EQ(headless->Recordings().size(), 1u);
    EXPECT_EQ(headless->Recordings()[0].cTitle, "Valor no aceptado");
    EXPECT_TRUE(drew(headless->Recordings()[0], "Este valor no existe en ficheros"));
}

}  // namespace
}  // namespace kx::foundation
