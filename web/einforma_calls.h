#pragma once
// The six calls of the online service's client as the session object makes them: each passes the program's
// texts, lays out the buffers with the sizes and fills the session expects, and hands the results back.
// The client is reached through a table that tests may replace.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "web/einforma_client.h"

namespace kx::web {

// The client in force: the HTTPS one unless another was installed (nullptr puts it back).
const KxInformaClient& informaClient();
void setInformaClient(const KxInformaClient* client);

// cSession and cResult are buffers passed in place: the client writes into them, and they keep their size.
std::int32_t EINFORMA_PETICIONCONEXION(std::string_view cUser, std::string_view cPassword,
                                       std::string& cSession, std::string& cResult);

// The numeric result, then the values and the labels in pair order.
struct InformaPairs {
    std::int32_t nResult = 0;
    std::vector<std::string> aValores;
    std::vector<std::string> aLabels;
};

inline constexpr char kTagEmpresa[] = "XML_ETIQUETA_EMPRESA";
inline constexpr char kTagSolvencia[] = "XML_CALIFICACION_SOLVENCIA";

InformaPairs EINFORMA_PETICIONCOSTE(std::string_view cSession, std::string_view cTag, std::string_view cCif);
InformaPairs EINFORMA_PETICIONDATOSFISCALES(std::string_view cSession, std::string_view cCif);
std::int32_t EINFORMA_PETICIONRIESGO(std::string_view cSession, std::string_view cCif, std::string& cResult);
std::int32_t EINFORMA_BUSQUEDACIFNIF(std::string_view cSession, std::string_view cCif, std::string& cResult);
std::int32_t EINFORMA_BUSQUEDARAZONSOCIAL(std::string_view cSession, std::string_view cName,
                                          std::string_view cSecond, std::string& cResult);

}  // namespace kx::web
