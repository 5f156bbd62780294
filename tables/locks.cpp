/*
 * Retries locks on the current area. Each one makes one immediate attempt, then loops under a
 * Countdown that waits half a second per step until the budget is spent, or for ever when the
 * budget is 0. LNETQSTLOCK replaces the clock with the user's answer to the lock question.
 */
#include "tables/locks.h"

#include <functional>

#include "platform/db/engine.h"
#include "platform/kit/message_loop.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "tables/lock_question.h"
#include "tables/waits.h"

namespace kx::tables {
namespace {

// Half a second, both waited and subtracted from the budget each step.
constexpr double kStep = 0.5;

// False when no area is in use.
bool lockCurrentRecord() {
    db::WorkArea* area = db::usedArea("RLOCK");
    return area && area->lockRecord();
}

bool lockCurrentFile() {
    db::WorkArea* area = db::usedArea("FLOCK");
    return area && area->lockFile();
}

// Success needs both a successful append and no network error afterwards.
bool appendAndLock() {
    return db::appendBlank() && !db::netErr();
}

// "For ever" is decided by what the caller passed, not by the counter reaching 0 on its way down.
class Countdown {
  public:
    explicit Countdown(double nSeconds) : left_(nSeconds), forever_(nSeconds == 0) {}
    // With the default 1 second: an attempt before the loop, then attempts at 1 and 0.5 left, and
    // at 0 the loop stops, three attempts in all; a negative budget allows only the first attempt.
    bool running() const { return forever_ || left_ > 0; }
    void step() { left_ -= kStep; }

  private:
    double left_;
    bool forever_;
};

void tellLocked(std::string_view what) {
    showAlert(std::string(what) + rt::toCp1252(" que se intenta procesar está bloqueado"), "Acceso denegado");
}

}  // namespace

bool LNETRECLOCK(double nSeconds) {
    if (lockCurrentRecord()) return true;
    for (Countdown countdown(nSeconds); countdown.running(); countdown.step()) {
        if (lockCurrentRecord()) return true;
        kit::SysRefresh();
        SEGUNDOS(kStep);
    }
    tellLocked("El registro");
    return false;
}

bool LNETRECADD(double nSeconds) {
    if (appendAndLock()) return true;
    for (Countdown countdown(nSeconds); countdown.running(); countdown.step()) {
        if (appendAndLock()) return true;
        SEGUNDOS(kStep);
    }
    return false;
}

bool FILLOCK(double nSeconds) {
    if (lockCurrentFile()) return true;
    // Here the wait comes before each retry, so the last attempt follows the last wait; with 1
    // second there are again three attempts and two waits.
    for (Countdown countdown(nSeconds); countdown.running();) {
        SEGUNDOS(kStep);
        countdown.step();
        if (lockCurrentFile()) return true;
    }
    tellLocked("El fichero");
    return false;
}

bool LNETQSTLOCK(const std::vector<std::string>& aLines) {
    if (lockCurrentRecord()) return true;
    for (;;) {
        if (lockCurrentRecord()) return true;
        // The loop's first attempt follows the initial one at once, so the question is first asked
        // after two failures.
        if (!askTryLockAgain(aLines)) return false;
    }
}

}  // namespace kx::tables
