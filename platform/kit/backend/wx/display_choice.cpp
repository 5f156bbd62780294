#include "platform/kit/backend/wx/display_choice.h"

#include <cstdlib>
#include <string_view>

#include "platform/kit/backend/wx/wx_backend.h"

namespace kx::kit::wx {

bool InstallDisplayBackend() {
    const char* headless = std::getenv("KX_HEADLESS");
    if (headless && std::string_view(headless) == "1") return false;
    auto backend = WxBackend::Create();
    if (!backend) return false;
    SetBackend(std::move(backend));
    return true;
}

}  // namespace kx::kit::wx
