#pragma once
// Installs a scripted headless back end for the lifetime of the object and puts the previous one back.

#include <memory>

#include "platform/kit/backend/headless/headless_backend.h"

namespace kx::kit::headless {

class ScopedHeadless {
  public:
    explicit ScopedHeadless(Script script = {});
    ~ScopedHeadless();
    ScopedHeadless(const ScopedHeadless&) = delete;
    ScopedHeadless& operator=(const ScopedHeadless&) = delete;
    HeadlessBackend* operator->() { return backend_; }
    HeadlessBackend& operator*() { return *backend_; }

  private:
    HeadlessBackend* backend_;
    std::unique_ptr<Backend> previous_;
};

}  // namespace kx::kit::headless
