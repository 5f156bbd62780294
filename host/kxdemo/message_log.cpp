/*
 * Keeps a capped, in-memory log of messages that other processes send to this program, and turns
 * each entry into one line of text. StartMessageLog installs a watcher, and each message that
 * arrives is stamped with the local time of day. LoggedMessages exposes the same shared deque.
 */
#include "host/kxdemo/message_log.h"

#include <chrono>
#include <ctime>

#include "platform/kit/messages.h"
#include "platform/kit/remote_messages.h"
#include "platform/rt/clock.h"

namespace kx::kxdemo {
namespace {

constexpr std::size_t kKept = 500;

std::deque<LoggedMessage>& logged() {
    static std::deque<LoggedMessage> messages;
    return messages;
}

std::string timeOfDay() {
    std::time_t now = std::chrono::system_clock::to_time_t(rt::clock().now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

}  // namespace

void StartMessageLog(std::function<void()> bChanged) {
    kit::WatchForeignMessages([bChanged = std::move(bChanged)](const kit::ForeignMessage& message) {
        // The oldest entry is dropped before the push, so the log never holds more than kKept
        // entries. With 500 kept, the first goes and the new one makes 500 again.
        if (logged().size() == kKept) logged().pop_front();
        logged().push_back(
            {timeOfDay(), message.nSenderPid, message.nMsg, message.nCode, message.cData.size()});
        if (bChanged) bChanged();
    });
}

const std::deque<LoggedMessage>& LoggedMessages() {
    return logged();
}

std::string DescribeMessage(const LoggedMessage& message) {
    std::string line = message.cTime + "  pid " + std::to_string(message.nSenderPid) + "  ";
    // Only WM_COPYDATA entries show their code and size; any other message is shown by its number
    // alone.
    if (message.nMsg != kit::WM_COPYDATA) return line + "mensaje " + std::to_string(message.nMsg);
    return line + "WM_COPYDATA  " + std::to_string(message.nCode) + "  " + std::to_string(message.nSize) +
           " bytes";
}

}  // namespace kx::kxdemo
