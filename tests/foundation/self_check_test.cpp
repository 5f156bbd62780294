/*
 * Tests the self-check's parts against a FakeSystemProbe whose fields each test sets before
 * calling. selfCheckValues turns the probe's facts into 13 text slots, selfCheckDrives gives one
 * line per drive worded by its kind, and selfCheckRows lays the slots, environment entries and
 * drive lines out as listing rows with bold section titles. SelfCheckDialog runs AUTOCHECK under
 * the headless backend, with a script that reads controls while the dialog is open and then clicks
 * its close button, and checks that AUTOCHECK answers false when the access or menu functions
 * refuse.
 */
#include "foundation/self_check.h"
#include "foundation/self_check_report.h"

#include "foundation/settings.h"
#include "foundation_fixture.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/dialog.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tests/platform/os/fake_system_probe.h"
#include "tests/support/temp_data_root.h"

namespace kf = kx::foundation;
using kx::os::DriveType;
using namespace kx::rt::literals;

class SelfCheck : public kxtest::FoundationTest {
  protected:
    // Tests change single fields of this probe; the fields they leave alone keep the probe's
    // defaults, which give the first block of expected values.
    kxtest::FakeSystemProbe probe;
};

TEST_F(SelfCheck, ValueSlotsFollowTheProcessorLevel) {
    // Processor type 586 gives "Pentium" in slot 4; counts use dots as thousand separators, as in
    // "16.777.216".
    probe.type = 586;
    std::vector<std::string> values = kf::selfCheckValues();
    ASSERT_EQ(values.size(), 13u);
    EXPECT_EQ(values[0], "Windows NT");
    EXPECT_EQ(values[1], "Protegido, Estándar"_cp);
    EXPECT_EQ(values[2], "C:\\WINDOWS");
    EXPECT_EQ(values[3], "Windows NT");
    EXPECT_EQ(values[4], "Pentium");
    EXPECT_EQ(values[5], "No instalado");
    EXPECT_EQ(values[6], "1.024x768");
    EXPECT_EQ(values[7], "16.777.216");
    EXPECT_EQ(values[8], "75%");
    EXPECT_EQ(values[10], "1.024 kBytes");
    EXPECT_EQ(values[11], "1.024 kBytes");
    EXPECT_EQ(values[12], "1");

    // An unknown type and a 4.0 version change slots 0, 1, 3 and 5; slot 0 shows major and minor
    // joined by a dot.
    probe.type = 9999;
    probe.version = {4, 0, 950, 1};
    // Slot 7 is 2 raised to the third screen fact: 8 gives 256.
    probe.screenFacts = {800, 600, 8};
    values = kf::selfCheckValues();
    EXPECT_EQ(values[0], "4.0");
    EXPECT_EQ(values[3], "7.0");
    EXPECT_EQ(values[1], "Protegido, Extendido 386");
    EXPECT_EQ(values[5], "Instalado");
    EXPECT_EQ(values[7], "256");
}

TEST_F(SelfCheck, DriveLinesByKind) {
    // A removable drive reads "Desconocida" with no figures, a CD-ROM only its letter, and a RAM
    // disk its space with no kind word.
    probe.driveTypes = {{'A', DriveType::Removable},
                        {'C', DriveType::Fixed},
                        {'F', DriveType::Remote},
                        {'G', DriveType::CdRom},
                        {'R', DriveType::RamDisk}};
    // Each pair is free then total bytes: 5 << 30 bytes divided by 1024 is 5,242,880 kBytes, and
    // 10 << 30 gives 10,485,760; a drive with no entry shows 0 for both.
    probe.spaces = {{'C', {std::uint64_t{5} << 30, std::uint64_t{10} << 30}}};
    EXPECT_EQ(kf::selfCheckDrives(),
              (std::vector<std::string>{"A: Disco extraible. Desconocida",
                                        "C: Disco fijo, Libre: 5.242.880 kBytes, Total: 10.485.760 kBytes",
                                        "F: Disco fijo de red, Libre: 0 kBytes, Total: 0 kBytes",
                                        "G: ", "R: Libre: 0 kBytes, Total: 0 kBytes"}));
}

