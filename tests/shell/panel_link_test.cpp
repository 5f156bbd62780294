/*
 * Runs a real panel process that logs every WM_COPYDATA record it receives as a JSON line, drives
 * the shell's requests through the mail spool, the exec spool and the KXCC functions, then
 * compares the log with a golden file. Before comparing, each line has the values that change from
 * run to run masked: times, process ids, window handles, hex payloads, ticks and the ids the
 * spools return. The helpers build a string array, split text into lines and replace every
 * occurrence of a substring.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "platform/kit/remote_messages.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "shell/exec_spool.h"
#include "shell/mail_spool.h"
#include "shell/panel_link.h"
#include "shell/product_info.h"
#include "tests/shell/app_window.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/private_ipc_folder.h"
#include "tests/tools/kxpanel/panel_process.h"

namespace kx::shell {
namespace {

using rt::Value;

Value texts(std::initializer_list<const char*> items) {
    Value list = Value::newArray();
    for (const char* item : items)
        list.array().push(Value::string(item));
    return list;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

std::string replaced(std::string line, const std::string& what, const std::string& with) {
    // Searching resumes after the inserted text, so a replacement that contains what cannot loop:
    // replacing "1" with "11" in "1" gives "11" and stops.
    for (std::size_t at = line.find(what); at != std::string::npos; at = line.find(what, at + with.size()))
        line.replace(at, what.size(), with);
    return line;
}

class PanelLinkTest : public kxtest::ShellTest {
  protected:
    kxtest::PrivateIpcFolder ipc;
};

TEST_F(PanelLinkTest, EachRequestReachesThePanelAsItsRecord) {
    auto app = kxtest::AppWindow::Open();
    std::filesystem::path log = ipc.around() / "panel.jsonl";
    kxtest::PanelProcess panel(KX_KXPANEL_PATH, {"--log", log.string()});
    ASSERT_TRUE(panel.ready());
    INITPRODINFO();
    INITKXCC();  // announces the main window: 1011
    // A nonzero handle shows the shell found the panel's window.
    ASSERT_NE(KXCCHWND().value_or(0), 0u);

    Value mail = OMAILSPOOL();
    // 8 + 292 gives a 300-character subject; the golden file fixes how it arrives.
    std::string subject = "Informe " + std::string(292, 'x');
    // Addresses with surrounding spaces, attachments in mixed case and padded program arguments
    // are sent as given, so the golden records show how each is normalised.
    Value mailId = rt::send(mail, "NEWMSG",
                            {texts({"ana@example.com", " luis@example.com "}), Value::newArray(), Value(),
                             Value::string(subject), Value::string(cp("Buenos días")),
                             texts({"C:\\TABRIX\\INF\\P0100001.HTM", "c:\\tabrix\\inf\\p0100002.htm",
                                    "C:\\TABRIX\\DOC\\Carta.rtf"}),
                             Value(), Value(), Value::logical(true)});
    KXCCWEBBROWSE("http://www.example.com/ayuda?x=1");
    Value run = OEXECSPOOL();
    Value runId = rt::send(run, "NEWEXE32",
                           {Value::string("  C:\\TABRIX\\TornaW.exe "), Value::string("C:\\TABRIX\\"),
                            Value::string(" x%20y "), Value::logical(false), Value(), Value::logical(true)});
    KXCCREGTYPE("C:\\TABRIX\\INF\\Documen.rtf");
    // Targets a cut would change are not sent.
    KXCCWEBBROWSE("http://www.example.com/" + std::string(600, 'a'));
    rt::send(run, "NEWEXE32",
             {Value::string("C:\\" + std::string(300, 'p')), Value(), Value(), Value(), Value(),
              Value::logical(true)});
    KXCC_APPCLOSED();
    // stop returns the panel's exit status, which must be 0.
    EXPECT_EQ(panel.stop(), 0);

    std::vector<std::string> logged = lines(kxtest::fileText(log));
    std::vector<std::string> golden = lines(kxtest::fileText(source("tests/shell/golden/records.jsonl")));
    ASSERT_EQ(logged.size(), golden.size());
    for (std::size_t i = 0; i < logged.size(); ++i) {
        std::string line = logged[i];
        // Checked before masking: each record came from this process and carries the main window's
        // handle as wParam.
        EXPECT_NE(line.find("\"sender\":" + std::to_string(getpid()) + ","), std::string::npos) << line;
        EXPECT_NE(line.find("\"wParam\":" + std::to_string(app->hWnd) + ","), std::string::npos) << line;
        // Masking replaces each run-dependent value with a fixed token so the line can be compared
        // with the golden one.
        line = std::regex_replace(line, std::regex(R"("time":"[^"]*")"), R"("time":"T")");
        line =
            std::regex_replace(line, std::regex(R"("sender":\d+,"target":\d+)"), R"("sender":0,"target":0)");
        line = std::regex_replace(line, std::regex(R"("wParam":\d+)"), R"("wParam":0)");
        line = std::regex_replace(line, std::regex(R"("hex":"[0-9a-f]*")"), R"("hex":"*")");
        line = std::regex_replace(line, std::regex(R"("tick":\d+)"), R"("tick":0)");
        line = replaced(line, "\"processId\":" + std::to_string(getpid()), "\"processId\":\"PID\"");
        line = replaced(line, "\"appHwnd\":" + std::to_string(app->hWnd), "\"appHwnd\":\"APP\"");
        // The ids returned by NEWMSG and NEWEXE32 differ per run and are masked as ID.
        line = replaced(line, "\"nId\":" + std::to_string(mailId.asInteger()), "\"nId\":\"ID\"");
        line =
            replaced(line, "\"nIdInstance\":" + std::to_string(runId.asInteger()), "\"nIdInstance\":\"ID\"");
        EXPECT_EQ(line, golden[i]);
    }
}

}  // namespace
}  // namespace kx::shell
