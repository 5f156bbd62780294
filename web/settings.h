#pragma once
// This library's settings in the installation's "kx.ini" (written with their defaults on first use):
// [Nuvial] ServiceUrl, CaFile, ConnectTimeoutMs, TimeoutMs, RegistroUrl, BuscadorUrl for the online service;
// [Web] MakerUrl (the maker's address on the navigation page; empty: no link) and Delivery (auto, panel or
// desktop: how HTML output is mailed and opened).

#include <optional>
#include <string>

namespace kx::web {

struct ServiceSettings {
    std::string cServiceUrl;
    std::string cCaFile;
    int nConnectTimeoutMs = 10000;
    int nTimeoutMs = 30000;
};

// The online service's settings; those given to overrideServiceSettings while they are in force.
ServiceSettings serviceSettings();
void overrideServiceSettings(std::optional<ServiceSettings> settings);

std::string registroUrl();
std::string buscadorUrl();
std::string makerUrl();

enum class DeliveryMode { Auto, Panel, Desktop };
DeliveryMode deliveryMode();

}  // namespace kx::web