TEST_F(SelfCheck, ListingRowsInOrderWithTheirBoldTitles) {
    std::vector<std::string> values;
    for (int i = 1; i <= 13; ++i)
        values.push_back("v" + std::to_string(i));
    // 13 values, 2 environment entries and 1 drive give 30 rows: the entries sit at 8 and 9, the
    // Hardware title at 12, the drive at 20, and the last value ends the list.
    const std::vector<kf::SelfCheckRow> rows = kf::selfCheckRows({"A=1", "B=2"}, {"C: x"}, values);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0].cText, "Sistema operativo");
    EXPECT_TRUE(rows[0].lBold);
    EXPECT_EQ(rows[2].cText, "Versión Windows.............: v1"_cp);
    EXPECT_EQ(rows[8].cText, "A=1");
    EXPECT_EQ(rows[9].cText, "B=2");
    EXPECT_EQ(rows[12].cText, "Hardware");
    EXPECT_TRUE(rows[12].lBold);
    EXPECT_FALSE(rows[14].lBold);
    EXPECT_EQ(rows[20].cText, "C: x");
    EXPECT_EQ(rows[23].cText, "Recursos de Windows");
    EXPECT_EQ(rows.back().cText, "Tareas en ejecución.....: v13"_cp);
}

// The destructor removes the access and menu functions, so the refusal test's replacements do not
// reach later tests.
class SelfCheckDialog : public SelfCheck {
  protected:
    kxtest::TempDataRoot root;
    SelfCheckDialog() { kf::CPATHSTART(root.path().string() + "/"); }
    ~SelfCheckDialog() override {
        kx::rt::registerFunction("CACCESOMENU", {});
        kx::rt::registerFunction("LCHKMENU", {});
    }
};

// Finds the open self-check dialog among the top-level windows by its caption, which starts with a
// space; nullptr if none is open.
kx::kit::TDialog* selfCheckDialog() {
    for (kx::kit::TWindow* window : kx::kit::TopLevelWindows())
        if (auto* dialog = dynamic_cast<kx::kit::TDialog*>(window);
            dialog && dialog->cCaption == " Autochequeo del sistema")
            return dialog;
    return nullptr;
}

TEST_F(SelfCheckDialog, ShowsTheSlotsDrivesAndEnvironmentAndClosesWithItsButton) {
    std::vector<std::string> seen;
    bool sysEditEnabled = true;
    // The script's step runs while the dialog is open; ASSERT_NE there leaves only the lambda.
    // Controls 101, 111 and 125 show slots 0, 4 and 12, and clicking control 520 closes the
    // dialog, after which AUTOCHECK answers nullopt.
    kx::kit::headless::ScopedHeadless headless(kx::kit::headless::Script()
                                                   .Run([&] {
                                                       kx::kit::TDialog* dialog = selfCheckDialog();
                                                       ASSERT_NE(dialog, nullptr);
                                                       for (int nId : {101, 111, 125})
                                                           seen.push_back(
                                                               dialog->ControlById(nId)->GetText());
                                                       sysEditEnabled = dialog->ControlById(301)->IsEnabled();
                                                   })
                                                   .Click(520));
    EXPECT_EQ(kf::AUTOCHECK(), std::nullopt);
    EXPECT_EQ(seen, (std::vector<std::string>{"Windows NT", "Pentium", "1"}));
    // No editor program set in the installation's settings: its button is off.
    EXPECT_FALSE(sysEditEnabled);
}

TEST_F(SelfCheckDialog, RefusedWithoutAccessOrWhenTheMenuRefuses) {
    // Each refusal makes AUTOCHECK answer false rather than nullopt: first CACCESOMENU answering
    // "0", then, with it removed, LCHKMENU answering false.
    kx::kit::headless::ScopedHeadless headless{kx::kit::headless::Script()};
    kx::rt::registerFunction("CACCESOMENU", [](kx::rt::Args) { return kx::rt::Value::string("0"); });
    EXPECT_EQ(kf::AUTOCHECK(), false);
    kx::rt::registerFunction("CACCESOMENU", {});
    kx::rt::registerFunction("LCHKMENU", [](kx::rt::Args) { return kx::rt::Value::logical(false); });
    EXPECT_EQ(kf::AUTOCHECK(), false);
}
