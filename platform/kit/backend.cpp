#include "platform/kit/backend.h"

#include <utility>

#include "platform/kit/backend/headless/headless_backend.h"

namespace kx::kit {
namespace {

std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> backend = std::make_unique<headless::HeadlessBackend>();
    return backend;
}

}  // namespace

Backend& CurrentBackend() {
    return *current();
}

std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend) {
    if (!backend) backend = std::make_unique<headless::HeadlessBackend>();
    return std::exchange(current(), std::move(backend));
}

}  // namespace kx::kit
