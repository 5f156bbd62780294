#pragma once
// Messages to and from the windows of the other processes of this user, over the link of platform/os.
//
// SendMessage and PostMessage (message_loop.h) reach a window of another process as they reach one of this
// process; a send waits for the answer as SendMessageTimeout does with its default time-out. While a send
// waits, messages that other processes send to this process's windows are served (nested, answered), the
// ones they post are kept for the next SysRefresh, and an answer that comes after its send gave up is
// dropped. SysRefresh serves the link through the watched descriptors, so modal loops, meters and lock waits
// do too.
//
// From other processes only WM_COPYDATA, registered messages (0xC000..0xFFFF) and the show and raise
// requests are taken; lParam is a number, never an address. A WM_COPYDATA reaches HandleEvent(74, wParam,
// lParam) with lParam a token that CopyDataFromLParam turns into the record while the handler runs, for sends
// within this process as well.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kit/window.h"

namespace kx::kit {

inline constexpr std::uint32_t kDefaultSendTimeout = 5000;  // milliseconds

// What a WM_COPYDATA handler reads through its lParam.
struct CopyData {
    std::uint32_t dwData = 0;  // the record's code
    std::uint32_t cbData = 0;
    std::string cData;     // cbData bytes
    pid_t nSenderPid = 0;  // from the link's peer check; this process's own for its own sends
};

// The record behind a WM_COPYDATA lParam while its handler runs; nullptr for any other number.
const CopyData* CopyDataFromLParam(LParam nLParam);
// The record whose handler runs now (the innermost when they nest); nullptr outside every WM_COPYDATA
// handler. Code that a handler calls without the lParam learns the sender from it.
const CopyData* CurrentCopyData();

// Sends WM_COPYDATA with the record {nDwData, cBytes} to any window and waits for the answer as
// SendMessageTimeout does.
LResult SendCopyData(Handle hWnd, WParam nWParam, std::uint32_t nDwData, std::string_view cBytes,
                     std::uint32_t nTimeoutMs = kDefaultSendTimeout);
// Sends a message and waits at most nTimeoutMs on the process clock for the handler's answer: nothing,
// with last error 1460 (os::lastError) on time-out and 1400 when the window or its process is gone.
LResult SendMessageTimeout(Handle hWnd, unsigned nMsg, WParam nWParam, LParam nLParam,
                           std::uint32_t nTimeoutMs = kDefaultSendTimeout);

// The process that holds a window handle: this process for its own windows, 0 when no running process does.
pid_t GetWindowThreadProcessId(Handle hWnd);
// Whether a handle is a live window: one of this process, or one that another process publishes.
bool IsWindow(Handle hWnd);
// SW_HIDE, SW_SHOWNORMAL/SW_SHOW, SW_RESTORE; a window of another process gets it as a request its owner
// carries out. Answers whether the window was visible before (for another process's window: whether the
// request was handed over).
bool ShowWindow(Handle hWnd, int nCmdShow);
// Shows and activates a window; for another process's window a request. Answers whether it was done or
// handed over.
bool BringWindowToTop(Handle hWnd);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_RESTORE = 9;

// A message another process sent or posted to a window of this one, as it arrived.
struct ForeignMessage {
    pid_t nSenderPid = 0;
    Handle hTarget = 0;
    unsigned nMsg = 0;
    WParam nWParam = 0;
    LParam nLParam = 0;
    std::uint32_t nCode = 0;  // WM_COPYDATA: the record's code
    std::string cData;        // WM_COPYDATA: the record's bytes
    bool lPosted = false;
};
// Lets `bSeen` look at every message from another process that is taken, before it is handled; an empty
// function stops it.
void WatchForeignMessages(std::function<void(const ForeignMessage&)> bSeen);

// For the kit itself: the base of this process's window handles (the first call takes the block and starts
// listening to other processes); the loop's serving of the link; the routes of SendMessage and PostMessage
// to handles of other processes.
Handle WindowHandleBase();
void ServeOtherProcesses();
LResult SendToOtherProcess(Handle hWnd, unsigned nMsg, WParam nWParam, LParam nLParam);
bool PostToOtherProcess(Handle hWnd, unsigned nMsg, WParam nWParam, LParam nLParam);

}  // namespace kx::kit
