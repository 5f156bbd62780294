#pragma once
// TMdiClient: the area of an MDI frame between its bars where the MDI children live ("MDICLIENT"). It keeps
// the children (aWnd, in creation order), which one is active (on top, its caption lit, the keyboard in
// it), and arranges them: tile vertically or horizontally, cascade, next, arrange the minimised ones,
// minimise all, close all; the WM_MDI* messages ask for the same.

#include <memory>
#include <vector>

#include "platform/kit/window.h"

namespace kx::kit {

class TMdiChild;
class TMdiFrame;

inline constexpr unsigned MDITILE_VERTICAL = 0;
inline constexpr unsigned MDITILE_HORIZONTAL = 1;

class TMdiClient : public TWindow {
  public:
    TMdiClient();
    std::vector<std::shared_ptr<TMdiChild>> aWnd;
    TMdiFrame* oFrame = nullptr;

    std::string ClassName() const override { return "TMDICLIENT"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "MDICLIENT"; }
    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override;
    LResult ReSize(int nSizeType, int nWidth, int nHeight) override;

    TMdiChild* GetActive() const;
    // The shown children from the top of the pile to the bottom.
    std::vector<TMdiChild*> Pile() const;
    void Tile(bool lHorizontal = false);
    void Cascade();
    // The next child comes to the front; the active one goes to the back.
    void Next();
    void ArrangeIcons();
    void IconizeAll();
    // Asks every child to close; false when one refused.
    bool CloseAll();

    // A new child (hidden until it is activated).
    void Adopt(const std::shared_ptr<TMdiChild>& child);
    // A child has closed.
    void Forget(TMdiChild* child);
    // Brings a child to the front and makes it the active one.
    void ActivateChild(TMdiChild* child);
    // A child was maximised or restored: the frame's caption and menu bar follow.
    void ZoomChanged();
    TMdiChild* Zoomed() const;

  private:
    // The area the arrangements use: the client area without the rows of minimised children.
    Rect arrangeArea() const;
    Handle active_ = 0;
};

}  // namespace kx::kit
