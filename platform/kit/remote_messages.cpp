/*
 * Carries window messages between this process and other processes of the same user over socket
 * links. sendFrame hands a frame to the target's process and then polls its own connections until
 * a reply with the same sequence arrives, serving incoming sends along the way. Incoming frames go
 * through readFrames and take: replies are matched to waiting sends, sends are served at once, and
 * posts and show/raise requests are queued until ServeOtherProcesses. All of this shares the
 * single State reached through state(); listen must have run before any frame can be accepted.
 */
#include "platform/kit/remote_messages.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <map>
#include <vector>

#include "platform/kit/descriptor_watch.h"
#include "platform/kit/focus.h"
#include "platform/kit/window_publication.h"
#include "platform/os/ipc_handles.h"
#include "platform/os/ipc_link.h"
#include "platform/os/ipc_windows.h"
#include "platform/os/win_error.h"
#include "platform/rt/clock.h"

namespace kx::kit {
namespace {

// Posted frames waiting for ServeOtherProcesses beyond this count push out the oldest one.
constexpr std::size_t kMaxQueued = 1000;
// Bounds the nesting of incoming sends served inside sends that wait.
constexpr int kMaxServingDepth = 32;
// The longest single poll, so every wait goes back to serving the link at least this often.
constexpr int kWaitSliceMs = 20;
constexpr unsigned kFirstRegistered = 0xC000;
constexpr unsigned kLastRegistered = 0xFFFF;

struct Connection {
    pid_t pid = 0;
};

// A send waiting for its answer; nested sends stack up.
struct Waiting {
    std::uint32_t sequence = 0;
    int fd = -1;
    std::optional<os::Frame> reply;
    bool lGone = false;
};

struct Queued {
    os::Frame frame;
    pid_t pid = 0;
};

struct State {
    // made holds only connections this process opened. Accepted ones appear in connections alone,
    // so a reply to a send always uses the connection that connectionFor chose.
    std::map<int, Connection> connections;  // by descriptor: accepted ones and the ones made
    std::map<pid_t, int> made;              // the connection made to each process
    // Pointers to Waiting records on the stacks of sendFrame calls that are still running, newest
    // last.
    std::vector<Waiting*> waiting;
    std::deque<Queued> queued;
    std::uint32_t nextSequence = 0;
    int servingDepth = 0;
    std::function<void(const ForeignMessage&)> seen;
    std::map<LParam, const CopyData*> records;
    // Tokens handed to WM_COPYDATA handlers as lParam count up from this value.
    LParam nextToken = 0x4B580000;
};

// The State is allocated once and never freed, so it is still usable while static objects are
// being destroyed.
State& state() {
    static State* shared = new State;
    return *shared;
}

// The record of a WM_COPYDATA while its handler runs.
class RecordToken {
  public:
    // Each token is unique and larger than every earlier one, and the record stays registered only
    // as long as the token object lives.
    explicit RecordToken(const CopyData& record) : token_(++state().nextToken) {
        state().records[token_] = &record;
    }
    ~RecordToken() { state().records.erase(token_); }
    RecordToken(const RecordToken&) = delete;
    RecordToken& operator=(const RecordToken&) = delete;
    LParam value() const { return token_; }

