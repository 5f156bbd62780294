#pragma once
// The link between the processes of one user: each process listens on p<pid>.sock in the rendezvous folder
// (a Unix SOCK_SEQPACKET socket, one frame per packet; never an abstract name). Every connection, accepted
// or made, passes a peer check: the process at the other end runs as this process's user (SO_PEERCRED);
// any other is refused with one line on standard error, and nothing it sends is read. The peer's process id
// comes from the same check, never from what it sends.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/os/ipc_frame.h"

namespace kx::os {

std::filesystem::path linkSocketPath(const std::filesystem::path& folder, pid_t pid);

// This process's listening socket (non-blocking), made at the first call and erased at exit; -1 with
// messages between processes off or when it cannot be made.
int linkListener();

struct LinkPeer {
    int fd = -1;  // non-blocking; the caller closes it
    pid_t pid = 0;
};

// Takes a waiting connection; nothing when none waits or the peer was refused.
std::optional<LinkPeer> acceptLinkPeer();
// Connects to the socket of process `pid`; nothing when it has none, nobody listens there, or the process
// there is not that one of this user.
std::optional<LinkPeer> connectLinkPeer(pid_t pid);

enum class LinkSend { Sent, Full, Gone };
// Sends one frame without waiting: Full when the peer's queue takes no more now, Gone when it closed.
LinkSend sendLinkFrame(int fd, const Frame& frame);

struct LinkReceive {
    enum class Status { Frame, Nothing, Closed, Dropped } status = Status::Nothing;
    Frame frame;         // Frame
    std::string reason;  // Dropped: why the bytes were no frame
};
// Reads one frame without waiting. A packet over 64 KiB or not a frame is Dropped (and consumed).
LinkReceive receiveLinkFrame(int fd);

}  // namespace kx::os
