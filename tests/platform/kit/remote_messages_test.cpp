/*
 * Tests WM_COPYDATA records and registered messages passing between this process's windows and
 * other processes over Unix sequenced-packet sockets in a private IPC folder. A panel process,
 * started per test with an optional script of replies, serves as the peer. Receiver keeps each
 * message it gets, and the static lSending, set only by sendFromTest, marks whether a send of the
 * test was blocked at that moment. serveUntil pumps the loop and polls the watched descriptors so
 * that input from outside is served.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/descriptor_watch.h"
#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/registered_messages.h"
#include "platform/kit/remote_messages.h"
#include "platform/kit/user32_messages.h"
#include "platform/kit/window_publication.h"
#include "platform/os/ipc_folder.h"
#include "platform/os/ipc_link.h"
#include "platform/os/native_calls.h"
#include "platform/os/win_error.h"
#include "platform/rt/text.h"
#include "tests/support/manual_clock.h"
#include "tests/support/private_ipc_folder.h"
#include "tests/tools/kxpanel/panel_process.h"

namespace kx::kit {
namespace {

namespace fs = std::filesystem;
using namespace rt::literals;
using kxtest::PanelProcess;

// Window class the panel process registers; FindWindow with it locates the panel's window.
constexpr const char* kPanelClass = "TfrmKXPanelDeGestion";

// A window that keeps every WM_COPYDATA and registered message it gets, with the record, and whether a
// send of the test was waiting at that moment.
class Receiver : public TDialog {
  public:
    struct Seen {
        unsigned nMsg = 0;
        WParam nWParam = 0;
        LParam nLParam = 0;
        CopyData record;
        bool lDuringSend = false;
    };
    std::vector<Seen> seen;
    std::function<void(const CopyData&)> bOnRecord;
    bool lEndOnMessage = false;
    // Static because sendFromTest sets it around a blocking send; HandleEvent copies it into each
    // Seen.
    static inline bool lSending = false;

    std::string WinClassName() const override { return "KXTestReceiver"; }
    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override {
        // WM_COPYDATA and messages from 0xC000 up, the range of registered messages, are kept;
        // every other message gets the dialog's usual handling.
        if (nMsg != WM_COPYDATA && nMsg < 0xC000) return TDialog::HandleEvent(nMsg, nWParam, nLParam);
        Seen one{nMsg, nWParam, nLParam, {}, lSending};
        // The record behind nLParam can only be reached while the handler runs, so it is copied
        // here.
        if (const CopyData* record = CopyDataFromLParam(nLParam)) one.record = *record;
        seen.push_back(one);
        if (bOnRecord && nMsg == WM_COPYDATA) bOnRecord(one.record);
        // Ending with IDOK lets a modal Activate return as soon as one message arrives.
        if (lEndOnMessage) End(IDOK);
        // This 1 is what senders get back as their result, such as the "result 1" printed by the
        // panel's send command.
        return 1;
    }
};

// With lShow false, the window is only set up and not activated, so a test can run it modally
// itself.
std::shared_ptr<Receiver> openReceiver(const std::string& cCaption = "Ventana de prueba", bool lShow = true) {
    auto window = std::make_shared<Receiver>();
    window->cCaption = cCaption;
    window->nStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    window->Move(10, 10, 300, 100);
    if (lShow) window->Activate({.lModal = false});
    SysRefresh();
    return window;
}

// Four bytes, least significant first: 4242, which is 0x1092, gives 0x92 0x10 0x00 0x00.
std::string le32(std::uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    return out;
}

// Serves the loop for real until `done` or the time runs out.
bool serveUntil(const std::function<bool()>& done, int ms = 5000) {
    // The deadline is in real milliseconds; false is returned if done has not become true by then.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Each round serves pending messages, then waits in poll at most 10 ms for input on a
        // watched descriptor, so the loop neither spins nor misses a reply.
        SysRefresh();
        std::vector<pollfd> fds;
        for (int fd : WatchedDescriptors())
            fds.push_back({fd, POLLIN, 0});
        poll(fds.data(), fds.size(), 10);
    }
    return true;
}

LResult sendFromTest(Handle target, Handle from, std::uint32_t code, const std::string& bytes,
                     std::uint32_t timeout = kDefaultSendTimeout) {
    // Set only for the length of the send, so a message handled inside the send is marked
    // lDuringSend.
    Receiver::lSending = true;
    LResult result = SendCopyData(target, from, code, bytes, timeout);
    Receiver::lSending = false;
    return result;
}

class RemoteMessages : public testing::Test {
  protected:
    kxtest::PrivateIpcFolder ipc;
    std::unique_ptr<PanelProcess> panel;

    // With a script, writes it to panel.txt and passes --script; the panel's window is then looked
    // up by class, giving 0 if it is not found.
    Handle startPanel(const std::string& script = "") {
        std::vector<std::string> arguments;
        if (!script.empty()) {
            std::ofstream(ipc.around() / "panel.txt") << script;
            arguments = {"--script", (ipc.around() / "panel.txt").string()};
        }
        panel = std::make_unique<PanelProcess>(KX_KXPANEL_PATH, arguments);
        EXPECT_TRUE(panel->ready());
        return FindWindow(kPanelClass, std::nullopt);
    }
};

TEST_F(RemoteMessages, AScriptedReplyReachesTheWindowAsTheRecordTheSenderLaidOut) {
    auto window = openReceiver();
    Handle hPanel = startPanel("on 1001 reply 1001 result 7\n");
    ASSERT_NE(hPanel, 0u);
    // 4242 followed by 3592 zero bytes, 3596 bytes in all, sent under code 1001.
    std::string mail = le32(4242) + std::string(3592, '\0');
    // The send returns the panel's answer, 1; the scripted reply comes afterwards and is served by
    // serveUntil.
    EXPECT_EQ(sendFromTest(hPanel, window->hWnd, 1001, mail), 1);
    ASSERT_TRUE(serveUntil([&] { return !window->seen.empty(); }));
    const Receiver::Seen& reply = window->seen[0];
    EXPECT_EQ(reply.nMsg, WM_COPYDATA);
    EXPECT_EQ(reply.nWParam, hPanel);
    EXPECT_EQ(reply.record.dwData, 1001u);
    // The reply is 8 bytes: the sent value 4242 followed by the script's result 7.
    EXPECT_EQ(reply.record.cbData, 8u);
    EXPECT_EQ(reply.record.cData, le32(4242) + le32(7));
    // The handler can tell that the sender is the process publishing the panel's window.
    EXPECT_EQ(reply.record.nSenderPid, panel->pid());
    // The sender handle in nWParam also maps to the panel's pid.
    EXPECT_EQ(GetWindowThreadProcessId(static_cast<Handle>(reply.nWParam)), panel->pid());
    EXPECT_EQ(CopyDataFromLParam(reply.nLParam), nullptr);  // only while the handler runs
}

TEST_F(RemoteMessages, ARecordSentWithinTheProcessCarriesThisProcessAsSender) {
    auto window = openReceiver();
    // Within the process, the record is handled during the send, so seen is filled without serving
    // the loop; 99 is passed as the sender handle.
    EXPECT_EQ(SendCopyData(window->hWnd, 99, 1013, le32(12345)), 1);
    ASSERT_EQ(window->seen.size(), 1u);
    EXPECT_EQ(window->seen[0].record.nSenderPid, getpid());
    EXPECT_EQ(window->seen[0].record.cData, le32(12345));
}

TEST_F(RemoteMessages, AnswersSentBeforeTheAcknowledgementAreServedWhileTheSendWaits) {
    auto window = openReceiver();
    Handle hPanel = startPanel("on 1001 reply-inside\n");
    // reply-inside makes the panel answer before it acknowledges, so the answer is handled while
    // this send waits.
    EXPECT_EQ(sendFromTest(hPanel, window->hWnd, 1001, le32(5) + le32(0)), 1);
    ASSERT_EQ(window->seen.size(), 1u);
    EXPECT_TRUE(window->seen[0].lDuringSend);
    // The answer carries the sent 5 followed by four zero bytes.
    EXPECT_EQ(window->seen[0].record.cData, le32(5) + le32(0));
}

TEST_F(RemoteMessages, TwoProcessesSendingToEachOtherAtOnceBothComplete) {
    auto window = openReceiver();
    // Code 1001 makes the panel send 1003 back before answering; code 1002 makes it send 1005
    // back.
    Handle hPanel = startPanel("on 1001 reply-inside 1003\non 1002 reply-inside 1005\n");
    LResult inner;
    window->bOnRecord = [&](const CopyData& record) {
        // The panel waits for this handler while the test's first send waits for the panel.
        if (record.dwData == 1003) inner = SendCopyData(hPanel, window->hWnd, 1002, le32(6));
    };
    // Completes only after the nested send of 1002 and its inner 1005 are handled, so both results
    // are 1 and the records arrive as 1003, then 1005.
    EXPECT_EQ(sendFromTest(hPanel, window->hWnd, 1001, le32(5)), 1);
    EXPECT_EQ(inner, 1);
    ASSERT_EQ(window->seen.size(), 2u);
    EXPECT_EQ(window->seen[0].record.dwData, 1003u);
    EXPECT_EQ(window->seen[1].record.dwData, 1005u);
    EXPECT_EQ(window->seen[1].record.cData, le32(6) + le32(0));
}

TEST_F(RemoteMessages, AModalLoopServesAMessageFromAnotherProcess) {
    // Not shown yet: Activate below runs it as a modal loop.
    auto dialog = openReceiver("Espera de mensajes", false);
    dialog->lEndOnMessage = true;
    SysRefresh();
    std::future<kxtest::CommandRun> sender;
    auto waitForInput = [] {
        std::vector<pollfd> fds;
        for (int fd : WatchedDescriptors())
            fds.push_back({fd, POLLIN, 0});
        poll(fds.data(), fds.size(), 200);
    };
    headless::Script script;
    script.Run([&] {
        // The panel's send command runs on another thread, so this process's loop stays free to
        // answer it; --hex with an empty string sends no data.
        sender = std::async(std::launch::async, [] {
            return kxtest::RunCommand(KX_KXPANEL_PATH, {"send", "--caption", "Espera de mensajes",
                                                        "--copydata", "1012", "--hex", ""});
        });
    });
    // Fifty steps of up to 200 ms each give the message time to arrive while the modal loop runs.
    for (int i = 0; i < 50; ++i)
        script.Run(waitForInput);
    headless::ScopedHeadless headless(std::move(script));
    // IDOK comes from lEndOnMessage, so the dialog ended because the message arrived.
    EXPECT_EQ(dialog->Activate(), IDOK);
    ASSERT_EQ(dialog->seen.size(), 1u);
    EXPECT_EQ(dialog->seen[0].record.dwData, 1012u);
    EXPECT_EQ(dialog->seen[0].record.cbData, 0u);
    kxtest::CommandRun run = sender.get();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "result 1\n");
}

TEST_F(RemoteMessages, ARegisteredMessageFromAnotherProcessArrivesWithItsNumbers) {
    auto window = openReceiver();
    auto sender = std::async(std::launch::async, [] {
        return kxtest::RunCommand(
            KX_KXPANEL_PATH, {"send", "--caption", "VENTANA DE PRUEBA", "--registered", "WM_SCRIP_TESTPARNER",
                              "--wparam", "10000", "--lparam", "4"});
    });
    ASSERT_TRUE(serveUntil([&] { return !window->seen.empty(); }));
    EXPECT_EQ(window->seen[0].nMsg, RegisterWindowMessage("WM_SCRIP_TESTPARNER"));
    EXPECT_EQ(window->seen[0].nWParam, 10000u);
    EXPECT_EQ(window->seen[0].nLParam, 4);
    // The sender only finishes once its message is answered, so the loop keeps being served until
    // then.
    ASSERT_TRUE(
        serveUntil([&] { return sender.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(sender.get().output, "result 1\n");
}

TEST_F(RemoteMessages, APeerThatDoesNotAnswerTimesOutOnTheClockWithoutRealWaiting) {
    auto window = openReceiver();
    // Two kinds of silent peer: a stopped process, and one whose script never replies.
    for (bool stopped : {true, false}) {
        Handle hPanel = startPanel(stopped ? "" : "never reply\n");
        if (stopped) panel->pause();
        // With ManualClock the time-out counts on its own clock: the wait shows up as slept time
        // while the real time stays under two seconds.
        kxtest::ManualClock clock;
        auto start = std::chrono::steady_clock::now();
        // Cleared first, so the Timeout error is known to come from this send.
        os::setLastError(os::WinError::None);
        EXPECT_EQ(SendCopyData(hPanel, window->hWnd, 1013, le32(1)), std::nullopt) << stopped;
        EXPECT_EQ(os::lastError(), os::WinError::Timeout) << stopped;
        EXPECT_GE(clock.slept(), std::chrono::milliseconds(kDefaultSendTimeout)) << stopped;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << stopped;
        panel.reset();
    }
}

TEST_F(RemoteMessages, AKilledPeerIsGoneAtOnceWithEverythingItLeft) {
    auto window = openReceiver();
    Handle hPanel = startPanel();
    pid_t pid = panel->pid();
    panel->kill();
    kxtest::ManualClock clock;
    os::setLastError(os::WinError::None);
    EXPECT_EQ(SendCopyData(hPanel, window->hWnd, 1013, le32(1)), std::nullopt);
    // After the kill, the send fails at once with InvalidWindowHandle, and nothing was slept.
    EXPECT_EQ(os::lastError(), os::WinError::InvalidWindowHandle);
    EXPECT_EQ(clock.slept(), std::chrono::milliseconds(0));
    EXPECT_FALSE(IsWindow(hPanel));
    EXPECT_EQ(FindWindow(kPanelClass, std::nullopt), 0u);
    // The peer's socket file is gone from the IPC folder.
    EXPECT_FALSE(fs::exists(os::linkSocketPath(ipc.path(), pid)));
    // Looks for an entry whose name starts with b and whose contents read as the given pid.
    auto holdsABlock = [&](pid_t holder) {
        for (const auto& entry : fs::directory_iterator(ipc.path())) {
            pid_t named = 0;
            if (entry.path().filename().string().starts_with("b") && (std::ifstream(entry.path()) >> named) &&
                named == holder)
                return true;
        }
        return false;
    };
    EXPECT_FALSE(holdsABlock(pid));
    // This process, still alive, still holds one.
    EXPECT_TRUE(holdsABlock(getpid()));
}

TEST_F(RemoteMessages, FindWindowMatchesClassAndCaptionWithoutRegardToCase) {
    // Makes FindWindowA reachable through callNative; find returns its result as a handle.
    RegisterUser32MessageFunctions();
    auto first = openReceiver("Listado de clientes");
    auto second = openReceiver("Listado de proveedores");
    Handle hPanel = startPanel();
    auto find = [](os::NativeValue cClass, os::NativeValue cCaption) {
        std::vector<os::NativeValue> arguments{std::move(cClass), std::move(cCaption)};
        os::NativeCall call = os::callNative("user32.dll", "FindWindowA", arguments);
        EXPECT_TRUE(call.called);
        return static_cast<Handle>(std::get<std::int64_t>(call.result));
    };
    using Text = std::string;
    struct Case {
        const char* name;
        os::NativeValue cClass;
        os::NativeValue cCaption;
        Handle expected;
    };
    // Caption matching ignores case even for the accented letter but does not fold Ó onto O; a 0
    // as class means no class; of two receivers, the one opened later is found.
    for (const Case& c : {
             Case{"class and caption", Text(kPanelClass), "KX Panel de Gestión"_cp, hPanel},
             Case{"class in another case, no caption", Text("tfrmkxpanelDEGESTION"), {}, hPanel},
             Case{"caption in capitals with its accent", {}, "KX PANEL DE GESTIÓN"_cp, hPanel},
             Case{"caption without its accent", {}, Text("KX Panel de Gestion"), 0},
             Case{"a 0 for the class", std::int64_t{0}, "Listado de clientes"_cp, first->hWnd},
             Case{"the newest of a class", Text("kxtestreceiver"), {}, second->hWnd},
             Case{"nothing of that class", Text("TMDIFRAME"), {}, 0},
         })
        EXPECT_EQ(find(c.cClass, c.cCaption), c.expected) << c.name;
    // Bringing the first receiver to the top makes it the one found for the class.
    BringWindowToTop(first->hWnd);
    EXPECT_EQ(find(Text("KXTestReceiver"), {}), first->hWnd);
    panel->kill();
    EXPECT_EQ(find(Text(kPanelClass), {}), 0u);
}

// Frames written by hand on a connection of this process's own user.
class RawConnection {
  public:
    // Connects a seqpacket socket to this process's own link socket, named for its pid in the IPC
    // folder.
    RawConnection() {
        fd_ = socket(AF_UNIX, SOCK_SEQPACKET, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string path = os::linkSocketPath(*os::ipcFolder(), getpid()).string();
        std::strcpy(address.sun_path, path.c_str());
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { close(fd_); }
    bool connected() const { return connected_; }
    void send(const std::string& bytes) { ::send(fd_, bytes.data(), bytes.size(), 0); }
    std::optional<os::Frame> reply() {
        char buffer[70000];
        // MSG_DONTWAIT makes reply return at once with nothing when no frame is waiting.
        ssize_t got = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got <= 0) return std::nullopt;
        auto decoded = os::decodeFrame(std::string_view(buffer, static_cast<std::size_t>(got)));
        if (auto* frame = std::get_if<os::Frame>(&decoded)) return *frame;
        return std::nullopt;
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

TEST_F(RemoteMessages, OnlyCopyDataRegisteredMessagesAndShowRequestsAreTakenFromOutside) {
    auto window = openReceiver();
    RawConnection raw;
    ASSERT_TRUE(raw.connected());
    // Builds a frame of the given kind aimed at the receiver, always with sequence 9.
    auto frame = [&](os::FrameKind kind, unsigned message, std::uint32_t wParam = 0) {
        os::Frame f;
        f.kind = kind;
        f.sequence = 9;
        f.target = window->hWnd;
        f.message = message;
        f.wParam = wParam;
        return os::encodeFrame(f);
    };
    // The refusals are only logged, so stderr is captured to check them.
    testing::internal::CaptureStderr();
    // WM_CLOSE (16) as a send and WM_LBUTTONDOWN (513) as a post are refused and logged; "KXMF" on
    // its own is too short for a header.
    raw.send(frame(os::FrameKind::Send, WM_CLOSE));
    raw.send(frame(os::FrameKind::Post, WM_LBUTTONDOWN));
    raw.send("KXMF");
    // A registered number, 0xC123, is accepted and delivered with its wParam.
    raw.send(frame(os::FrameKind::Send, 0xC123, 77));
    ASSERT_TRUE(serveUntil([&] { return !window->seen.empty(); }));
    // The refused WM_CLOSE did not close the window.
    EXPECT_TRUE(window->lCreated);
    ASSERT_EQ(window->seen.size(), 1u);
    EXPECT_EQ(window->seen[0].nMsg, 0xC123u);
    EXPECT_EQ(window->seen[0].nWParam, 77u);
    std::optional<os::Frame> reply = raw.reply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->kind, os::FrameKind::Reply);
    EXPECT_EQ(reply->sequence, 9u);
    // The only reply answers the accepted send and carries the Receiver's result, 1.
    EXPECT_EQ(reply->dwData, 1u);
    EXPECT_EQ(reply->lParam, 1);
    EXPECT_FALSE(raw.reply());  // nothing answered the refused send
    // A show request with SW_HIDE is taken and hides the window.
    raw.send(frame(os::FrameKind::Request, 1, SW_HIDE));
    ASSERT_TRUE(serveUntil([&] { return !window->IsVisible(); }));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("message 16 is not taken"), std::string::npos) << log;
    EXPECT_NE(log.find("message 513 is not taken"), std::string::npos) << log;
    EXPECT_NE(log.find("short header"), std::string::npos) << log;
}

TEST_F(RemoteMessages, AProcessOfAnotherUserIsRefusedBothWays) {
    if (geteuid() != 0) GTEST_SKIP() << "switching to the user nobody needs root";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    auto window = openReceiver();
    // The test opens its folder and socket to others; only the peer check stands in the way.
    chmod(ipc.around().c_str(), 0711);
    // With the folder and socket open to others, a refusal can only come from the peer check.
    chmod(ipc.path().c_str(), 0777);
    fs::path ours = os::linkSocketPath(ipc.path(), getpid());
    chmod(ours.c_str(), 0777);
    // Runs body in a forked child as nobody. The group is dropped first, because after setuid the
    // child could no longer change it. Exit code 3 means the switch failed; otherwise body's
    // result is the exit code.
    auto asNobody = [&](const std::function<int()>& body) {
        pid_t child = fork();
        if (child == 0) {
            if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(3);
            _exit(body());
        }
        return child;
    };

    testing::internal::CaptureStderr();
    // As nobody, connects to this process's socket and sends a copy-data frame. Exit 0 means the
    // connection was closed unanswered, before or after the send; 4 means connect failed, 6 means
    // nothing came within three seconds, and 7 means an answer came.
    pid_t sender = asNobody([&] {
        int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, ours.c_str());
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return 4;
        os::Frame f;
        f.target = window->hWnd;
        f.message = WM_COPYDATA;
        f.dwData = 1012;
        std::string bytes = os::encodeFrame(f);
        // MSG_NOSIGNAL keeps a closed socket from killing the child with SIGPIPE.
        if (send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) return 0;  // closed before it was sent
        char answer[64];
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, 3000) <= 0) return 6;
        return recv(fd, answer, sizeof answer, 0) <= 0 ? 0 : 7;  // closed unanswered
    });
    int status = -1;
    // The loop is served while waiting, so this process can see and refuse the connection.
    ASSERT_TRUE(serveUntil([&] { return waitpid(sender, &status, WNOHANG) == sender; }));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(window->seen.empty());

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // As nobody, listens on the link socket path for its own pid, reports through the pipe that it
    // is ready, then waits until it is killed.
    pid_t listener = asNobody([&] {
        int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, os::linkSocketPath(ipc.path(), getpid()).c_str());
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0)
            return 4;
        if (write(ready[1], "x", 1) != 1) return 5;
        pause();
        return 0;
    });
    char said = 0;
    ASSERT_EQ(read(ready[0], &said, 1), 1);
    // Connecting to a peer of another user is refused, so no connection is given.
    EXPECT_EQ(os::connectLinkPeer(listener), std::nullopt);
    kill(listener, SIGKILL);
    waitpid(listener, nullptr, 0);
    std::string log = testing::internal::GetCapturedStderr();
    // Both refusals are logged with the other process's pid.
    EXPECT_NE(log.find("refused the connection of process " + std::to_string(sender)), std::string::npos)
        << log;
    EXPECT_NE(log.find("refused the socket of process " + std::to_string(listener)), std::string::npos)
        << log;
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
}  // namespace kx::kit