  private:
    LParam token_;
};

// For WM_COPYDATA, the handler gets a token in place of the sender's lParam; CopyDataFromLParam
// resolves it only during this SendMsg call.
LResult deliver(TWindow& window, const os::Frame& frame, pid_t sender) {
    if (frame.message != WM_COPYDATA) return window.SendMsg(frame.message, frame.wParam, frame.lParam);
    CopyData record{frame.dwData, static_cast<std::uint32_t>(frame.data.size()), frame.data, sender};
    RecordToken token(record);
    return window.SendMsg(WM_COPYDATA, frame.wParam, token.value());
}

// Show and Raise requests, WM_COPYDATA and registered messages in 0xC000..0xFFFF pass; take drops
// every other frame.
bool taken(const os::Frame& frame) {
    if (frame.kind == os::FrameKind::Request)
        return frame.message == static_cast<std::uint32_t>(os::FrameRequest::Show) ||
               frame.message == static_cast<std::uint32_t>(os::FrameRequest::Raise);
    return frame.message == WM_COPYDATA ||
           (frame.message >= kFirstRegistered && frame.message <= kLastRegistered);
}

void dropped(pid_t pid, const std::string& why) {
    std::fprintf(stderr, "kx: dropped a message from process %d: %s\n", pid, why.c_str());
}

// For Show, wParam carries the nCmdShow code. A target that is no longer one of this process's
// windows is ignored.
void carryOut(const os::Frame& request) {
    TWindow* window = WindowFromHandle(request.target);
    if (!window) return;
    if (request.message == static_cast<std::uint32_t>(os::FrameRequest::Raise)) {
        BringWindowToTop(request.target);
    } else {
        ShowWindow(request.target, static_cast<int>(request.wParam));
    }
}

// The made entry is erased only when it still points at this descriptor, so a newer connection to
// the same process survives. Sends waiting on the descriptor are marked gone, so their loops end
// with 1400 and do not run on to the time-out.
void forget(int fd) {
    State& s = state();
    auto found = s.connections.find(fd);
    if (found == s.connections.end()) return;
    if (auto made = s.made.find(found->second.pid); made != s.made.end() && made->second == fd)
        s.made.erase(made);
    s.connections.erase(found);
    for (Waiting* waiting : s.waiting)
        if (waiting->fd == fd) waiting->lGone = true;
    UnwatchDescriptor(fd);
    ::close(fd);
}

void serveSend(int fd, pid_t pid, const os::Frame& frame) {
    State& s = state();
    // Over the depth limit the send gets no reply, so the sender waits until its own time-out.
    if (s.servingDepth >= kMaxServingDepth) {
        dropped(pid, "messages are served 32 deep already");
        return;
    }
    os::Frame reply;
    reply.kind = os::FrameKind::Reply;
    reply.sequence = frame.sequence;
    reply.target = frame.target;
    reply.message = frame.message;
    LResult result;
    if (TWindow* window = WindowFromHandle(frame.target)) {
        ++s.servingDepth;
        // Restores the depth on every way out of the block, including an exception from the
        // handler.
        struct Leave {
            ~Leave() { --state().servingDepth; }
        } leave;
        result = deliver(*window, frame, pid);
    } else {
        // A nonzero wParam in the reply tells the sender the window is gone, and sendFrame turns
        // it into 1400.
        reply.wParam = os::code(os::WinError::InvalidWindowHandle);
    }
    reply.lParam = static_cast<std::int32_t>(result.value_or(0));
    // dwData 1 marks a result from the handler, and 0 an empty LResult.
    reply.dwData = result ? 1 : 0;
    // The handler may have led to forget(fd), and then the reply is not sent.
    if (state().connections.count(fd)) os::sendLinkFrame(fd, reply);
}

void take(int fd, pid_t pid, os::Frame frame) {
    State& s = state();
    if (frame.kind == os::FrameKind::Reply) {
        // A reply is matched by both its connection and its sequence, since sequences are only
        // unique within this process's own sends.
        for (Waiting* waiting : s.waiting)
            if (waiting->fd == fd && waiting->sequence == frame.sequence) waiting->reply = std::move(frame);
        return;  // an answer nobody waits for any more is dropped
    }
    if (!taken(frame)) {
        dropped(pid, "message " + std::to_string(frame.message) + " is not taken from other processes");
        return;
    }
    // The watcher sees sends and posts but not show or raise requests.
    if (s.seen && frame.kind != os::FrameKind::Request)
        s.seen({pid, frame.target, frame.message, frame.wParam, frame.lParam, frame.dwData, frame.data,
                frame.kind == os::FrameKind::Post});
    // Sends are served at once, even while this process is itself waiting inside sendFrame, which
    // is how nested sends are answered.
    if (frame.kind == os::FrameKind::Send) {
        serveSend(fd, pid, frame);
        return;
    }
    if (s.queued.size() == kMaxQueued) {
        dropped(s.queued.front().pid, "more than 1,000 posted messages wait");
        s.queued.pop_front();
    }
    s.queued.push_back({std::move(frame), pid});
}

// Reads every frame waiting on one connection.
void readFrames(int fd) {
    // The connection is looked up again on each pass because take or forget may have removed it. A
    // Dropped status skips one frame and reading goes on.
    while (true) {
        auto found = state().connections.find(fd);
        if (found == state().connections.end()) return;
        pid_t pid = found->second.pid;
        os::LinkReceive received = os::receiveLinkFrame(fd);
        switch (received.status) {
            case os::LinkReceive::Status::Nothing:
                return;
            case os::LinkReceive::Status::Closed:
                forget(fd);
                return;
            case os::LinkReceive::Status::Dropped:
                dropped(pid, received.reason);
                break;
            case os::LinkReceive::Status::Frame:
                take(fd, pid, std::move(received.frame));
                break;
        }
    }
}

// From here on, the descriptor watch that SysRefresh serves reads this connection's frames.
void adopt(const os::LinkPeer& peer) {
    state().connections[peer.fd] = {peer.pid};
    int fd = peer.fd;
    WatchDescriptor(fd, [fd] { readFrames(fd); });
}

void acceptWaiting() {
    while (auto peer = os::acceptLinkPeer())
        adopt(*peer);
}

// Runs once per process; if there is no listener, no descriptor is watched.
void listen() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    if (int listener = os::linkListener(); listener >= 0) WatchDescriptor(listener, acceptWaiting);
}

// The connection to the process holding a handle, made when there is none; nothing when the process ended
// (what it left behind is erased then) or cannot be reached.
std::optional<int> connectionFor(Handle hWnd) {
    auto owner = os::handleOwner(hWnd);
    if (!owner) return std::nullopt;
    State& s = state();
    // An existing connection to the owner's process is reused, whatever handle it was first made
    // for.
    if (auto made = s.made.find(owner->pid); made != s.made.end()) return made->second;
    auto peer = os::connectLinkPeer(owner->pid);
    if (!peer) {
        // A process that cannot be reached is taken as ended, and what the OS layer kept for it is
        // erased.
        os::forgetProcess(*owner, hWnd);
        return std::nullopt;
    }
    adopt(*peer);
    s.made[peer->pid] = peer->fd;
    return peer->fd;
}

// Hands a frame to the process holding its target; a connection the peer closed meanwhile is made again once.
os::LinkSend handOver(const os::Frame& frame, int& fd) {
    // After a Gone, the stale connection is forgotten so the second try connects anew; a second
    // Gone ends the attempt.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto connection = connectionFor(frame.target);
        if (!connection) return os::LinkSend::Gone;
        fd = *connection;
        os::LinkSend sent = os::sendLinkFrame(fd, frame);
        if (sent != os::LinkSend::Gone) return sent;
        forget(fd);
    }
    return os::LinkSend::Gone;
}

