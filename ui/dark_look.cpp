/*
 * Keeps both look flags in one function-local LookState, so every accessor shares the same object
 * and resetLookState restores both at once.
 */
#include "ui/dark_look.h"

namespace kx::ui {
namespace {

struct LookState {
    bool lBlack = false;
    rt::Value lDirect = rt::Value::logical(false);
};

LookState& state() {
    static LookState s;
    return s;
}

}  // namespace

bool LBLACKLOOK() {
    return state().lBlack;
}

void setBlackLookFlag(bool lOn) {
    state().lBlack = lOn;
}

rt::Value LDIRECTMODE(std::optional<rt::Value> uNew) {
    if (uNew) state().lDirect = std::move(*uNew);
    return state().lDirect;
}

void resetLookState() {
    state() = LookState{};
}

}  // namespace kx::ui
