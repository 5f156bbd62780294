#pragma once
// Ids of the requests kept for the panel's answers: the tick count when the request is made, but never the
// same twice in the process (over both spools), so that an answer finds its own request.

#include <cstdint>

namespace kx::shell {

std::uint32_t NewRequestId();

}  // namespace kx::shell
