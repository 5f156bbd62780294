#include "app/report_steps/recovery_meter.h"

#include <algorithm>
#include <string>

#include "app/update_state.h"

namespace kx::app {

void startRecoveryMeter(std::string_view cText, double nSteps) {
    UpdateState& state = updateState();
    state.nTotal = nSteps;
    state.nValTotal = 0;
    if (!state.oMtrTotal) return;
    // The text first, so that no repaint shows the new figures under the companies' text.
    state.oMtrTotal->cText = std::string(cText);
    state.oMtrTotal->SetTotal(nSteps);
    state.oMtrTotal->Set(0);
}

void setRecoveryMeter(double nValue) {
    UpdateState& state = updateState();
    if (state.oMtrTotal) {
        state.oMtrTotal->Set(nValue);
    } else {
        state.nValTotal = std::clamp(nValue, 0.0, std::max(0.0, state.nTotal));
    }
}

}  // namespace kx::app
