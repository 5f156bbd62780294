#pragma once
// The actions a window's ACTIVATE command takes besides its show state, in the class library's order:
// clicks, move and resize, paint, key-down, the start action, the eight scroll actions, valid, dropped
// files and the left button's release.

#include <functional>
#include <string>
#include <vector>

#include "platform/kit/actions.h"

namespace kx::kit {

class TWindow;

struct WindowActions {
    MouseAction bLClicked{};
    MouseAction bRClicked{};
    std::function<void(int nRow, int nCol)> bMoved{};
    std::function<void(int nSizeType, int nWidth, int nHeight)> bResized{};
    PaintAction bPainted{};
    KeyAction bKeyDown{};
    std::function<void(TWindow& self)> bInit{};
    Action bUp{};
    Action bDown{};
    Action bPgUp{};
    Action bPgDn{};
    Action bLeft{};
    Action bRight{};
    Action bPgLeft{};
    Action bPgRight{};
    Predicate bValid{};
    std::function<void(int nRow, int nCol, const std::vector<std::string>& aFiles)> bDropFiles{};
    MouseAction bLButtonUp{};
};

// Gives the window the actions it keeps as members (clicks, paint, key-down, valid, release).
void TakeWindowActions(TWindow& window, const WindowActions& actions);

// Whether a window is being activated: from the start of its Activate until just before it runs (its loop,
// or for an MDI child its first paint); code that changes the look waits for it.
bool IsActivating();
// Sets the flag for the lifetime of the guard.
class ActivatingGuard {
  public:
    ActivatingGuard();
    ~ActivatingGuard();
    ActivatingGuard(const ActivatingGuard&) = delete;
    ActivatingGuard& operator=(const ActivatingGuard&) = delete;

  private:
    bool previous_;
};

}  // namespace kx::kit
