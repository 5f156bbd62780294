/*
 * Drives the partial and total meters through one pair of helpers, which get pointers to members
 * of UpdateState that name the meter and its value and total. Every set first calls stopWhenAsked,
 * so each progress update is also the point where a requested stop is checked. When the dialog's
 * meters are absent, only the stored value moves, clamped into 0 .. total.
 */
#include "app/progress.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/stop_request.h"
#include "app/update_state.h"

namespace kx::app {

namespace {

// Where one meter and its two numbers live in the update state.
struct MeterSlot {
    std::shared_ptr<kit::TMeter> UpdateState::*meter;
    double UpdateState::*value;
    double UpdateState::*total;
};

constexpr MeterSlot kPartial{&UpdateState::oMtrParcial, &UpdateState::nValParcial, &UpdateState::nTotParcial};
constexpr MeterSlot kTotal{&UpdateState::oMtrTotal, &UpdateState::nValTotal, &UpdateState::nTotal};

void start(const MeterSlot& slot, std::string_view cText, double nTotal) {
    UpdateState& state = updateState();
    // The numbers are reset even without a meter, so code that reads the state sees the new total
    // and a zero value.
    state.*slot.total = nTotal;
    state.*slot.value = 0;
    kit::TMeter* meter = (state.*slot.meter).get();
    if (!meter) return;
    // The text first, so that no repaint shows the new figures under the previous text.
    meter->cText = std::string(cText);
    meter->Set(0);
    meter->SetTotal(nTotal);
}

void set(const MeterSlot& slot, double nValue) {
    stopWhenAsked();
    UpdateState& state = updateState();
    if (kit::TMeter* meter = (state.*slot.meter).get()) {
        meter->Set(nValue);
    } else {
        // Example: total 50 and nValue 60 store 50, and nValue -3 stores 0; a negative total
        // counts as 0, so every value becomes 0.
        state.*slot.value = std::clamp(nValue, 0.0, std::max(0.0, state.*slot.total));
    }
}

}  // namespace

void startPartialMeter(std::string_view cText, double nTotal) {
    start(kPartial, cText, nTotal);
}
void setPartialMeter(double nValue) {
    set(kPartial, nValue);
}
void advancePartialMeter() {
    // With the dialog up, the meter's bound block writes nValParcial, so the increment starts from
    // the value the meter shows.
    setPartialMeter(updateState().nValParcial + 1);
}

void startTotalMeter(std::string_view cText, double nTotal) {
    start(kTotal, cText, nTotal);
}
void setTotalMeter(double nValue) {
    set(kTotal, nValue);
}

}  // namespace kx::app
