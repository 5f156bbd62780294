#pragma once
// The callables that windows and controls hold: the code blocks of the class library (bWhen, bValid,
// bLClicked, ...). An empty action is "no block".

#include <functional>

namespace kx::kit {

class Canvas;

using Action = std::function<void()>;
using Predicate = std::function<bool()>;
// Mouse actions receive the row and column in the control's client coordinates and the MK_* key flags.
using MouseAction = std::function<void(int nRow, int nCol, unsigned nKeyFlags)>;
// Key actions receive the key and its flags; returning false refuses the key.
using KeyAction = std::function<bool(unsigned nKey, unsigned nFlags)>;
using PaintAction = std::function<void(Canvas& hDC)>;

}  // namespace kx::kit
