// The printer warning at login over the incident flag, the stored "SHOW<user>" value and the tick.

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <optional>

#include "menus/printer_warning.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/os/profile.h"
#include "platform/os/state_folder.h"
#include "platform/rt/registry.h"
#include "tests/support/temp_data_root.h"

namespace kx::menus {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;
using rt::Value;

// One login scenario: whether the incident flag is raised, what InitPrn.KX holds beforehand,
// whether the user ticks the box, whether the warning should show, and the SHOW07 value expected
// afterwards.
struct Case {
    const char* name;
    bool lFlag;
    std::optional<std::string> cStored;  // the file's contents; nothing: no file
    bool lTick;
    bool lShown;
    std::optional<std::string> cAfter;  // SHOW07 afterwards
};

TEST(PrinterWarning, FlagStoredValueAndTick) {
    const Case cases[] = {
        {"nothing happened", false, std::nullopt, false, false, std::nullopt},
        {"an incident, left unticked", true, std::nullopt, false, true, "SI"},
        {"an incident, ticked", true, std::nullopt, true, true, "NO"},
        {"shown again at the next login", false, "[INFO]\r\nSHOW07=SI\r\n", false, true, "SI"},
        {"ticked at last", false, "[INFO]\r\nSHOW07=SI\r\n", true, true, "NO"},
        {"another user's warning", false, "[INFO]\r\nSHOW08=SI\r\n", false, false, std::nullopt},
        {"garbled file reads NO", false, std::string("\x01\xff=SI\0[INFO", 12), false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh root for each case, so a file stored or written by one case never reaches the
        // next.
        kxtest::TempDataRoot root;
        setPrinterWarningFolder(root.path());
        const auto file = root / "InitPrn.KX";
        // The file is written in binary so that the CR LF pairs and the embedded NUL of the
        // garbled case arrive unchanged.
        if (c.cStored) std::ofstream(file, std::ios::binary) << *c.cStored;
        int cleared = 0;
        rt::registerFunction("CCODUSER", [](rt::Args) { return Value::string("07"); });
        rt::registerFunction("FLAGFILE", [&](rt::Args) { return Value::logical(c.lFlag); });
        // Counts KXFLAGC calls; every case, whether or not the warning shows, expects exactly one.
        rt::registerFunction("KXFLAGC", [&](rt::Args) { return ++cleared, Value(); });
        Script script;
        // Control 200 is clicked only in the ticking cases, and 400 in every shown case; a case
        // that shows nothing gets an empty script.
        if (c.lShown) {
            if (c.lTick) script.Click(200);
            script.Click(400);
        }
        {
            // The headless backend lives only in this block, so its recordings are checked before
            // it is torn down.
            ScopedHeadless headless(std::move(script));
            EXPECT_TRUE(INITPRNMSG());
            // One recorded dialog when the warning shows and none otherwise, while INITPRNMSG
            // answers true in every case.
            EXPECT_EQ(headless->Recordings().size(), c.lShown ? 1u : 0u);
            if (c.lShown) {
                EXPECT_EQ(headless->Recordings()[0].cResource, "27002");
            }
        }
        EXPECT_EQ(cleared, 1);
        // The stored value is read back from the file itself; nullopt means no SHOW07 key, as when
        // nothing happened or another user's key was stored.
        EXPECT_EQ(os::findProfileString(file, "INFO", "SHOW07"), c.cAfter);
    }
    // The global registrations and the folder override are undone once after all cases, so later
    // tests see the defaults.
    for (const char* name : {"CCODUSER", "FLAGFILE", "KXFLAGC"})
        rt::registerFunction(name, nullptr);
    setPrinterWarningFolder(std::nullopt);
}

TEST(PrinterWarning, AFolderThatCannotBeWrittenKeepsTheFileInTheStateFolder) {
    kxtest::TempDataRoot root;
    std::filesystem::create_directory(root / "ro");
    std::filesystem::permissions(root / "ro",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    setPrinterWarningFolder(root / "ro");
    // The move to the state folder can only be checked when the process really cannot write the
    // read-only folder, so the check is skipped under root.
    if (::access((root / "ro").c_str(), W_OK) != 0) {  // root may write anywhere
        EXPECT_EQ(printerWarningFile().parent_path(), os::userStateFolder());
    }
    setPrinterWarningFolder(root.path());
    EXPECT_EQ(printerWarningFile(), root / "InitPrn.KX");
    setPrinterWarningFolder(std::nullopt);
    // Owner rights are restored so that the temporary root and its "ro" folder can be removed.
    std::filesystem::permissions(root / "ro", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace kx::menus
