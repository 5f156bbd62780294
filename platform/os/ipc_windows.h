#pragma once
// The table of published windows: every top-level window of every process of this user while it lives, as
// the entry w<handle> in the rendezvous folder. An entry names the window's handle, the process (id and start
// time), when the window was last activated, its Windows class name and its caption (CP1252), and is replaced
// as a whole when one of them changes. Readers drop the entries of processes that ended.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/process_stamp.h"

namespace kx::os {

struct PublishedWindow {
    std::uint32_t hWnd = 0;
    ProcessStamp owner{};
    std::uint64_t nActivated = 0;  // a monotonic time: the larger, the more recent
    std::string cClass;
    std::string cCaption;
};

// Publishes (or replaces) a window of this process; nothing happens with messages between processes off.
void publishWindow(const PublishedWindow& window);
void withdrawWindow(std::uint32_t hWnd);
// Every window published by a running process, in no particular order.
std::vector<PublishedWindow> publishedWindows();
// A monotonic time for nActivated, comparable between processes.
std::uint64_t activationTime();

}  // namespace kx::os
