/*
 * Hands out the dialog font's face and height, taken from the system defaults through the platform
 * kit, with the width fixed at 0.
 */
#include "foundation/dialog_font.h"

#include "platform/kit/font.h"
#include "platform/kit/system_metrics.h"

namespace kx::foundation {

std::string CFONTNAME() {
    return kit::GETDEFAULTFONTNAME();
}

int NFONTVSIZE() {
    return 0;
}

int NFONTHSIZE() {
    return kit::GETDEFAULTFONTHEIGHT();
}

int NSYSSIZE(int nIndex) {
    return kit::GetSystemMetrics(nIndex);
}

}  // namespace kx::foundation
