/*
 * Detects the product family installed beside the program and supplies the product texts.
 * ProductFamilyFiles reads each family's comma-separated file list from the installation settings,
 * with a built-in list as fallback. __CPRODUCTO tries the families in table order, and the first
 * family with any file present in the program's folder wins. The _L functions each run that
 * detection again. _AINFO reads a product-information record through late-bound calls, and LOGEND
 * keeps a one-shot flag for the module.
 */
#include "errors/product.h"

#include <array>

#include "errors/program_place.h"
#include "foundation/installation_settings.h"
#include "foundation/late_calls.h"
#include "platform/os/file_functions.h"
#include "platform/rt/numbers.h"
#include "platform/rt/object.h"
#include "platform/rt/strings.h"

namespace kx::errors {
namespace {

// The family's name is both its settings key within "Productos" and the answer of __CPRODUCTO.
struct ProductFamily {
    const char* name;
    const char* defaultFiles;
};
// Order matters: __CPRODUCTO answers the first family in this array that has a file present.
constexpr std::array<ProductFamily, 3> kFamilies{{
    {"TABRX", "TABRX.EXE,TABRXW.EXE,CONTAB.EXE,BALANCES.EXE,AMORTIZA.EXE"},
    {"GESTION",
     "GESTION.EXE,FACTURA.EXE,ALMACEN.EXE,PEDIDOS.EXE,COMPRAS.EXE,VENTAS.EXE,TPV.EXE,CARTERA.EXE,"
     "STOCKS.EXE"},
    {"PELVO", "PELVO.EXE,NOMINAS.EXE,SEGSOC.EXE,RETENCIO.EXE"},
}};

bool anyFileBesideProgram(const std::vector<std::string>& files) {
    // GETSECUREPATH ends in a backslash, so a bare file name joins straight onto it.
    std::string folder = GETSECUREPATH();
    for (const std::string& name : files)
        if (os::fileExists(folder + name)) return true;
    return false;
}

bool logEnded = false;

}  // namespace

std::vector<std::string> ProductFamilyFiles(std::string_view cFamily) {
    std::vector<std::string> files;
    for (const ProductFamily& family : kFamilies) {
        if (cFamily != family.name) continue;
        // The setting is named after the family; the lambda yields the built-in list as its
        // fallback.
        std::string list = foundation::installationSetting("Productos", family.name,
                                                           [&] { return std::string(family.defaultFiles); });
        std::size_t start = 0;
        // The <= lets the text after the last comma be read once. For "A,B" the loop takes "A"
        // (start 0, comma 1), then "B" (start 2, comma set to size 3), and stops at start 4.
        while (start <= list.size()) {
            std::size_t comma = list.find(',', start);
            if (comma == std::string::npos) comma = list.size();
            std::string name = list.substr(start, comma - start);
            // Empty names, from ",," or a trailing comma, and any name with a backslash are
            // dropped, so each file is looked up only inside the program's folder.
            if (!name.empty() && name.find('\\') == std::string::npos) files.push_back(name);
            start = comma + 1;
        }
    }
    return files;
}

std::string __CPRODUCTO() {
    for (const ProductFamily& family : kFamilies)
        if (anyFileBesideProgram(ProductFamilyFiles(family.name))) return family.name;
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
    rt::Value record = foundation::callIfRegistered("_OPRODUCTINFO", {});
    if (!record.isObject()) return {"", "", ""};
    // Row member + 1 of a table; "" out of range.
    auto row = [&](const char* cTable, const char* cMember) {
        rt::Value n = rt::send(record, cMember);
        // A non-numeric member, or a table answer that is not text, gives an empty text for that
        // row.
        rt::Value found = n.isNumber()
                              ? foundation::callIfRegistered(cTable, {rt::Value::integer(n.asInteger() + 1)})
                              : rt::Value();
        return found.isString() ? found.string() : std::string();
    };
    rt::Value release = rt::send(record, "NRELEASE");
    // Without a numeric release, the year line still ends in ", Release " with nothing after it.
    std::string releaseText = release.isNumber() ? std::string(rt::alltrim(rt::str(release))) : std::string();
    return {row("APRODUCTOS", "NPRODUCTO"), row("ALINEASPRODUCTO", "NLINEAPRODUCTO"),
            row("AANNOS", "NANNO") + ", Release " + releaseText};
}

std::optional<std::string> LOGEND(const rt::Value&) {
    // The flag is never reset, so only the very first call in the process answers no value.
    if (!logEnded) {
        logEnded = true;
        return std::nullopt;
    }
    return std::string();
}

}  // namespace kx::errors
