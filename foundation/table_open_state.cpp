/*
 * Keeps three process-wide values in one function-local static, each read or set through its own
 * accessor. Storing 0 as the error code also re-arms the once-guard. A reset replaces the whole
 * struct at once.
 */
#include "foundation/table_open_state.h"

namespace kx::foundation {
namespace {

struct TableOpenState {
    std::optional<int> errorCode;
    bool first = true;
    std::optional<std::string> companyCode;
};

TableOpenState& state() {
    static TableOpenState instance;
    return instance;
}

}  // namespace

std::optional<int> NERRORCODE(std::optional<int> n) {
    if (n) {
        state().errorCode = n;
        // Only the value 0 re-arms the guard; any other code leaves KX_LPRIMERO as it was.
        if (*n == 0) KX_LPRIMERO(true);
    }
    return state().errorCode;
}

bool KX_LPRIMERO(std::optional<bool> l) {
    if (l) state().first = *l;
    return state().first;
}

std::optional<std::string> CEMPCODIGO(std::optional<std::string> c) {
    if (c) state().companyCode = std::move(c);
    return state().companyCode;
}

void resetTableOpenState() {
    state() = TableOpenState();
}

}  // namespace kx::foundation
