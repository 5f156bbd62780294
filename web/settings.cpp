/*
 * Reads this library's settings from the installation settings, with the header's defaults
 * standing in for missing or unusable values. serviceSettings first checks for an override held in
 * a function-local static, which stays in force until overrideServiceSettings is given nothing.
 * The other getters read their key again on every call.
 */
#include "web/settings.h"

#include <charconv>

#include "foundation/installation_settings.h"
#include "platform/rt/text.h"

namespace kx::web {
namespace {

std::optional<ServiceSettings>& overridden() {
    static std::optional<ServiceSettings> settings;
    return settings;
}

std::string setting(std::string_view section, std::string_view key, std::string_view fallback = "") {
    return foundation::installationSetting(section, key, [&] { return std::string(fallback); });
}

// A value counts only when all of its text parses as a positive integer: "250" gives 250, while
// "250ms", "0" or "-5" give the fallback.
int milliseconds(std::string_view key, int fallback) {
    std::string text = setting("Nuvial", key, std::to_string(fallback));
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : fallback;
}

}  // namespace

ServiceSettings serviceSettings() {
    if (overridden()) return *overridden();
    ServiceSettings settings;
    settings.cServiceUrl = setting("Nuvial", "ServiceUrl");
    settings.cCaFile = setting("Nuvial", "CaFile");
    settings.nConnectTimeoutMs = milliseconds("ConnectTimeoutMs", settings.nConnectTimeoutMs);
    settings.nTimeoutMs = milliseconds("TimeoutMs", settings.nTimeoutMs);
    return settings;
}

void overrideServiceSettings(std::optional<ServiceSettings> settings) {
    overridden() = std::move(settings);
}

std::string registroUrl() {
    return setting("Nuvial", "RegistroUrl");
}

std::string buscadorUrl() {
    return setting("Nuvial", "BuscadorUrl");
}

std::string makerUrl() {
    return setting("Web", "MakerUrl");
}

DeliveryMode deliveryMode() {
    // Matching ignores case, and any text other than the two names means Auto.
    std::string mode = rt::lower(setting("Web", "Delivery", "auto"));
    if (mode == "panel") return DeliveryMode::Panel;
    if (mode == "desktop") return DeliveryMode::Desktop;
    return DeliveryMode::Auto;
}

}  // namespace kx::web
