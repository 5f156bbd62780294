// The password definition as a user fills it in, normal and touch: the rules refuse short, mistyped and
// wrong-old passwords with their messages, blanks inside a password count, and the touch keyboard is the
// host's.

#include <gtest/gtest.h>

#include "foundation/settings.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/messages.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tests/users/users_fixture.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/forgotten_password.h"
#include "users/password_dialog.h"
#include "users/password_messages.h"
#include "users/table_view.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using kit::headless::Script;
using rt::Value;

// Control id that closes the information boxes.
constexpr int kBoxOk = 101;

// Every test here works on Ana's row, user "02" with password "clave0002".
class PasswordRules : public kxtest::UsersTest {
  protected:
    PasswordRules() { install({{"02", "Ana", "clave0002"}}); }

    // chosen is what DEFPASS returns, empty when the definition is cancelled. boxes lists the
    // message boxes shown during it.
    struct Outcome {
        std::optional<NewPassword> chosen;
        std::vector<std::string> boxes;  // "title|text"
    };
    Outcome define(Script script, bool lTouch) {
        // Touch mode is set before the dialog opens, so DEFPASS builds the right variant.
        LISTACTIL(lTouch);
        // The users table is opened from the start folder, ordered by its first tag and positioned
        // on Ana, so DEFPASS works on her row through the alias.
        TableView view({{std::string(kUsersTable), foundation::CPATHSTART(), false}});
        EXPECT_TRUE(view.opened());
        db::WorkArea& area = *db::workspace().area(view.alias(1));
        db::setOrder(area, Value::integer(1));
        EXPECT_TRUE(db::seek(area, Value::string("02"), false));
        kit::headless::ScopedHeadless headless(std::move(script));
        Outcome outcome;
        outcome.chosen =
            DEFPASS({.lShowOld = true, .cAlias = view.alias(1), .cTyped = Value::string("clave0002")});
        for (const auto& r : headless->Recordings()) {
            if (r.cKind != "message box") continue;
            std::string text;
            // Texts are joined as in the login fixture, leaving out the title and the trailing
            // captions.
            for (std::size_t i = 1; i + r.aCaptions.size() < r.aTexts.size(); ++i)
                text += (text.empty() ? "" : " ") + rt::toUtf8(r.aTexts[i]);
            outcome.boxes.push_back(rt::toUtf8(r.cTitle) + "|" + text);
        }
        return outcome;
    }
};

const char* const kShort = "Información|La contraseña debe contener al menos 8 caracteres.";
const char* const kMismatch =
    "Información|Los dos valores indicados para la nueva contraseña no coinciden, verifique los datos.";

TEST_F(PasswordRules, TheDialogRefusesShortAndMistypedPasswordsAndKeepsInnerBlanks) {
    struct Case {
        bool lTouch;
        Script script;
        std::vector<std::string> boxes;
        std::optional<std::string> cNew;  // nothing: cancelled
    };
    std::vector<Case> cases;
    // "corta12" has 7 characters and is refused on leaving the field with TAB. "  ocho8888" has 10
    // characters and is accepted with its leading blanks.
    cases.push_back({false,
                     Script()
                         .Type(100, "corta12")
                         .Key(kit::VK_TAB)
                         .Click(kBoxOk)
                         .Type(100, "  ocho8888")
                         .Type(110, "  ocho8888")
                         .Click(550),
                     {kShort},
                     "  ocho8888"});
    // In the normal dialog a mismatch is caught on TAB, and 551 then cancels.
    cases.push_back(
        {false,
         Script().Type(100, "abcdefgh").Type(110, "abcdefgX").Key(kit::VK_TAB).Click(kBoxOk).Click(551),
         {kMismatch},
         std::nullopt});
    // In the touch dialog both checks wait for accept (550), and 551 cancels after the box.
    cases.push_back({true,
                     Script().Type(100, "abcdefgh").Type(110, "abcdefgX").Click(550).Click(kBoxOk).Click(551),
                     {kMismatch},
                     std::nullopt});
    cases.push_back({true,
                     Script().Type(100, "corta12").Type(110, "corta12").Click(550).Click(kBoxOk).Click(551),
                     {kShort},
                     std::nullopt});
    // 500 calls the host's keyboard and no box appears.
    cases.push_back({true,
                     Script().Click(500).Type(100, "Otra 2012").Type(110, "Otra 2012").Click(550),
                     {},
                     "Otra 2012"});
    for (Case& c : cases) {
        const Outcome outcome = define(std::move(c.script), c.lTouch);
        EXPECT_EQ(outcome.boxes, c.boxes) << c.lTouch;
        ASSERT_EQ(outcome.chosen.has_value(), c.cNew.has_value()) << c.lTouch;
        if (c.cNew) {
            // The chosen password is padded to 20 and marked secret.
            EXPECT_EQ(outcome.chosen->cNew.text(), rt::padR(*c.cNew, 20));
            EXPECT_TRUE(outcome.chosen->cNew.isSecret());
        }
    }
    // The last host call comes from the final case's 500 click.
    ASSERT_FALSE(hooks.calls.empty());
    EXPECT_EQ(hooks.calls.back().cName, "SHOWTECLADO") << "the touch keyboard is the host's";
}

TEST_F(PasswordRules, AWrongOldPasswordIsRefusedAtAccept) {
    LISTACTIL(true);
    TableView view({{std::string(kUsersTable), foundation::CPATHSTART(), false}});
    db::setOrder(*db::workspace().area(view.alias(1)), Value::integer(1));
    ASSERT_TRUE(db::seek(*db::workspace().area(view.alias(1)), Value::string("02"), false));
    kit::headless::ScopedHeadless headless(
        Script().Type(100, "Nueva 2012").Type(110, "Nueva 2012").Click(550).Click(kBoxOk).Click(551));
    // "mala" is not Ana's password, so accept shows a box and DEFPASS returns nothing. That box is
    // the second recording.
    EXPECT_FALSE(DEFPASS({.lShowOld = true, .cAlias = view.alias(1), .cTyped = Value::string("mala")}));
    EXPECT_NE(kxtest::shownDialogs(headless->Recordings())
                  .at(1)
                  .find("La contraseña anterior no es correcta, verifique los datos"),
              std::string::npos);
}

TEST_F(PasswordRules, AStoredAnswerMatchesWithoutCaseAndSurroundingBlanks) {
    const std::string stored = StoredForm("Verde Oliva", 200);
    struct Case {
        const char* typed;
        bool matches;
    };
    // Case and surrounding blanks are ignored. A shorter answer or an empty one does not match.
    for (const Case& c : {Case{"verde oliva", true}, Case{"  VERDE OLIVA  ", true}, Case{"Verde Oliv", false},
                          Case{"", false}})
        EXPECT_EQ(AnswerMatches(c.typed, stored), c.matches) << c.typed;
}

}  // namespace
}  // namespace kx::users
