#include "app/progress.h"

#include <algorithm>
#include <string>

#include "app/update_state.h"

namespace kx::app {

void startPartialMeter(std::string_view cText, double nTotal) {
    UpdateState& state = updateState();
    state.nTotParcial = nTotal;
    state.nValParcial = 0;
    if (!state.oMtrParcial) return;
    state.oMtrParcial->cText = std::string(cText);
    state.oMtrParcial->Set(0);
    state.oMtrParcial->SetTotal(nTotal);
}

void setPartialMeter(double nValue) {
    UpdateState& state = updateState();
    if (state.oMtrParcial) {
        state.oMtrParcial->Set(nValue);
    } else {
        state.nValParcial = std::clamp(nValue, 0.0, std::max(0.0, state.nTotParcial));
    }
}

void advancePartialMeter() {
    setPartialMeter(updateState().nValParcial + 1);
}

}  // namespace kx::app
