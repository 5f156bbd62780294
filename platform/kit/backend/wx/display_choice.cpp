/*
 * Picks the back end once. It is wx unless KX_HEADLESS is exactly "1" or WxBackend::Create gives
 * nullptr; in either of those cases the headless back end is installed.
 */
#include "platform/kit/backend/wx/display_choice.h"

#include <cstdlib>
#include <string_view>

#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/backend/wx/wx_backend.h"

namespace kx::kit::wx {

namespace {

std::unique_ptr<Backend> displayBackend() {
    const char* headless = std::getenv("KX_HEADLESS");
    // Only "1" counts; any other value leaves wx to be tried.
    if (headless && std::string_view(headless) == "1") return nullptr;
    return WxBackend::Create();
}

}  // namespace

bool InstallDisplayBackend() {
    auto backend = displayBackend();
    bool lDisplay = backend != nullptr;
    SetBackend(lDisplay ? std::move(backend) : std::make_unique<headless::HeadlessBackend>());
    return lDisplay;
}

}  // namespace kx::kit::wx
