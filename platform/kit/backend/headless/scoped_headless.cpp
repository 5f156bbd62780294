/*
 * Installs a new scripted back end through SetBackend, keeps a raw pointer for access, and
 * restores the previous back end on destruction.
 */
#include "platform/kit/backend/headless/scoped_headless.h"

namespace kx::kit::headless {

ScopedHeadless::ScopedHeadless(Script script) {
    auto backend = std::make_unique<HeadlessBackend>(std::move(script));
    backend_ = backend.get();
    previous_ = SetBackend(std::move(backend));
}

ScopedHeadless::~ScopedHeadless() {
    SetBackend(std::move(previous_));
}

}  // namespace kx::kit::headless