// Waits up to `ms` for a frame on the link. On a clock moved by hand no real time passes beyond a short look:
// the clock is moved on instead.
void waitForFrames(std::uint32_t ms) {
    std::vector<pollfd> fds;
    if (int listener = os::linkListener(); listener >= 0) fds.push_back({listener, POLLIN, 0});
    for (auto& [fd, connection] : state().connections)
        fds.push_back({fd, POLLIN, 0});
    std::uint32_t before = rt::clock().tickCount();
    // Example: a remaining wait of 5000 ms polls for at most 20 ms.
    int ready = ::poll(fds.data(), fds.size(), static_cast<int>(std::min<std::uint32_t>(ms, kWaitSliceMs)));
    // Nothing was ready and the clock did not move during the poll, as with a clock moved by hand,
    // so the whole remaining time is passed to the clock's sleep.
    if (ready == 0 && rt::clock().tickCount() == before) rt::clock().sleep(std::chrono::milliseconds(ms));
}

void serveLink() {
    acceptWaiting();
    // The descriptors are copied first because readFrames can erase connections while the loop
    // runs.
    std::vector<int> fds;
    for (auto& [fd, connection] : state().connections)
        fds.push_back(fd);
    for (int fd : fds)
        readFrames(fd);
}

LResult failed(os::WinError error) {
    os::setLastError(error);
    return std::nullopt;
}

