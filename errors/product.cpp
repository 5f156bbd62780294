#include "errors/product.h"

#include <array>

#include "errors/program_place.h"
#include "foundation/installation_settings.h"
#include "platform/os/file_functions.h"

namespace kx::errors {
namespace {

struct ProductFamily {
    const char* name;
    const char* defaultFiles;
};
constexpr std::array<ProductFamily, 3> kFamilies{{
    {"TABRX", "TABRX.EXE,TABRXW.EXE,CONTAB.EXE,BALANCES.EXE,AMORTIZA.EXE"},
    {"GESTION",
     "GESTION.EXE,FACTURA.EXE,ALMACEN.EXE,PEDIDOS.EXE,COMPRAS.EXE,VENTAS.EXE,TPV.EXE,CARTERA.EXE,"
     "STOCKS.EXE"},
    {"PELVO", "PELVO.EXE,NOMINAS.EXE,SEGSOC.EXE,RETENCIO.EXE"},
}};

bool anyFileBesideProgram(const std::string& fileList) {
    std::string folder = GETSECUREPATH();
    std::size_t start = 0;
    while (start <= fileList.size()) {
        std::size_t comma = fileList.find(',', start);
        if (comma == std::string::npos) comma = fileList.size();
        std::string name = fileList.substr(start, comma - start);
        if (!name.empty() && name.find('\\') == std::string::npos && os::fileExists(folder + name))
            return true;
        start = comma + 1;
    }
    return false;
}

bool logEnded = false;

}  // namespace

std::string __CPRODUCTO() {
    for (const ProductFamily& family : kFamilies) {
        std::string files = foundation::installationSetting("Productos", family.name,
                                                            [&] { return std::string(family.defaultFiles); });
        if (anyFileBesideProgram(files)) return family.name;
    }
    return {};
}

bool _LTABRX() {
    return __CPRODUCTO() == "TABRX";
}

bool _LGESTION() {
    return __CPRODUCTO() == "GESTION";
}

bool _LPELVO() {
    return __CPRODUCTO() == "PELVO";
}

std::vector<std::string> _AINFO() {
    return {"", "", ""};
}

std::optional<std::string> LOGEND(const rt::Value&) {
    if (!logEnded) {
        logEnded = true;
        return std::nullopt;
    }
    return std::string();
}

}  // namespace kx::errors
