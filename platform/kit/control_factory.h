#pragma once
// The kit object for a control of a dialog resource that no code bound: the class that draws it (a static
// text, picture, button, edit, scroll bar, list or combo box, meter, tree or date picker), marked as bare.

#include <memory>

#include "platform/kit/control.h"
#include "platform/kit/resource_script.h"

namespace kx::kit {

std::shared_ptr<TControl> MakeControlForItem(const DialogItem& item);

}  // namespace kx::kit
