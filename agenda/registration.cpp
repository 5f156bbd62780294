#include "agenda/registration.h"

namespace kx::agenda {

// Each window of the library adds its own functions; a new one adds one line here.
void registerFunctions() {}

}  // namespace kx::agenda
