/*
 * A function-local static, built on the first call and then shared by every caller.
 */
#include "app/update_state.h"

namespace kx::app {

UpdateState& updateState() {
    static UpdateState state;
    return state;
}

}  // namespace kx::app
