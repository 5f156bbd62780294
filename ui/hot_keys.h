#pragma once
// The hot letters of a button bar: one letter per control, in the order of the bar's controls (combo boxes
// included). ACTKEYS clicks the control of a key's letter.

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/window.h"

namespace kx::ui {

using Controls = std::vector<std::shared_ptr<kit::TWindow>>;

// "+" is "A", Enter cEnterKey, "-" "E", small letters their capitals; the control at the letter's first
// place in cKeys is clicked when it exists and its when-condition allows it. Any other key does nothing.
void ACTKEYS(unsigned nKey, const Controls& aControls, const std::string& cKeys = "",
             const std::string& cEnterKey = "M");
void ACTKEYS(unsigned nKey, kit::TWindow& oBar, const std::string& cKeys = "",
             const std::string& cEnterKey = "M");

// Clicks a control as the user would: a button runs its action, any other control gets BM_CLICK.
void ClickControl(kit::TWindow& oControl);

}  // namespace kx::ui
