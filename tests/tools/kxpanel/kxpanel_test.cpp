/*
 * Runs kxpanel as a child process and talks to it through copy-data records sent from a window in
 * this process. One test checks the JSON lines it logs against a golden file, another checks that
 * a script's replies come back in order and after their delays, and a third calls the script
 * parser directly. Record builds the bytes of each record field by field, and hex gives the form
 * in which the log holds those bytes. Each process test opens a PrivateIpcFolder before starting
 * the panel, keeps its log and script files under that folder's around() path, and waits for
 * ready() before sending anything.
 */
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/kit/descriptor_watch.h"
#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/remote_messages.h"
#include "platform/kit/window_publication.h"
#include "platform/rt/text.h"
#include "tests/support/private_ipc_folder.h"
#include "tests/tools/kxpanel/panel_process.h"
#include "tools/kxpanel/panel_script.h"

namespace kx::kxpanel {
namespace {

using namespace rt::literals;

// A record laid out field by field: numbers 32-bit little-endian; texts cut to their field less one byte and
// ended by a zero; address lists padded with blanks to the whole field, without a zero.
class Record {
  public:
    // Starts all zeros, so every byte no setter touches reads as zero.
    explicit Record(std::size_t size) : bytes_(size, '\0') {}
    // Lowest byte first, e.g. 2000 is written as d0 07 00 00.
    Record& number(std::size_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes_[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return *this;
    }
    Record& text(std::size_t offset, std::size_t size, const std::string& cp1252) {
        // At most size-1 bytes are copied, so the field's last byte keeps its zero; the
        // 300-character subject given to the 256-byte field at 772 is cut to 255.
        bytes_.replace(offset, std::min(cp1252.size(), size - 1), cp1252.substr(0, size - 1));
        return *this;
    }
    Record& padded(std::size_t offset, std::size_t size, const std::string& cp1252) {
        // Size blanks are appended and the result is cut to size, so short text is padded and long
        // text is cut, with no zero either way.
        bytes_.replace(offset, size, (cp1252 + std::string(size, ' ')).substr(0, size));
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// Two lowercase digits per byte, high half first: the form the log's "hex" field is compared in.
std::string hex(const std::string& bytes) {
    std::ostringstream out;
    for (unsigned char c : bytes) {
        const char digits[] = "0123456789abcdef";
        out << digits[c >> 4] << digits[c & 15];
    }
    return out.str();
}

// Each line without its newline; a file that can't be opened gives an empty vector.
std::vector<std::string> lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// A non-modal in-memory dialog, refreshed once, whose handle is given as the sending window
// (wParam) of every record.
std::shared_ptr<kit::TDialog> openWindow() {
    auto window = kit::TDialog::NewInMemory(10, 10, 100, 300, "Prueba");
    window->Activate({.lModal = false});
    kit::SysRefresh();
    return window;
}

TEST(Kxpanel, LogsEachRecordWithTheFieldsItsLayoutGives) {
    kxtest::PrivateIpcFolder ipc;
    auto window = openWindow();
    std::filesystem::path log = ipc.around() / "panel.jsonl";
    kxtest::PanelProcess panel(KX_KXPANEL_PATH, {"--log", log.string()});
    ASSERT_TRUE(panel.ready());
    // Found by class and title; 0 means no such window.
    kit::Handle hPanel = kit::FindWindow("TfrmKXPanelDeGestion", "KX Panel de Gestión"_cp);
    ASSERT_NE(hPanel, 0u);
    std::string subject = "Listado " + std::string(292, 'x');
    // Each pair is a message code and the record sent with it, its fields at the offsets of that
    // record's layout; the 1001 record is 3596 bytes and ends with two numbers at 3588 and 3592.
    std::vector<std::pair<std::uint32_t, Record>> records = {
        {1001, Record(3596)
                   .number(0, 1)
                   .padded(4, 256, "ana@example.com;luis@example.com")
                   .text(772, 256, subject)
                   .text(1028, 512, "Adjunto el listado de cuentas.\r\nUn saludo")
                   .text(1540, 2048, "<DIR C:\\TABRIX\\INF\\>P0100001.HTM;P0100002.HTM</DIR>")
                   .number(3588, 1)
                   .number(3592, 0x40004)},
        {1002, Record(516).text(0, 512, "http://www.example.com/soporte?tema=año"_cp)},
        {1003, Record(1036)
                   .number(0, 2000)
                   .text(4, 256, "C:\\TABRIX\\TornaW.exe")
                   .text(260, 512, "%2Fcopia")
                   .text(772, 256, "C:\\TABRIX\\")
                   .number(1028, 1)
                   .number(1032, 1)},
        {1004, Record(516).number(0, 86400000).text(4, 512, "C:\\TABRIX\\INF\\Documen.rtf")},
        {1011, Record(8).number(0, 4321).number(4, 0x40004)},
        {1013, Record(4).number(0, 12345)},
    };
    // The panel is expected to answer 1 to each record.
    for (auto& [code, record] : records)
        EXPECT_EQ(kit::SendCopyData(hPanel, window->hWnd, code, record.bytes()), 1) << code;
    // The log is read only once the panel has ended, and it must have ended with exit code 0.
    EXPECT_EQ(panel.stop(), 0);

    std::vector<std::string> logged = lines(log);
    std::vector<std::string> golden =
        lines(std::filesystem::path(getenv("KX_SOURCE_DIR")) / "tests/tools/kxpanel/golden/records.jsonl");
    // One log line per record, in the order they were sent.
    ASSERT_EQ(logged.size(), records.size());
    ASSERT_EQ(golden.size(), records.size());
    // The part of each line naming this process as sender, the panel as target, the message number
    // and the sending window; these differ on every run, so they are checked here rather than in
    // the golden file.
    std::string who = "\"sender\":" + std::to_string(getpid()) + ",\"target\":" + std::to_string(hPanel) +
                      ",\"message\":74,\"wParam\":" + std::to_string(window->hWnd) + ",";
    for (std::size_t i = 0; i < logged.size(); ++i) {
        EXPECT_NE(logged[i].find(who), std::string::npos) << logged[i];
        // The record's bytes are logged whole, not cut to any field.
        EXPECT_NE(logged[i].find("\"hex\":\"" + hex(records[i].second.bytes()) + "\""), std::string::npos)
            << i;
        std::string line = logged[i];
        // Run-dependent values (time, process id, both handles) and the bytes already checked
        // above are replaced by fixed ones, so what is left must match the golden line exactly.
        for (auto [pattern, fixed] : {std::pair{R"("time":"[^"]*")", R"("time":"T")"},
                                      {R"("sender":\d+)", R"("sender":0)"},
                                      {R"("target":\d+)", R"("target":0)"},
                                      {R"("wParam":\d+)", R"("wParam":0)"},
                                      {R"("hex":"[0-9a-f]*")", R"("hex":"*")"}})
            line = std::regex_replace(line, std::regex(pattern), fixed);
        EXPECT_EQ(line, golden[i]);
    }
}

TEST(Kxpanel, AnswersInTheScriptsOrderAfterTheirDelays) {
    kxtest::PrivateIpcFolder ipc;
    // The script answers 1003 with two replies, 1005 first and then 1003 with result 7, answers
    // 1011 by sending 1012 after 50 ms, and makes the panel exit after its second message.
    std::ofstream(ipc.around() / "script.txt") << "# answers\n"
                                                  "on 1003 reply 1005; reply 1003 result 7\n"
                                                  "on 1011 send 1012 after 50ms\n"
                                                  "exit after 2\n";
    kxtest::PanelProcess panel(KX_KXPANEL_PATH, {"--script", (ipc.around() / "script.txt").string()});
    ASSERT_TRUE(panel.ready());
    // One record received by the test window, with its arrival time for the delay check.
    struct Answer {
        std::uint32_t code;
        std::string bytes;
        std::chrono::steady_clock::time_point at;
    };
    std::vector<Answer> answers;
    // A dialog that notes every WM_COPYDATA record it gets and then passes the message on to
    // TDialog as usual.
    class Window : public kit::TDialog {
      public:
        std::vector<Answer>* into = nullptr;
        kit::LResult HandleEvent(unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam) override {
            if (const kit::CopyData* record =
                    nMsg == kit::WM_COPYDATA ? kit::CopyDataFromLParam(nLParam) : nullptr)
                into->push_back({record->dwData, record->cData, std::chrono::steady_clock::now()});
            return TDialog::HandleEvent(nMsg, nWParam, nLParam);
        }
    };
    auto window = std::make_shared<Window>();
    window->into = &answers;
    window->nStyle = kit::WS_POPUP;
    window->Activate({.lModal = false});
    // With no title, the panel is found by its class alone.
    kit::Handle hPanel = kit::FindWindow("TfrmKXPanelDeGestion", std::nullopt);
    // Taken before the first send, so the 1012 delay is measured from a point no later than the
    // panel received 1011.
    auto sent = std::chrono::steady_clock::now();
    kit::SendCopyData(hPanel, window->hWnd, 1003, Record(1036).number(0, 2000).bytes());
    kit::SendCopyData(hPanel, window->hWnd, 1011, Record(8).number(0, 4321).bytes());
    auto deadline = sent + std::chrono::seconds(5);
    // Three answers are expected, two for 1003 and one for 1011; each round refreshes the windows
    // and then waits at most 10 ms on the watched descriptors, for at most 5 seconds in all.
    while (answers.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        kit::SysRefresh();
        std::vector<pollfd> fds;
        for (int fd : kit::WatchedDescriptors())
            fds.push_back({fd, POLLIN, 0});
        poll(fds.data(), fds.size(), 10);
    }
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].code, 1005u);
    // The 1005 reply carries the 2000 from offset 0 of the 1003 record; the 1003 reply puts the
    // result 7 right after it.
    EXPECT_EQ(answers[0].bytes, Record(8).number(0, 2000).bytes());
    EXPECT_EQ(answers[1].code, 1003u);
    EXPECT_EQ(answers[1].bytes, Record(8).number(0, 2000).number(4, 7).bytes());
    EXPECT_EQ(answers[2].code, 1012u);
    // The 1012 message is sent with no bytes.
    EXPECT_EQ(answers[2].bytes, "");
    EXPECT_GE(answers[2].at - sent, std::chrono::milliseconds(48));  // the panel counts whole milliseconds
    EXPECT_EQ(panel.stop(), 0);  // it ended by itself after the second message
}

TEST(PanelScript, ReadsEveryRuleAndSaysWhereAScriptIsWrong) {
    // The blank line and the trailing "# close order" are skipped, and "never reply" and "exit
    // after 5" set flags rather than add rules, so the seven lines give four rules.
    auto parsed = ParsePanelScript(
        "on 1001 reply 1001 result 0 after 200ms\n"
        "on 1003 reply 1005; reply 1003 result -7\n"
        "on 1011 send 1012 after 2s  # close order\n"
        "on 1002 reply-inside\n"
        "\n"
        "never reply\n"
        "exit after 5\n");
    ASSERT_TRUE(std::holds_alternative<PanelScript>(parsed)) << std::get<std::string>(parsed);
    const PanelScript& script = std::get<PanelScript>(parsed);
    ASSERT_EQ(script.aRules.size(), 4u);
    // Durations are held in milliseconds: 200ms gives 200 and 2s gives 2000.
    EXPECT_EQ(script.aRules[0].aActions[0].nAfterMs, 200u);
    EXPECT_EQ(script.aRules[1].aActions.size(), 2u);
    EXPECT_EQ(script.aRules[1].aActions[1].nResult, -7);
    EXPECT_TRUE(script.aRules[2].aActions[0].lSend);
    EXPECT_EQ(script.aRules[2].aActions[0].nAfterMs, 2000u);
    EXPECT_TRUE(script.aRules[3].aActions[0].lInside);
    // reply-inside names no code of its own, so nCode holds nothing.
    EXPECT_FALSE(script.aRules[3].aActions[0].nCode);
    EXPECT_TRUE(script.lNeverReply);
    EXPECT_EQ(script.nExitAfter, 5u);

    for (auto [text, error] :
         {std::pair{"on x reply", "line 1: bad code \"x\""},
          {"on 1001 answer", "line 1: unknown action \"answer\""},
          {"on 1001 send", "line 1: send needs a code"},
          {"on 1001 reply after 2h", "line 1: bad duration \"2h\""},
          {"on 1001 reply-inside after 2s", "line 1: unexpected \"after\""},
          {"\nexit after", "line 2: expected \"on CODE ...\", \"never reply\" or \"exit after N\""}}) {
        auto wrong = ParsePanelScript(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(wrong)) << text;
        EXPECT_EQ(std::get<std::string>(wrong), error);
    }
}

}  // namespace
}  // namespace kx::kxpanel
