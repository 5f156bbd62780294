#include "ui/registration.h"

namespace kx::ui {

void registerFunctions() {}

}  // namespace kx::ui
