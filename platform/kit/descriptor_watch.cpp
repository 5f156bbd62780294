/*
 * Keeps one process-wide map from descriptor to handler and polls it with a zero timeout, so
 * neither the readiness check nor the serving pass ever blocks. WatchDescriptor and
 * UnwatchDescriptor edit the map. AnyDescriptorReady and ServeReadyDescriptors each take a fresh
 * poll snapshot of it. Serving looks each descriptor up again before running it, because earlier
 * handlers may have changed the map.
 */
#include "platform/kit/descriptor_watch.h"

#include <poll.h>

#include <algorithm>
#include <map>

namespace kx::kit {
namespace {

std::map<int, Action>& watched() {
    static std::map<int, Action> handlers;
    return handlers;
}

// The watched descriptors with what poll says about them now.
std::vector<pollfd> pollWatched() {
    std::vector<pollfd> fds;
    for (auto& [fd, handler] : watched())
        fds.push_back({fd, POLLIN, 0});
    // On a poll error or timeout, every entry reads as not ready, whatever poll left in revents.
    if (!fds.empty() && poll(fds.data(), fds.size(), 0) <= 0)
        for (pollfd& each : fds)
            each.revents = 0;
    return fds;
}

bool isReady(const pollfd& fd) {
    return (fd.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

}  // namespace

void WatchDescriptor(int fd, Action bReadable) {
    watched()[fd] = std::move(bReadable);
}

void UnwatchDescriptor(int fd) {
    watched().erase(fd);
}

std::vector<int> WatchedDescriptors() {
    std::vector<int> fds;
    for (auto& [fd, handler] : watched())
        fds.push_back(fd);
    return fds;
}

bool AnyDescriptorReady() {
    auto fds = pollWatched();
    return std::any_of(fds.begin(), fds.end(), isReady);
}

void ServeReadyDescriptors() {
    for (const pollfd& ready : pollWatched()) {
        // POLLNVAL means the descriptor is not open; dropping it stops every later poll from
        // reporting it again.
        if (ready.revents & POLLNVAL) {
            UnwatchDescriptor(ready.fd);
            continue;
        }
        if (!isReady(ready)) continue;
        // A handler may unwatch itself or another descriptor: run a copy, only while still watched.
        auto found = watched().find(ready.fd);
        if (found == watched().end()) continue;
        Action handler = found->second;
        if (handler) handler();
    }
}

}  // namespace kx::kit
