// The shell's services by name and the maker's web pages: documents and addresses go to the desktop's
// opener, programs start with their parameters as separate arguments, the associated program comes from the
// desktop's types. The desktop's helpers are stand-ins on a PATH of their own that log their arguments.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/installation_settings.h"
#include "menus/shell_items.h"
#include "platform/os/registry.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"
#include "tests/menus/menu_fixture.h"

namespace kx::menus {
namespace {

namespace fs = std::filesystem;
using namespace rt::literals;

// Fixture whose scratch tree holds sh scripts named like the desktop's helpers and one desktop
// entry, with PATH and the XDG variables pointed there so the code under test finds only these.
class ShellItems : public kxtest::MenuTest {
  protected:
    ShellItems() {
        // PATH is saved so the destructor can restore it; the other variables set here get no
        // saved value.
        previousPath_ = std::getenv("PATH");
        fs::create_directories(root.path() / "bin");
        fs::create_directories(root.path() / "data/applications");
        // The opener appends one line per argument to the log and exits with FAKE_EXIT, or 0 when
        // it is unset, so a test can make opening fail.
        script("xdg-open",
               "for a in \"$@\"; do printf 'open %s\\n' \"$a\" >> \"$FAKE_LOG\"; done\nexit ${FAKE_EXIT:-0}");
        // The type query fails while FAKE_NO_TYPE is set; otherwise its second argument picks the
        // answer, a MIME type for filetype and the desktop entry's name for default.
        script("xdg-mime",
               "[ -n \"$FAKE_NO_TYPE\" ] && exit 1\n"
               "case \"$2\" in filetype) echo text/html;; default) echo navegador.desktop;; esac");
        // The program named on the desktop entry's Exec line, so lookup can resolve it on PATH to
        // bin/navegador.
        script("navegador", "exit 0");
        // The program started has a log of its own: it runs beside the opener.
        script("programa",
               "exec >> \"$FAKE_LOG.programa\"; pwd; for a in \"$@\"; do printf 'arg %s\\n' \"$a\"; done");
        // The entry the type query names; XDG_DATA_DIRS below names a directory never created, so
        // only this entry can be found.
        std::ofstream(root.path() / "data/applications/navegador.desktop")
            << "[Desktop Entry]\nName=Navegador\nExec=navegador %u\n";
        ::setenv("PATH", (root.path() / "bin").c_str(), 1);
        ::setenv("FAKE_LOG", (root.path() / "log").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root.path() / "data").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (root.path() / "none").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root.path() / "config").c_str(), 1);
    }
    // FAKE_LOG stays set; the switches a test may set, FAKE_EXIT and FAKE_NO_TYPE, are unset so
    // the next test starts without them.
    ~ShellItems() override {
        ::setenv("PATH", previousPath_.c_str(), 1);
        for (const char* name :
             {"FAKE_EXIT", "FAKE_NO_TYPE", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME"})
            ::unsetenv(name);
    }
    // Writes an sh script into bin and gives its owner read, write and execute, enough for the
    // test process to run it.
    void script(const char* name, const std::string& body) {
        std::ofstream(root.path() / "bin" / name) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(root.path() / "bin" / name, fs::perms::owner_all);
    }
    // A log that was never written reads as empty, since the stream fails to open and yields no
    // characters.
    std::string log(const char* name = "log") const {
        std::ifstream file(root.path() / name);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // The scratch path as the code under test sees it, in Windows form; an empty name gives the
    // root itself.
    std::string windows(const char* name) const { return os::windowsPathFromLinux(root.path() / name); }

  private:
    std::string previousPath_;
};

// The out-parameter is overwritten on success and cleared on failure: the preset text is replaced,
// then emptied.
TEST_F(ShellItems, FindsTheProgramTheDesktopAssociates) {
    std::ofstream(root.path() / "pagina.htm") << "<p>";
    std::string program = "previo";
    // A relative name plus a directory: the type query yields the desktop entry, whose Exec
    // program is found on PATH.
    EXPECT_EQ(FINDEXECUTABLE("pagina.htm", windows(""), program), 42);
    EXPECT_EQ(program, windows("bin/navegador"));
    EXPECT_EQ(FINDEXECUTABLE(windows("falta.htm"), "", program), 2);
    EXPECT_EQ(program, "");
    ::setenv("FAKE_NO_TYPE", "1", 1);
    // The file exists but the type query fails, and a code other than the missing file's comes
    // back.
    EXPECT_EQ(FINDEXECUTABLE(windows("pagina.htm"), "", program), 31);
}

// Program parameters are split as quoted words with no shell expansion, and documents go to the
// opener; the program runs asynchronously, so its log is polled.
TEST_F(ShellItems, StartsProgramsWithSeparateArgumentsAndOpensDocuments) {
    fs::create_directories(root.path() / "trabajo");
    std::ofstream(root.path() / "nota.txt") << "x";
    // A quoted pair, a command substitution and an escaped quote must each arrive literally as one
    // argument, and pwd shows the working directory given.
    EXPECT_EQ(
        SHELLEXE16("open", windows("bin/programa"), "uno \"dos tres\" $(rm) cu\\\"atro;", windows("trabajo")),
        42);
    // An empty verb opens the document; print and a missing file both fail without running the
    // opener, as the log below holds a single line.
    EXPECT_EQ(SHELLEXE16("", windows("nota.txt")), 42);
    EXPECT_EQ(SHELLEXE16("print", windows("nota.txt")), 31);
    EXPECT_EQ(SHELLEXE16("open", windows("falta.txt")), 2);
    // Up to 500 waits of 10 ms, about five seconds, until the last argument appears.
    for (int wait = 0; wait < 500 && log("log.programa").find("arg cu") == std::string::npos; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(log("log.programa"),
              (root.path() / "trabajo").string() + "\narg uno\narg dos tres\narg $(rm)\narg cu\"atro;\n");
    EXPECT_EQ(log(), "open " + (root.path() / "nota.txt").string() + "\n");
}

// Page 1 is the configured maker address and page 2 a fixed one; when the opener fails a message
// lists both, and the probe mode reports whether a default browser is found.
TEST_F(ShellItems, NavigatesToTheMakersPagesOrSaysWhereTheyAre) {
    foundation::setInstallationSetting("Web", "MakerUrl", "https://www.example.com/kx");
    DONAVIGATE(1);
    DONAVIGATE(2);
    EXPECT_EQ(log(),
              "open https://www.example.com/kx\n"
              "open https://www.example.com/plant/grupokx2/empresa.asp?CCODEMP=1041&CID=E&CCODFAM=serv\n");
    EXPECT_TRUE(shown.empty());
    ::setenv("FAKE_EXIT", "3", 1);
    // With the opener exiting 3, the message lists both addresses even though only page 1 was
    // asked for.
    DONAVIGATE(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(
        shown[0].cText,
        "No se ha podido iniciar el navegador de Internet.\n\rEjecute su navegador preferido y dirijase a "
        "una de las siguientes direcciones\n\rhttps://www.example.com/kx\n\r"
        "https://www.example.com/plant/grupokx2/empresa.asp?CCODEMP=1041&CID=E&CCODFAM=serv");
    EXPECT_EQ(shown[0].cTitle, "Atención"_cp);

    // The browser probe leaves no file behind.
    shown.clear();
    // Probe with a known type, then with the type query failing: an information box, then a stop
    // box.
    DONAVIGATE(1, true);
    ::setenv("FAKE_NO_TYPE", "1", 1);
    DONAVIGATE(1, true);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].cBox, "MSGINFO");
    EXPECT_EQ(shown[0].cText,
              "Se ha localicado con éxito la ubicación de su navegador predeterminado de Internet.\n\r"
              "Ahora podrá acceder al sitio Web del Grupo KX en Internet."_cp);
    EXPECT_EQ(shown[1].cBox, "MSGSTOP");
    EXPECT_EQ(shown[1].cText,
              "No se ha localizado ningún navegador de Internet instalado en su ordenador \n\r"
              "Si desea tener acceso a las páginas del Grupo KX en Internet, deberá tener instalado "
              "un navegador predeterminado."_cp);
}

// Empty until the App Paths value is written, then exactly the stored path.
TEST_F(ShellItems, TheCompanionProgramsPathComesFromTheRegistry) {
    EXPECT_EQ(CTRAMIK(), "");
    ASSERT_EQ(
        os::writeRegistryValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths",
                               "TRAMIK.EXE", "C:\\Tramik\\Tramik.exe"),
        os::WinError::None);
    EXPECT_EQ(CTRAMIK(), "C:\\Tramik\\Tramik.exe");
}

}  // namespace
}  // namespace kx::menus
