/*
 * Keeps the active timers in one process-wide list that holds them alive. A caller asks
 * NextTimerDelay how long to wait and FireDueTimers which timers to fire. A due timer restarts its
 * interval from the firing time and either sends WM_TIMER to its window or runs through RunTimer.
 * RunTimer sets lRunning_ for the length of the action, so the timer is neither due nor counted
 * while its action runs.
 */
#include "platform/kit/timer.h"

#include <algorithm>
#include <vector>

#include "platform/kit/window.h"
#include "platform/rt/clock.h"

namespace kx::kit {
namespace {

// Active timers, held here so that a timer runs even when its creator kept no reference.
std::vector<std::shared_ptr<TTimer>>& active() {
    static std::vector<std::shared_ptr<TTimer>> timers;
    return timers;
}

std::shared_ptr<TTimer> findActive(int nTimerId) {
    for (auto& t : active())
        if (t->nId == nTimerId) return t;
    return nullptr;
}

}  // namespace

std::shared_ptr<TTimer> TTimer::New(unsigned nInterval, Action bAction, TWindow* oWnd) {
    // Ids start at 1 and only grow, so 0 never names a timer.
    static int lastId = 0;
    auto timer = std::make_shared<TTimer>();
    timer->nInterval = nInterval;
    timer->bAction = std::move(bAction);
    timer->oWnd = oWnd;
    timer->nId = ++lastId;
    return timer;
}

void TTimer::Activate() {
    // Activating a timer that is already active only restarts its wait from now.
    nStart_ = rt::clock().tickCount();
    if (lActive) return;
    lActive = true;
    active().push_back(shared_from_this());
}

void TTimer::DeActivate() {
    if (!lActive) return;
    lActive = false;
    auto& timers = active();
    timers.erase(std::remove(timers.begin(), timers.end(), shared_from_this()), timers.end());
}

void FireDueTimers() {
    std::uint32_t now = rt::clock().tickCount();
    // Due timers are collected first because an action may activate or end timers and so change
    // the list while it is being walked.
    std::vector<std::shared_ptr<TTimer>> due;
    for (auto& t : active())
        if (!t->lRunning_ && now - t->nStart_ >= t->nInterval) due.push_back(t);
    for (auto& t : due) {
        if (!t->lActive) continue;  // ended by an earlier timer's action
        t->nStart_ = now;
        if (t->oWnd)
            t->oWnd->SendMsg(WM_TIMER, static_cast<WParam>(t->nId));
        else
            RunTimer(t->nId);
    }
}

std::optional<std::uint32_t> NextTimerDelay() {
    std::optional<std::uint32_t> next;
    std::uint32_t now = rt::clock().tickCount();
    for (auto& t : active()) {
        if (t->lRunning_) continue;
        std::uint32_t elapsed = now - t->nStart_;
        // An overdue timer gives 0. Running timers are left out, so a list holding only running
        // timers answers nothing.
        std::uint32_t left = elapsed >= t->nInterval ? 0 : t->nInterval - elapsed;
        next = next ? std::min(*next, left) : left;
    }
    return next;
}

void RunTimer(int nTimerId) {
    auto timer = findActive(nTimerId);
    // A timer that has ended, is already running or has no action does nothing.
    if (!timer || timer->lRunning_ || !timer->bAction) return;
    timer->lRunning_ = true;
    // The guard clears lRunning_ however the action leaves, even by an exception.
    struct Done {
        TTimer& t;
        ~Done() { t.lRunning_ = false; }
    } done{*timer};
    timer->bAction();
}

}  // namespace kx::kit
