#pragma once
// The callables that windows and controls hold: the code blocks of the class library (bWhen, bValid,
// bLClicked, ...). An empty action is "no block".

#include <functional>
#include <optional>

namespace kx::kit {

class Canvas;

using Action = std::function<void()>;
using Predicate = std::function<bool()>;
// Mouse actions receive the row and column in the control's client coordinates and the MK_* key flags.
using MouseAction = std::function<void(int nRow, int nCol, unsigned nKeyFlags)>;
// Key actions receive the key and its flags; returning false refuses the key.
using KeyAction = std::function<bool(unsigned nKey, unsigned nFlags)>;
using PaintAction = std::function<void(Canvas& hDC)>;

// A get/set action binding a control to a variable: called with nothing it reads, called with a value it
// stores it and returns it.
template <class T>
using SetGet = std::function<T(std::optional<T>)>;

// A get/set action over a variable that outlives the control.
template <class T>
SetGet<T> BindVar(T& variable) {
    return [&variable](std::optional<T> value) {
        if (value) variable = *value;
        return variable;
    };
}

}  // namespace kx::kit
