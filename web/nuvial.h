#pragma once
// The online service's entries for the host and the menus: login and logout of the process's one session,
// the paid query (cost, confirmation, then the data), the searches, the service's pages and the risk level.

#include <optional>
#include <string>
#include <string_view>

#include "platform/rt/value.h"
#include "web/einforma.h"

namespace kx::web {

// The process's session; nullptr before the first NUVIAL_LOGIN and after NUVIAL_GLOBAL_LOGOUT.
EInforma* nuvialSession();

bool NUVIAL_LOGIN(std::optional<std::string> cUser = std::nullopt);
void NUVIAL_LOGOUT();
void NUVIAL_GLOBAL_LOGOUT();
// nKind 1: {labels, values} of the fiscal data; 2: the risk code. Nothing when the query did not complete.
rt::Value NUVIAL_PETICIONCOSTE(int nKind, std::string_view cCif, bool& lOk, bool lShowRisk = false);
bool NUVIAL_CONSUMO(int nKind);
void NUVIAL_BUSQUEDACIFNIF(std::string_view cCif);
void NUVIAL_BUSQUEDARAZONSOCIAL(std::string_view cName, std::string_view cSecond);
void NUVIAL_LANZAREGISTRO();
void NUVIAL_LANZABUSCADOR();
std::string NUVIAL_SHOWRISKLEVEL(std::string_view cCif);

// The payment mode's text for the number in the cost answer's value 5 ("" unless it is digits 0 to 3).
std::string paymentMode(std::string_view cValue);

}  // namespace kx::web
