#include "shell/help.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/kit/controls/web_view.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "shell/help_window.h"
#include "tests/errors/fake_desktop.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/manual_clock.h"
#include "tools/mkchm/chm_writer.h"

namespace kx::shell {
namespace {

using rt::Value;

class HelpTest : public kxtest::ShellTest {
  protected:
    HelpTest() {
        ResetHelp();
        setenv("XDG_STATE_HOME", (root.path() / "state").c_str(), 1);
        std::ofstream(root / "Ayuda.chm", std::ios::binary) << mkchm::ChmBytes({
            {"/Ayuda.hhc",
             "<ul><li><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Inicio\">"
             "<param name=\"Local\" value=\"html/inicio.htm\"></OBJECT></ul>"},
            {"/Ayuda.hhk",
             "<ul><li><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Cuentas\">"
             "<param name=\"Local\" value=\"html/Cuentas.htm\"></OBJECT></ul>"},
            {"/html/Cuentas.htm",
             "<html><head><title>Cuentas anuales</title></head><body>Las cuentas anuales "
             "se presentan cada año.</body></html>"},
            {"/html/inicio.htm", "<html><body><a name=\"parte\">Bienvenido</a></body></html>"},
        });
        SETHELPFILE("ayuda.chm");
        SETAHELPTOPICS(Value::arrayOf(
            {Value::arrayOf({Value::string("12"), Value::string("cuentas"), Value::string("")})}));
    }
    ~HelpTest() override {
        ResetHelp();
        unsetenv("XDG_STATE_HOME");
    }
    std::vector<std::string> loads() {
        std::vector<std::string> out;
        for (const auto& load : backend().BrowserLoads())
            out.push_back(load.cUrl);
        return out;
    }
    kxtest::ManualClock clock;
};

TEST_F(HelpTest, TopicsOpenTheirPageInTheHelpWindowOnceASecond) {
    const std::size_t before = backend().BrowserLoads().size();
    HELPTOPIC(Value::string("inicio#parte"));
    HELPTOPIC(Value::string("cuentas"));  // within the second: nothing
    clock.advance(std::chrono::milliseconds(1001));
    HELPTOPIC(Value::integer(12));
    clock.advance(std::chrono::milliseconds(1001));
    HELPTOPIC(Value::integer(99));  // not in the table: the index
    clock.advance(std::chrono::milliseconds(1001));
    HELPSETTOPIC(Value::string("inicio"));
    HELPTOPIC();
    const std::vector<std::string> all = loads();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
              (std::vector<std::string>{"kxhelp:///html/inicio.htm#parte", "kxhelp:///html/cuentas.htm",
                                        "kxhelp:///@indice", "kxhelp:///html/inicio.htm"}));
    ASSERT_NE(HelpBrowser(), nullptr);
    // Pages byte for byte, whatever the case of their name; contents and index from the file.
    EXPECT_EQ(HelpBrowser()->Fetch("kxhelp:///HTML/INICIO.HTM#parte")->cBytes,
              "<html><body><a name=\"parte\">Bienvenido</a></body></html>");
    EXPECT_NE(HelpBrowser()
                  ->Fetch("kxhelp:///@contenido")
                  ->cBytes.find("<a href=\"kxhelp:///html/inicio.htm\">Inicio</a>"),
              std::string::npos);
    EXPECT_NE(HelpBrowser()
                  ->Fetch("kxhelp:///@indice")
                  ->cBytes.find("<a href=\"kxhelp:///html/Cuentas.htm\">Cuentas</a>"),
              std::string::npos);
    EXPECT_FALSE(HelpBrowser()->Fetch("kxhelp:///html/nada.htm"));
}

TEST_F(HelpTest, TheSearchOpensFilledInAndRunsOnlyWhenPressed) {
    HELPSEARCH("cuentas anuales");
    ASSERT_NE(HelpBrowser(), nullptr);
    EXPECT_EQ(loads().back(), "kxhelp:///@buscar?q=cuentas%20anuales");
    const std::string form = HelpBrowser()->Fetch(loads().back())->cBytes;
    EXPECT_NE(form.find("value=\"cuentas anuales\""), std::string::npos);
    EXPECT_EQ(form.find("Cuentas anuales</a>"), std::string::npos);
    const std::string results = HelpBrowser()->Fetch("kxhelp:///@resultados?q=cuentas+anuales")->cBytes;
    EXPECT_NE(results.find("<a href=\"kxhelp:///html/Cuentas.htm\">Cuentas anuales</a>"), std::string::npos);
}

TEST_F(HelpTest, AlertsAndFilesThatDoNotOpenShowNoWindow) {
    struct Case {
        std::string cFile;
        std::string cTopic;
        std::string cAlert;  // "" for none
    };
    std::ofstream(root / "roto.chm") << "no es una ayuda";
    const std::vector<Case> cases = {
        {"", "inicio", cp("No se definió el fichero de ayuda")},
        {"falta.chm", "inicio", "No se encuentra " + os::windowsPathFromLinux(root.path()) + "\\falta.chm"},
        {"roto.chm", "inicio", ""},
        {"ayuda.chm", "nada", ""},
    };
    for (const Case& c : cases) {
        clock.advance(std::chrono::milliseconds(1001));
        const std::size_t shown = backend().Recordings().size();
        SETHELPFILE(c.cFile);
        HELPTOPIC(Value::string(c.cTopic));
        EXPECT_EQ(HelpWindow(), nullptr) << c.cFile;
        if (c.cAlert.empty()) {
            EXPECT_EQ(backend().Recordings().size(), shown) << c.cFile;
        } else {
            ASSERT_EQ(backend().Recordings().size(), shown + 1) << c.cFile;
            EXPECT_NE(std::find(backend().Recordings().back().aTexts.begin(),
                                backend().Recordings().back().aTexts.end(), c.cAlert),
                      backend().Recordings().back().aTexts.end())
                << c.cAlert;
        }
    }
}

TEST_F(HelpTest, WithoutABrowserThePagesAreExtractedPrivatelyAndOpenedByTheDesktop) {
    FakeDesktop desktop(false);
    backend().SetBrowsersAvailable(false);
    HELPTOPIC(Value::string("inicio"));
    backend().SetBrowsersAvailable(true);
    EXPECT_EQ(HelpWindow(), nullptr);
    const std::filesystem::path folder = root.path() / "state" / "kx" / "help" / "Ayuda";
    // The test's clock does not wait for the opener: it runs on while the test looks.
    for (int i = 0; i < 200 && desktop.calls("xdg-open").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(desktop.calls("xdg-open").size(), 1u);
    EXPECT_EQ(desktop.calls("xdg-open")[0].back(), (folder / "html" / "inicio.htm").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "html" / "Cuentas.htm"));
    struct stat info {};
    ASSERT_EQ(stat(folder.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(HelpTest, AnotherReaderReadsTheWrittenArchive) {
    const std::filesystem::path out = root.path() / "extraido";
    const std::string command = "extract_chmLib '" + (root.path() / "Ayuda.chm").string() + "' '" +
                                out.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readFile(out / "html" / "inicio.htm"),
              "<html><body><a name=\"parte\">Bienvenido</a></body></html>");
}

}  // namespace
}  // namespace kx::shell
