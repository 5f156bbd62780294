#pragma once
// The total meter, which the recovery of the previous installation's definitions borrows (0 to 3). Without
// the dialog only the update state's numbers move, with the meter's own clamping.

#include <string_view>

namespace kx::app {

// nTotal := nSteps; the meter shows cText with that total and the value 0.
void startRecoveryMeter(std::string_view cText, double nSteps);
// Sets the total meter's value as the meter does.
void setRecoveryMeter(double nValue);

}  // namespace kx::app
