#pragma once
// The machine's facts with the screen as the display shows it (the Linux probe answers a fixed screen).

#include "platform/os/system_probe.h"

namespace kx::kit::wx {

class DisplayProbe final : public os::LinuxSystemProbe {
  public:
    os::ScreenFacts screen() override;
};

}  // namespace kx::kit::wx