LResult sendFrame(os::Frame frame, std::uint32_t nTimeoutMs) {
    listen();
    State& s = state();
    frame.kind = os::FrameKind::Send;
    // Sequences are unique within this process and grow with each send.
    frame.sequence = ++s.nextSequence;
    Waiting waiting;
    waiting.sequence = frame.sequence;
    os::LinkSend sent = handOver(frame, waiting.fd);
    if (sent == os::LinkSend::Gone) return failed(os::WinError::InvalidWindowHandle);
    if (sent == os::LinkSend::Full) return failed(os::WinError::Timeout);
    s.waiting.push_back(&waiting);
    // Sends nest strictly, so the record popped from the back is always this call's own.
    struct Leave {
        ~Leave() { state().waiting.pop_back(); }
    } leave;
    std::uint32_t start = rt::clock().tickCount();
    while (true) {
        serveLink();
        if (waiting.reply) break;
        if (waiting.lGone) return failed(os::WinError::InvalidWindowHandle);
        // Unsigned subtraction keeps elapsed correct even when the tick count wraps between start
        // and now.
        std::uint32_t elapsed = rt::clock().tickCount() - start;
        if (elapsed >= nTimeoutMs) return failed(os::WinError::Timeout);
        waitForFrames(nTimeoutMs - elapsed);
    }
    // The reply's wParam and dwData carry what serveSend encoded: a missing window, or whether the
    // handler gave a result.
    if (waiting.reply->wParam != 0) return failed(os::WinError::InvalidWindowHandle);
    if (waiting.reply->dwData == 0) return std::nullopt;
    return waiting.reply->lParam;
}

os::Frame frameFor(Handle hWnd, unsigned nMsg, WParam nWParam, LParam nLParam) {
    os::Frame frame;
    frame.target = hWnd;
    frame.message = nMsg;
    // Only 32 bits of wParam and lParam travel in a frame, which is why lParam is a number and not
    // an address.
    frame.wParam = static_cast<std::uint32_t>(nWParam);
    frame.lParam = static_cast<std::int32_t>(nLParam);
    return frame;
}

bool request(Handle hWnd, os::FrameRequest what, std::uint32_t nWParam) {
    listen();
    os::Frame frame = frameFor(hWnd, static_cast<unsigned>(what), nWParam, 0);
    frame.kind = os::FrameKind::Request;
    int fd = -1;
    // Only Sent counts as handed over; Full and Gone both answer false.
    return handOver(frame, fd) == os::LinkSend::Sent;
}

}  // namespace

const CopyData* CopyDataFromLParam(LParam nLParam) {
    auto found = state().records.find(nLParam);
    return found == state().records.end() ? nullptr : found->second;
}

const CopyData* CurrentCopyData() {
    // Tokens only grow, so the newest record still held is the one handled innermost.
    return state().records.empty() ? nullptr : state().records.rbegin()->second;
}

LResult SendCopyData(Handle hWnd, WParam nWParam, std::uint32_t nDwData, std::string_view cBytes,
                     std::uint32_t nTimeoutMs) {
    os::Frame frame = frameFor(hWnd, WM_COPYDATA, nWParam, 0);
    frame.dwData = nDwData;
    frame.data = std::string(cBytes);
    // A window of this process gets the record directly, with this process's own pid as the
    // sender, and no time-out applies.
    if (TWindow* window = WindowFromHandle(hWnd)) return deliver(*window, frame, os::thisProcess().pid);
    // A handle from this process's own block with no live window is gone; it is not looked for in
    // another process.
    if (os::isOwnHandle(hWnd)) return failed(os::WinError::InvalidWindowHandle);
    // The bytes must fit in one link frame along with its header; larger records fail with
    // InvalidParameter before any connection is made.
    if (frame.data.size() > os::kMaxFrameSize - os::kFrameHeaderSize)
        return failed(os::WinError::InvalidParameter);
    return sendFrame(std::move(frame), nTimeoutMs);
}

