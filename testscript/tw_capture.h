#pragma once
// TWCapture: a window object that takes over one of the program's top-level windows by its title, for the
// host. It never owns the window it holds.

#include <optional>
#include <string>

#include "platform/kit/window.h"

namespace kx::testscript {

class TWCapture : public kit::TWindow {
  public:
    bool lCaptured = false;

    // With a title, takes that window over (WCapture); without one, holds none.
    TWCapture& New(const std::optional<std::string>& cTitle = std::nullopt);
    // The top-level window of exactly that title (any class): held when found, else no window.
    bool WCapture(const std::string& cTitle);
    ~TWCapture() override;

    std::string ClassName() const override { return "TWCAPTURE"; }
};

}  // namespace kx::testscript
