// A test program starts as a program without a display does: on the headless back end, which answers every
// dialog by itself. Tests that drive dialogs put a scripted one in front of it (ScopedHeadless).

#include <memory>

#include "platform/kit/backend/headless/scoped_headless.h"

namespace {

const bool installed = [] {
    kx::kit::SetBackend(std::make_unique<kx::kit::headless::HeadlessBackend>());
    return true;
}();

}  // namespace
