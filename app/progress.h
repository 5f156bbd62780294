#pragma once
// The two meters as the driver and the steps move them. Without the dialog (tests, a host) only the update
// state's numbers move, with the meter's own clamping.

#include <string_view>

namespace kx::app {

// The partial meter: rows of the current step. Shows cText with nTotal as the total and the value 0.
void startPartialMeter(std::string_view cText, double nTotal);
// Sets the value as the meter does: clamped to 0 .. total; from one per cent of the total on it repaints and
// processes pending window messages.
void setPartialMeter(double nValue);
// The value plus one.
void advancePartialMeter();

// The total meter: companies, later borrowed by the recovery of the previous installation's definitions.
void startTotalMeter(std::string_view cText, double nTotal);
void setTotalMeter(double nValue);

}  // namespace kx::app
