#pragma once
// A start folder (with a report folder inf\ and a temporary folder tmp\) for the user tables, every library's
// functions by name, a fixed cipher key in kx.ini, hooks that record their calls, a fake machine (user
// "usuario" on "PUESTO1"), the manual clock, and a process with nobody logged in.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/kit/backend/headless/recorder.h"
#include "platform/rt/value.h"
#include "tests/host/recording_hooks.h"
#include "tests/platform/os/fake_system_probe.h"
#include "tests/support/manual_clock.h"
#include "tests/tables/tables_fixture.h"

namespace kxtest {

// A key the tests write into kx.ini.
inline constexpr const char* kTestKey = "clavedepruebaparalosusuariosxy";

// A user row for a test: the seed's values except those given.
struct UserRow {
    std::string cCodigo;
    std::string cNombre;
    std::string cPassword;  // typed form; "" for none
    std::map<std::string, kx::rt::Value> fields{};
};

class UsersTest : public TablesTest {
  protected:
    UsersTest();
    ~UsersTest() override;

    std::filesystem::path startFile(const std::string& name) const { return root / name; }
    std::string startPath(const std::string& name) const;
    void writeKey(const std::string& cKey);
    // The tables of a new installation (lCreate), with these users added after the Supervisor.
    void install(const std::vector<UserRow>& users = {});
    // Sets fields of a user's row.
    void setUser(const std::string& cCodigo, const std::map<std::string, kx::rt::Value>& fields);
    // A field of a user's row as read from the file.
    kx::rt::Value userField(const std::string& cCodigo, const std::string& cField);
    // A menu table of the start folder with rows {TIPOMENU, ITEM}.
    void makeMenuTable(const std::string& cFile, const std::vector<std::pair<int, std::string>>& aRows);
    // Fonts.dbf of the report folder with one row ("Arial").
    void makeFontsTable();
    // The rows of a table of the start folder as python3-dbfread reads them.
    std::string dbfread(const std::string& table) const;
    // The log's MOTIVO texts in order, trimmed.
    std::vector<std::string> incidents();

    ManualClock clock;
    FakeSystemProbe machine;
    RecordingHooks hooks;
};

// Each recorded dialog and box as "title|text text ...".
std::vector<std::string> shownDialogs(const std::vector<kx::kit::headless::Recorded>& recorded);

kx::rt::Value l(bool b);
kx::rt::Value s(const std::string& utf8);
kx::rt::Value n(std::int64_t v);

}  // namespace kxtest
