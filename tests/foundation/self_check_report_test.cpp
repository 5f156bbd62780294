// The self-check's listing through its work table, with the table library registered as in the program.
#include <filesystem>

#include "foundation/self_check_report.h"
#include "foundation/settings.h"
#include "platform/db/engine.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "tests/tables/tables_fixture.h"

namespace kx::foundation {
namespace {

using rt::Value;

class SelfCheckReport : public kxtest::TablesTest {
  protected:
    // The work table is created in the temporary start folder, and CCODUSER answering "07" gives
    // its name AutoC07.Dbf.
    SelfCheckReport() {
        resetSettings();
        CPATHSTART(root.path().string() + "/");
        rt::registerFunction("CCODUSER", [](rt::Args) { return Value::string("07"); });
    }
    // Registering an empty callable removes each function, and the settings are reset again so
    // later tests see neither the start folder nor these replacements.
    ~SelfCheckReport() override {
        rt::registerFunction("CCODUSER", {});
        rt::registerFunction("TI_SELDESTINO", {});
        resetSettings();
    }
};

TEST_F(SelfCheckReport, RowsGoThroughTheUsersWorkTableWhichIsErasedAfterwards) {
    std::vector<std::pair<std::string, bool>> seen;
    std::filesystem::path table = root.path() / "AutoC07.Dbf";
    bool existed = false;
    // The destination dialog is asked with the table open at its first row; declining lists nothing.
    rt::registerFunction("TI_SELDESTINO", [&](rt::Args) {
        // Existence is read inside the dialog call, while the table should still be open.
        existed = std::filesystem::exists(table);
        db::WorkArea* area = db::workspace().area("Autochk");
        // Walks the Autochk area from its current row to the end: field 1 is the row text,
        // right-trimmed, and field 2 its bold flag.
        for (; area && !area->eof(); db::skip(*area))
            seen.emplace_back(std::string(rt::rtrim(db::fieldGet(*area, 1).text())),
                              db::fieldGet(*area, 2).asLogical());
        // Answering nil declines the destination, so nothing is listed.
        return Value();
    });
    // A 105-character entry, to check that the table keeps only its first 80 characters.
    const std::string longEntry = "PATH=" + std::string(100, 'x');
    IMPRIMIRCONF({longEntry}, {"C: Disco fijo, "}, std::vector<std::string>(13, "v"), nullptr);
    EXPECT_TRUE(existed);
    // One table row per listing row, built from the same inputs.
    ASSERT_EQ(seen.size(),
              selfCheckRows({longEntry}, {"C: Disco fijo, "}, std::vector<std::string>(13, "v")).size());
    EXPECT_EQ(seen[0], std::make_pair(std::string("Sistema operativo"), true));
    EXPECT_EQ(seen[8].first, longEntry.substr(0, 80));
    EXPECT_FALSE(seen[8].second);
    // After IMPRIMIRCONF returns, the Autochk area is closed and the table file deleted.
    EXPECT_EQ(db::workspace().area("Autochk"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(table));
}

TEST_F(SelfCheckReport, AUserCodeReachingOutsideTheDataFolderListsNothing) {
    // A user code of "../x" would place the table in the parent folder; IMPRIMIRCONF stops before
    // asking for a destination and creates no x.Dbf there.
    rt::registerFunction("CCODUSER", [](rt::Args) { return Value::string("../x"); });
    bool asked = false;
    rt::registerFunction("TI_SELDESTINO", [&](rt::Args) {
        asked = true;
        return Value();
    });
    IMPRIMIRCONF({}, {}, std::vector<std::string>(13, "v"), nullptr);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(std::filesystem::exists(root.path().parent_path() / "x.Dbf"));
}

}  // namespace
}  // namespace kx::foundation
