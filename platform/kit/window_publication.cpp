/*
 * Mirrors this process's created top-level windows into the shared published-window table.
 * entries() holds what was last published for each handle, and SyncPublishedWindows republishes
 * only the entries whose class, caption or activation time changed and withdraws those whose
 * window is gone. FindWindow syncs first, then picks the most recently activated match among its
 * own entries and other processes' published ones.
 */
#include "platform/kit/window_publication.h"

#include <map>
#include <set>

#include "platform/kit/focus.h"
#include "platform/os/ipc_windows.h"
#include "platform/os/process_stamp.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

struct Entry {
    std::string cClass;
    std::string cCaption;
    std::uint64_t nActivated = 0;
};

// Never destroyed: windows held in static objects of a program go after it at exit.
std::map<Handle, Entry>& entries() {
    static auto* published = new std::map<Handle, Entry>;
    return *published;
}

// The active top-level window at the previous sync, so that a window is restamped only once each
// time it becomes active.
Handle lastActive = 0;

void publish(Handle hWnd, const Entry& entry) {
    os::publishWindow({hWnd, os::thisProcess(), entry.nActivated, entry.cClass, entry.cCaption});
}

Handle activeTopLevel() {
    TWindow* focused = FocusedWindow();
    TWindow* top = focused ? focused->TopLevel() : nullptr;
    return top ? top->hWnd : 0;
}

bool matches(const std::optional<std::string>& wanted, const std::string& actual) {
    return !wanted || rt::equalIgnoringCase(*wanted, actual);
}

}  // namespace

void SyncPublishedWindows() {
    Handle active = activeTopLevel();
    std::set<Handle> live;
    for (TWindow* window : CreatedTopLevelWindows()) {
        live.insert(window->hWnd);
        Entry& entry = entries()[window->hWnd];
        bool changed = entry.cClass != window->WinClassName() || entry.cCaption != window->cCaption;
        // A new entry (activation 0) is stamped at once; the active window is restamped only when
        // activity moved to it since the last sync.
        if (entry.nActivated == 0 || (window->hWnd == active && active != lastActive)) {
            entry.nActivated = os::activationTime();
            changed = true;
        }
        if (!changed) continue;
        entry.cClass = window->WinClassName();
        entry.cCaption = window->cCaption;
        publish(window->hWnd, entry);
    }
    lastActive = active;
    // Entries whose window is no longer among the created top-level windows are withdrawn and
    // dropped.
    for (auto it = entries().begin(); it != entries().end();) {
        if (live.count(it->first)) {
            ++it;
            continue;
        }
        os::withdrawWindow(it->first);
        it = entries().erase(it);
    }
}

void WindowActivated(TWindow& window) {
    auto found = entries().find(window.hWnd);
    if (found == entries().end()) return;  // published at the next SysRefresh, as the newest
    found->second.nActivated = os::activationTime();
    publish(window.hWnd, found->second);
}

void WindowGone(Handle hWnd) {
    if (entries().erase(hWnd)) os::withdrawWindow(hWnd);
}

Handle FindWindow(const std::optional<std::string>& cClass, const std::optional<std::string>& cCaption) {
    SyncPublishedWindows();
    Handle best = 0;
    std::uint64_t bestActivated = 0;
    auto consider = [&](Handle hWnd, std::uint64_t nActivated, const std::string& winClass,
                        const std::string& caption) {
        if (!matches(cClass, winClass) || !matches(cCaption, caption)) return;
        // The first match is taken even at activation 0; on equal times the one seen earlier
        // stays.
        if (best == 0 || nActivated > bestActivated) {
            best = hWnd;
            bestActivated = nActivated;
        }
    };
    for (auto& [hWnd, entry] : entries())
        consider(hWnd, entry.nActivated, entry.cClass, entry.cCaption);
    for (const os::PublishedWindow& other : os::publishedWindows())
        if (other.owner.pid != os::thisProcess().pid)
            consider(other.hWnd, other.nActivated, other.cClass, other.cCaption);
    return best;
}

}  // namespace kx::kit