LResult SendMessageTimeout(Handle hWnd, unsigned nMsg, WParam nWParam, LParam nLParam,
                           std::uint32_t nTimeoutMs) {
    if (TWindow* window = WindowFromHandle(hWnd)) return window->SendMsg(nMsg, nWParam, nLParam);
    if (os::isOwnHandle(hWnd)) return failed(os::WinError::InvalidWindowHandle);
    return sendFrame(frameFor(hWnd, nMsg, nWParam, nLParam), nTimeoutMs);
}

pid_t GetWindowThreadProcessId(Handle hWnd) {
    // An own handle counts only while its window is live; any other handle is resolved through the
    // OS layer's owner record.
    if (os::isOwnHandle(hWnd)) return WindowFromHandle(hWnd) ? os::thisProcess().pid : 0;
    auto owner = os::handleOwner(hWnd);
    return owner ? owner->pid : 0;
}

bool IsWindow(Handle hWnd) {
    if (os::isOwnHandle(hWnd)) return WindowFromHandle(hWnd) != nullptr;
    // A foreign handle is live only while some process publishes a window with it.
    for (const os::PublishedWindow& other : os::publishedWindows())
        if (other.hWnd == hWnd) return true;
    return false;
}

bool ShowWindow(Handle hWnd, int nCmdShow) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window)
        return !os::isOwnHandle(hWnd) &&
               request(hWnd, os::FrameRequest::Show, static_cast<std::uint32_t>(nCmdShow));
    bool wasVisible = window->IsVisible();
    if (nCmdShow == SW_HIDE) {
        window->Hide();
    } else {
        window->Show();
        // Only SW_RESTORE and SW_SHOWNORMAL also activate the window; SW_SHOW only shows it.
        if (nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNORMAL) WindowActivated(*window);
    }
    return wasVisible;
}

bool BringWindowToTop(Handle hWnd) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return !os::isOwnHandle(hWnd) && request(hWnd, os::FrameRequest::Raise, 0);
    window->Show();
    // Focus goes back to the control last focused inside the window, if there is one.
    if (TWindow* inside = LastFocusedIn(*window)) inside->SetFocus();
    WindowActivated(*window);
    return true;
}

void WatchForeignMessages(std::function<void(const ForeignMessage&)> bSeen) {
    state().seen = std::move(bSeen);
}

Handle WindowHandleBase() {
    // The initializer runs once, so the handle block is taken and listening starts on the first
    // call.
    static const Handle base = [] {
        Handle first = os::handleBlockBase();
        listen();
        return first;
    }();
    return base;
}

void ServeOtherProcesses() {
    SyncPublishedWindows();
    State& s = state();
    // n is fixed to the queue's length at the start, so messages that arrive while these are
    // delivered wait for the next call. The empty check covers a queue that a delivery shrank.
    for (std::size_t n = s.queued.size(); n > 0 && !s.queued.empty(); --n) {
        Queued next = std::move(s.queued.front());
        s.queued.pop_front();
        if (next.frame.kind == os::FrameKind::Request) {
            carryOut(next.frame);
        } else if (TWindow* window = WindowFromHandle(next.frame.target)) {
            deliver(*window, next.frame, next.pid);
        }
    }
}

LResult SendToOtherProcess(Handle hWnd, unsigned nMsg, WParam nWParam, LParam nLParam) {
    // An own handle is not sent anywhere, and no last error is set for it.
    if (os::isOwnHandle(hWnd)) return std::nullopt;
    return sendFrame(frameFor(hWnd, nMsg, nWParam, nLParam), kDefaultSendTimeout);
}

bool PostToOtherProcess(Handle hWnd, unsigned nMsg, WParam nWParam, LParam nLParam) {
    if (os::isOwnHandle(hWnd)) return false;
    listen();
    os::Frame frame = frameFor(hWnd, nMsg, nWParam, nLParam);
    frame.kind = os::FrameKind::Post;
    int fd = -1;
    // What the hand-over reports is not looked at: a post to any handle outside this process
    // answers true.
    handOver(frame, fd);
    return true;
}

}  // namespace kx::kit
