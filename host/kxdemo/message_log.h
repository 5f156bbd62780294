#pragma once
// The messages other programs send or post to kxdemo's windows, newest last, as "Mensajes externos" lists
// them: when, the sending process, the message, the record's code and size.

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace kx::kxdemo {

struct LoggedMessage {
    std::string cTime;  // hh:mm:ss
    pid_t nSenderPid = 0;
    unsigned nMsg = 0;
    std::uint32_t nCode = 0;  // WM_COPYDATA: the record's code
    std::size_t nSize = 0;    // WM_COPYDATA: the record's size
};

// Starts keeping them (the last 500); `bChanged` runs after each one.
void StartMessageLog(std::function<void()> bChanged = nullptr);
const std::deque<LoggedMessage>& LoggedMessages();
// One line of the list: "12:00:01  pid 345  WM_COPYDATA  1013  4 bytes".
std::string DescribeMessage(const LoggedMessage& message);

}  // namespace kx::kxdemo
