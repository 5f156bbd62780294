/*
 * Checks that the any-printer test answers false with no printer named anywhere and true once a
 * default printer is named by a Windows-style profile, by a spooler options file or by the PRINTER
 * variable. PrinterEnvironment saves and clears five environment variables, points HOME,
 * XDG_CONFIG_HOME and CUPS_SERVER into a temporary folder, and puts the saved values back in its
 * destructor. The test then rewrites win.ini and lpoptions in that folder between calls, so each
 * answer depends on one source only.
 */
#include "foundation/printer.h"

#include <cstdlib>
#include <fstream>

#include "foundation_fixture.h"
#include "tests/support/temp_data_root.h"

namespace {

// Points HOME and XDG_CONFIG_HOME at an empty folder and clears the printer variables for one test.
class PrinterEnvironment {
  public:
    // Each variable is saved before it is unset, so the destructor can restore an absent variable
    // as absent and not as empty.
    PrinterEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("HOME", root_.path().c_str(), 1);
        // No code here creates this socket path in the temporary folder.
        setenv("CUPS_SERVER", (root_ / "nobody.sock").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        std::filesystem::create_directories(root_ / "config" / "kx");
    }
    ~PrinterEnvironment() {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    // Each call rewrites the whole file with CRLF line ends; an empty device still writes the
    // Device key, only with no value.
    void writeWinIni(const std::string& device) {
        std::ofstream(root_ / "config" / "kx" / "win.ini") << "[windows]\r\nDevice=" << device << "\r\n";
    }
    void writeLpoptions(const std::string& text) {
        std::filesystem::create_directories(root_ / ".cups");
        std::ofstream(root_ / ".cups" / "lpoptions") << text;
    }

  private:
    // PRINTER and LPDEST stay unset after construction; the other three are set again to paths
    // inside the temporary folder.
    static constexpr const char* kNames[] = {"HOME", "XDG_CONFIG_HOME", "PRINTER", "LPDEST", "CUPS_SERVER"};
    kxtest::TempDataRoot root_;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace

TEST(AnyPrinter, FromTheSpoolerOrTheWindowsProfile) {
    PrinterEnvironment environment;
    // A system-wide options file lies outside the temporary folder, so the test skips rather than
    // depend on it.
    if (std::filesystem::exists("/etc/cups/lpoptions"))
        GTEST_SKIP() << "this machine names a default printer";
    EXPECT_FALSE(kx::foundation::LISANYPRINTER());
    // A Device entry whose name before the first comma is empty does not count as a printer.
    environment.writeWinIni(",winspool,LPT1:");
    EXPECT_FALSE(kx::foundation::LISANYPRINTER());
    environment.writeWinIni("Laser,winspool,LPT1:");
    EXPECT_TRUE(kx::foundation::LISANYPRINTER());
    // Win.ini is emptied first, so the next true answer can come only from the lpoptions file.
    environment.writeWinIni("");
    environment.writeLpoptions("Default Laser\n");
    EXPECT_TRUE(kx::foundation::LISANYPRINTER());
    // Likewise lpoptions is emptied, so the last true answer comes from PRINTER alone.
    environment.writeLpoptions("");
    setenv("PRINTER", "Laser", 1);
    EXPECT_TRUE(kx::foundation::LISANYPRINTER());
}
