#pragma once
// File descriptors the platform watches (the inter-process messages) are served by the kit's loop with the
// input: SysRefresh runs the handler of each one that is readable (or closed by its other end), and a loop
// that waits for input wakes when one becomes readable. Everything runs on the kit's one thread.

#include <vector>

#include "platform/kit/actions.h"

namespace kx::kit {

// Watches `fd`; `bReadable` runs from SysRefresh while the descriptor has something to read. Watching an
// fd again replaces its handler.
void WatchDescriptor(int fd, Action bReadable);
void UnwatchDescriptor(int fd);
// The descriptors watched now, for a back end's wait.
std::vector<int> WatchedDescriptors();
// Whether a watched descriptor is readable now.
bool AnyDescriptorReady();
// Runs the handler of each watched descriptor that is readable now, without waiting. A descriptor that was
// closed without being unwatched is dropped.
void ServeReadyDescriptors();

}  // namespace kx::kit
