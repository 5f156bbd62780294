// A number get's spinner: two arrow boxes at its right, each click or Up/Down key a step of one.
#include <algorithm>
#include <cmath>

#include "platform/kit/controls/get.h"
#include "platform/kit/scroll_track.h"

namespace kx::kit {
namespace {

constexpr int kSpinnerWidth = 16;

}  // namespace

void TGet::Spinner(double nMin, double nMax) {
    lSpinner = true;
    nSpinMin = std::min(nMin, nMax);
    nSpinMax = std::max(nMin, nMax);
    TControl::Refresh();
}

Rect TGet::spinnerArea() const {
    if (!lSpinner) return {};
    Rect r = GetCliRect();
    int border = (nStyle & WS_BORDER) ? 2 : 0;
    int right = std::max(r.left, r.right - border);
    return {r.top + border, std::max(r.left, right - kSpinnerWidth), std::max(r.top, r.bottom - border),
            right};
}

void TGet::paintSpinner(Canvas& canvas) const {
    // A bar of two arrow boxes and no track.
    DrawScrollTrack(canvas, spinnerArea(), true, {.nMin = 0, .nMax = 0, .nPos = 0, .nPage = 1});
}

void TGet::spin(int nStep) {
    if (!IsEnabled() || lReadOnly()) return;
    rt::Value current = Value();
    if (!current.isNumber()) return;
    double next = std::clamp(current.asDouble() + nStep, nSpinMin, nSpinMax);
    VarPut(current.isInteger() ? rt::Value::integer(std::llround(next), current.width())
                               : rt::Value::decimal(next, current.decimals(), current.width()));
    lChanged = false;
    if (bChange) bChange(0, 0);
}

}  // namespace kx::kit
