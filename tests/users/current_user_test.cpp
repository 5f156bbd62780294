// The current-user record: what the accessors answer before, during and after a login, by name as stored
// expressions and the host read them.

#include <gtest/gtest.h>

#include "foundation/settings.h"
#include "host/hooks.h"
#include "platform/db/engine.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "tests/users/users_fixture.h"
#include "users/current_user.h"

namespace kx::users {
namespace {

using kxtest::l;
using kxtest::n;
using kxtest::s;
using rt::Value;

class CurrentUser : public kxtest::UsersTest {
  protected:
    static Value call(const char* name, std::initializer_list<Value> args = {}) {
        return rt::callFunction(name, args);
    }
};

TEST_F(CurrentUser, NothingBeforeAnyLoginAndTheResetColumnAtItsStart) {
    foundation::LZENDA(true);
    for (const char* name : {"CCODUSER", "CCODUSUARIO", "CUSUARIO", "AKXVERSION", "LCONFIG"})
        EXPECT_TRUE(call(name).isNil()) << name;
    EXPECT_FALSE(call("LHACERLOGOUT").asLogical());
    EXPECT_FALSE(call("LISTACTIL").asLogical());
    ResetForLogin(true);
    EXPECT_EQ(call("CCODUSER").string(), "00");
    EXPECT_EQ(call("CCODUSUARIO").string(), "00");
    EXPECT_EQ(call("CUSUARIO").string(), "Inactivo");
    EXPECT_EQ(call("AKXVERSION").array().size(), 0u);
    EXPECT_EQ(call("CFILEVER").string(), "");
    EXPECT_FALSE(call("LCONFIG").asLogical());
    EXPECT_TRUE(call("LISTACTIL").asLogical());
    // A code already held is kept by the next reset.
    call("CCODUSER", {s("05")});
    ResetForLogin(false);
    EXPECT_EQ(call("CCODUSER").string(), "05");
    EXPECT_EQ(call("SETLHACERLOGOUT").asLogical(), true);
    EXPECT_TRUE(call("LHACERLOGOUT").asLogical());
}

TEST_F(CurrentUser, TheSharedStateCodeIsTheUsersOnlyInTheLargestEdition) {
    struct Case {
        bool lZenda;
        const char* expected;
    };
    for (const Case& c : {Case{true, "05"}, Case{false, "00"}}) {
        resetCurrentUser();
        foundation::LZENDA(c.lZenda);
        EXPECT_EQ(call("CCODUSUARIO", {s("05")}).string(), c.expected);
        EXPECT_EQ(call("CCODUSUARIO").string(), c.expected);
    }
}

TEST_F(CurrentUser, EveryReadOfTheCodeTellsTheHostOnce) {
    // A host whose SETUSER reads the code back does not loop.
    struct ReadingBack final : host::Hooks {
        std::vector<std::string> told;
        void SETUSER(const std::string& cCode) override {
            told.push_back(cCode);
            CCODUSER();
        }
    } host;
    host::SetHooks(&host);
    call("CCODUSER", {s("07")});
    call("CCODUSER");
    host::SetHooks(&hooks);
    EXPECT_EQ(host.told, (std::vector<std::string>{"07", "07"}));
}

TEST_F(CurrentUser, TheCachedConfigRow) {
    ResetForLogin(false);
    call("CCODUSER", {s("03")});
    // Without a cache row: {code}; nField 1 leaves the code alone, a field past the row changes nothing.
    Value row = call("KX_AUSUARIO", {l(false), n(1), s("99")});
    EXPECT_EQ(row.array().size(), 1u);
    EXPECT_EQ(row.array().at(1).string(), "00");
    row = call("KX_AUSUARIO", {l(false), n(4), s("x")});
    EXPECT_EQ(row.array().size(), 1u);

    hooks.answers["KX_ACONFIG"] = Value::arrayOf({Value::arrayOf({s("CNOTAS"), s("C"), n(10), n(0)})});
    install({{"03", "Ana", "contrasena"}});
    ASSERT_TRUE(db::useArea(true, startPath("Config.dbf"), "CONFIG", true, false));
    row = call("KX_AUSUARIO", {l(true), n(0), Value(), s("CONFIG")});
    ASSERT_EQ(row.array().size(), 2u);
    EXPECT_EQ(row.array().at(1).string(), "03");
    row = call("KX_AUSUARIO", {l(false), n(2), s("notas")});
    EXPECT_EQ(row.array().at(2).string(), "notas");
    // A code without a Config row: a blank row holding the code.
    call("CCODUSER", {s("09")});
    row = call("KX_AUSUARIO", {l(true), n(0), Value(), s("CONFIG")});
    EXPECT_EQ(row.array().at(1).string(), "09");
    EXPECT_EQ(row.array().at(2).string(), std::string(10, ' '));
}

TEST_F(CurrentUser, TheDriveOfTheCurrentFolderInCapitals) {
    EXPECT_EQ(call("KXCURDRIVE").string(), "C");
}

}  // namespace
}  // namespace kx::users
