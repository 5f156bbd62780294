#include "platform/kit/backend.h"

#include <stdexcept>
#include <utility>

namespace kx::kit {
namespace {

std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> backend;
    return backend;
}

}  // namespace

Backend& CurrentBackend() {
    if (!current()) throw std::logic_error("no window back end is installed");
    return *current();
}

std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend) {
    return std::exchange(current(), std::move(backend));
}

}  // namespace kx::kit
