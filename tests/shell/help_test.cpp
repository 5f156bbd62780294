/*
 * Tests the help system: HELPTOPIC and HELPSEARCH loading kxhelp: pages into the help window, the
 * alerts given when the help file is unset, missing or unreadable, extraction to a private folder
 * opened by the desktop when no browser is available, the written archive being readable by
 * extract_chmLib, and MAKELISTHELP producing a fragment that rebuilds the topic table. The fixture
 * writes a small archive with contents, an index and two pages, names it in lower case and maps
 * topic 12 to "cuentas". XDG_STATE_HOME is pointed into the test folder, and the manual clock lets
 * tests step past the one-second gap between topics.
 */
#include "shell/help.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/db/engine.h"
#include "platform/expr/expression.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/web_view.h"
#include "platform/kit/messages.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "shell/help_topics_list.h"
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
        // Reset at both ends so a help window or last-topic time from another test cannot leak in.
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
        // Given in lower case while the file on disk is Ayuda.chm; the tests still open it.
        SETHELPFILE("ayuda.chm");
        // Each topic row holds number, page and bookmark as strings; this row maps 12 to page
        // "cuentas" with no bookmark.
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
    // Only loads made after this point are compared, so earlier loads on the shared backend do not
    // count.
    const std::size_t before = backend().BrowserLoads().size();
    HELPTOPIC(Value::string("inicio#parte"));
    HELPTOPIC(Value::string("cuentas"));  // within the second: nothing
    clock.advance(std::chrono::milliseconds(1001));
    // Integer 12 is looked up in the topic table and loads html/cuentas.htm, in the table's lower
    // case even though the archive holds Cuentas.htm.
    HELPTOPIC(Value::integer(12));
    clock.advance(std::chrono::milliseconds(1001));
    HELPTOPIC(Value::integer(99));  // not in the table: the index
    clock.advance(std::chrono::milliseconds(1001));
    // The stored topic is the one HELPTOPIC opens when called with no argument.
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
    // A page absent from the archive fetches as an empty result.
    EXPECT_FALSE(HelpBrowser()->Fetch("kxhelp:///html/nada.htm"));
}

TEST_F(HelpTest, TheSearchOpensFilledInAndRunsOnlyWhenPressed) {
    HELPSEARCH("cuentas anuales");
    ASSERT_NE(HelpBrowser(), nullptr);
    // Spaces in the query are encoded as %20 in the search page's address.
    EXPECT_EQ(loads().back(), "kxhelp:///@buscar?q=cuentas%20anuales");
    const std::string form = HelpBrowser()->Fetch(loads().back())->cBytes;
    EXPECT_NE(form.find("value=\"cuentas anuales\""), std::string::npos);
    EXPECT_EQ(form.find("Cuentas anuales</a>"), std::string::npos);
    // The results page is a separate fetch, with the query's spaces written as +.
    const std::string results = HelpBrowser()->Fetch("kxhelp:///@resultados?q=cuentas+anuales")->cBytes;
    EXPECT_NE(results.find("<a href=\"kxhelp:///html/Cuentas.htm\">Cuentas anuales</a>"), std::string::npos);
}

