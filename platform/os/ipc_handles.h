#pragma once
// Window handles unique across the processes of one user. At its first window a process takes a block of
// handles from the rendezvous folder: the entry b<index> names the process that holds it. The entry is made
// exclusively, erased at exit, and taken over from a process that ended without erasing it. A handle is the
// block's base plus 4 times a slot: 32 bits, never 0, and the block says which process a handle belongs to.
// With messages between processes off the process takes the first block without asking anybody.

#include <cstdint>
#include <optional>

#include "platform/os/process_stamp.h"

namespace kx::os {

inline constexpr unsigned kHandleBlockShift = 18;
inline constexpr std::uint32_t kHandleSlotsPerBlock = 1u << (kHandleBlockShift - 2);
inline constexpr std::uint32_t kHandleBlocks = 1u << (32 - kHandleBlockShift);

// The base of this process's block, taken at the first call.
std::uint32_t handleBlockBase();
// Whether a handle lies in this process's block.
bool isOwnHandle(std::uint32_t hWnd);
// The running process that holds the block of a handle; nothing when no process does. What a process that
// ended left behind is erased on the way.
std::optional<ProcessStamp> handleOwner(std::uint32_t hWnd);
// Erases what a process that ended left in the folder: its block and its socket.
void forgetProcess(const ProcessStamp& ended, std::uint32_t hWnd);

}  // namespace kx::os
