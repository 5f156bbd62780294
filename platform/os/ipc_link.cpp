/*
 * Carries frames between one user's processes over Unix seqpacket sockets named p<pid>.sock in the
 * rendezvous folder. The first call to linkListener binds this process's socket and registers an
 * exit handler that unlinks it, but only in the process that bound it, not in a forked child.
 * acceptLinkPeer and connectLinkPeer keep a connection only when SO_PEERCRED shows the same
 * effective user. A connect also needs the peer's pid to be the one asked for. Sending and
 * receiving never block: a full socket answers Full, and an empty one answers Nothing.
 */
#include "platform/os/ipc_link.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/os/ipc_folder.h"
#include "platform/os/process_stamp.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

std::optional<sockaddr_un> addressOf(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL, so a path whose length equals the
    // array's size is refused.
    if (path.native().size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    return address;
}

std::optional<ucred> credentialsOf(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return std::nullopt;
    return peer;
}

// The peer check of every connection: the same user. A refusal is said once, on the spot.
std::optional<LinkPeer> checkedPeer(int fd, const char* how) {
    auto peer = credentialsOf(fd);
    // Only the uid is compared; when the credentials cannot be read, the socket is closed without
    // a message.
    if (peer && peer->uid == ::geteuid()) return LinkPeer{fd, peer->pid};
    if (peer)
        std::fprintf(stderr, "kx: refused the %s of process %d of user %u: not this user\n", how, peer->pid,
                     peer->uid);
    ::close(fd);
    return std::nullopt;
}

struct Listener {
    int fd = -1;
    fs::path path;
    // The binder's pid, so the exit handler can tell a forked child from the process that bound
    // the socket.
    pid_t pid = 0;
};

Listener openListener() {
    Listener listener;
    const fs::path* folder = ipcFolder();
    if (!folder) return listener;
    listener.path = linkSocketPath(*folder, thisProcess().pid);
    auto address = addressOf(listener.path);
    if (!address) {
        std::fprintf(stderr, "kx: messages between processes are off: the path %s is too long\n",
                     listener.path.c_str());
        return listener;
    }
    // Seqpacket keeps message boundaries, so each recv returns exactly one whole frame.
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return listener;
    // A socket of this name was left by an ended process that had this id.
    ::unlink(listener.path.c_str());
    // Up to 64 connections may wait to be accepted.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&*address), sizeof *address) != 0 || ::listen(fd, 64) != 0) {
        std::fprintf(stderr, "kx: cannot listen on %s: %s\n", listener.path.c_str(), std::strerror(errno));
        ::close(fd);
        return listener;
    }
    listener.fd = fd;
    listener.pid = thisProcess().pid;
    return listener;
}

Listener* listening = nullptr;

}  // namespace

fs::path linkSocketPath(const fs::path& folder, pid_t pid) {
    return folder / ("p" + std::to_string(pid) + ".sock");
}

int linkListener() {
    if (!listening) {
        // A listener that failed to open is kept too, with fd -1, so later calls return -1 at once
        // without trying again.
        listening = new Listener(openListener());
        std::atexit([] {
            if (listening->fd >= 0 && listening->pid == ::getpid()) ::unlink(listening->path.c_str());
        });
    }
    return listening->fd;
}

std::optional<LinkPeer> acceptLinkPeer() {
    int listener = linkListener();
    if (listener < 0) return std::nullopt;
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return checkedPeer(fd, "connection");
}

std::optional<LinkPeer> connectLinkPeer(pid_t pid) {
    const fs::path* folder = ipcFolder();
    if (!folder) return std::nullopt;
    auto address = addressOf(linkSocketPath(*folder, pid));
    if (!address) return std::nullopt;
    // Non-blocking: a listener whose process is stopped takes connections into its backlog, and once that is
    // full the connect fails at once instead of hanging.
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&*address), sizeof *address) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    auto peer = checkedPeer(fd, "socket");
    // A socket under this name that is served by a different process than the one asked for is
    // dropped.
    if (peer && peer->pid != pid) {
        ::close(peer->fd);
        return std::nullopt;
    }
    return peer;
}

LinkSend sendLinkFrame(int fd, const Frame& frame) {
    std::string bytes = encodeFrame(frame);
    while (true) {
        // MSG_NOSIGNAL makes a closed peer fail with EPIPE, reported as Gone, instead of raising
        // SIGPIPE.
        if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) >= 0) return LinkSend::Sent;
        if (errno == EINTR) continue;
        // EAGAIN or ENOBUFS means the peer's queue is full for now; any other error means the link
        // is gone.
        return errno == EAGAIN || errno == ENOBUFS ? LinkSend::Full : LinkSend::Gone;
    }
}

LinkReceive receiveLinkFrame(int fd) {
    std::vector<char> buffer(kMaxFrameSize);
    ssize_t got;
    do {
        // MSG_TRUNC makes recv return the packet's real length even when that is longer than the
        // buffer, which is how an oversize frame is noticed.
        got = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC);
    } while (got < 0 && errno == EINTR);
    LinkReceive received;
    if (got < 0) {
        // Anything but EAGAIN is treated as a closed link.
        received.status = errno == EAGAIN ? LinkReceive::Status::Nothing : LinkReceive::Status::Closed;
        return received;
    }
    // Zero bytes means the peer shut down in order.
    if (got == 0) {
        received.status = LinkReceive::Status::Closed;
        return received;
    }
    auto size = static_cast<std::size_t>(got);
    // A 70000-byte packet returns 70000, which exceeds the 65536-byte buffer, so it is dropped
    // without being decoded.
    auto decoded = size > buffer.size() ? std::variant<Frame, std::string>(std::string("larger than 64 KiB"))
                                        : decodeFrame(std::string_view(buffer.data(), size));
    if (auto* reason = std::get_if<std::string>(&decoded)) {
        received.status = LinkReceive::Status::Dropped;
        received.reason = *reason;
    } else {
        received.status = LinkReceive::Status::Frame;
        received.frame = std::move(std::get<Frame>(decoded));
    }
    return received;
}

}  // namespace kx::os