TEST_F(HelpTest, AlertsAndFilesThatDoNotOpenShowNoWindow) {
    struct Case {
        std::string cFile;
        std::string cTopic;
        std::string cAlert;  // "" for none
    };
    // A file that exists but is not an archive.
    std::ofstream(root / "roto.chm") << "no es una ayuda";
    // The empty name and the missing file each raise one alert, the latter naming the full Windows
    // path; the broken file and the unknown topic show nothing at all.
    const std::vector<Case> cases = {
        {"", "inicio", cp("No se definió el fichero de ayuda")},
        {"falta.chm", "inicio", "No se encuentra " + os::windowsPathFromLinux(root.path()) + "\\falta.chm"},
        {"roto.chm", "inicio", ""},
        {"ayuda.chm", "nada", ""},
    };
    for (const Case& c : cases) {
        // Each case first moves past the one-second gap so HELPTOPIC is not ignored as too soon.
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
    // Browsers are switched off only for this one call.
    backend().SetBrowsersAvailable(false);
    HELPTOPIC(Value::string("inicio"));
    backend().SetBrowsersAvailable(true);
    EXPECT_EQ(HelpWindow(), nullptr);
    // Extraction goes under the XDG_STATE_HOME set by the fixture, in a folder named after the
    // archive without its extension.
    const std::filesystem::path folder = root.path() / "state" / "kx" / "help" / "Ayuda";
    // The test's clock does not wait for the opener: it runs on while the test looks.
    for (int i = 0; i < 200 && desktop.calls("xdg-open").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(desktop.calls("xdg-open").size(), 1u);
    EXPECT_EQ(desktop.calls("xdg-open")[0].back(), (folder / "html" / "inicio.htm").string());
    // The whole archive is extracted, not only the page being opened.
    EXPECT_TRUE(std::filesystem::exists(folder / "html" / "Cuentas.htm"));
    struct stat info {};
    ASSERT_EQ(stat(folder.parent_path().c_str(), &info), 0);
    // Mode 0700 on the help folder, the parent of the archive's folder, gives access to the owner
    // only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(HelpTest, AnotherReaderReadsTheWrittenArchive) {
    const std::filesystem::path out = root.path() / "extraido";
    const std::string command = "extract_chmLib '" + (root.path() / "Ayuda.chm").string() + "' '" +
                                out.string() + "' >/dev/null 2>&1";
    // system returns 0 only when extract_chmLib succeeds, so the archive written by ChmBytes must
    // be readable by this other reader.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(kxtest::fileText(out / "html" / "inicio.htm"),
              "<html><body><a name=\"parte\">Bienvenido</a></body></html>");
}

TEST_F(HelpTest, TheTopicsListCompilesWhateverItsFieldsHold) {
    // Each field is described as name, type, length and a decimals count of 0.
    const auto field = [](const char* name, const char* type, int length) {
        return Value::arrayOf(
            {Value::string(name), Value::string(type), Value::integer(length), Value::integer(0)});
    };
    const std::string table = os::windowsPathFromLinux(root.path() / "topics.dbf");
    ASSERT_TRUE(db::createTable(table, Value::arrayOf({field("TOPIC", "N", 5), field("PAGINA", "C", 30),
                                                       field("MARCADOR", "C", 10)})));
    ASSERT_TRUE(db::useArea(true, table, "MAKER", false, false));
    const std::vector<std::vector<std::string>> rows = {{"12", "cuentas", ""},
                                                        {"13", "el \"libro\" 'mayor'", "m"}};
    for (const auto& row : rows) {
        ASSERT_TRUE(db::appendBlank());
        db::fieldPut(1, Value::integer(std::stoi(row[0])));
        for (std::size_t i = 1; i < row.size(); ++i)
            db::fieldPut(i + 1, Value::string(row[i]));
    }
    db::workspace().closeCurrent();
    {
        // The chooser is given the table and Return accepts; MAKELISTHELP leaves its fragment on
        // the clipboard.
        kit::headless::ScopedHeadless headless(kit::headless::Script().ChooseFile(table).Key(kit::VK_RETURN));
        EXPECT_EQ(MAKELISTHELP(), 0);
        const std::string fragment = headless->ClipboardText();
        // Emptied first, so the lookups below can succeed only through the evaluated fragment.
        SETAHELPTOPICS(Value::newArray());
        expr::Compiled compiled = expr::compile(fragment);
        ASSERT_TRUE(compiled.ok()) << fragment;
        compiled.expression().evaluate();
    }
    EXPECT_EQ(GETURLFROMTOPIC(Value::integer(12)), "cuentas");
    EXPECT_EQ(GETURLFROMTOPIC(Value::string("13")), "el \"libro\" 'mayor'");
    // No table chosen: the process is cancelled.
    kit::headless::ScopedHeadless cancelled(kit::headless::Script().CancelChooser().Key(kit::VK_RETURN));
    MAKELISTHELP();
    ASSERT_FALSE(cancelled->Recordings().empty());
}

}  // namespace
}  // namespace kx::shell
