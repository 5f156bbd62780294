/*
 * Answers GetSystemMetrics from fixed classic values, except the screen width and height, which
 * are read from the current back end on each call. An index it does not know answers 0.
 */
#include "platform/kit/system_metrics.h"

#include "platform/kit/backend.h"

namespace kx::kit {

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
        case SM_CXSCREEN:
            return CurrentBackend().ScreenSize().cx;
        case SM_CYSCREEN:
            return CurrentBackend().ScreenSize().cy;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
            return 16;
        case SM_CYCAPTION:
            return 18;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 3;
        case SM_CYMENU:
            return 19;
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        default:
            return 0;
    }
}

}  // namespace kx::kit
