/*
 * Checks a typed mail address loosely and picks the error-report mailbox for the installed product
 * family from the installation settings.
 */
#include "errors/mail_address.h"

#include "errors/product.h"
#include "foundation/installation_settings.h"
#include "foundation/messages.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::errors {
namespace {

using namespace rt::literals;

// Placeholders on a reserved domain, so that nothing reaches a stranger before the installer sets them.
std::string reportMailbox(const char* family, const char* placeholder) {
    // The family is the key within "InformesError"; the lambda hands the settings call the
    // placeholder as its fallback value.
    return foundation::installationSetting("InformesError", family, [&] { return std::string(placeholder); });
}

}  // namespace

bool EMAILVALIDO(std::string_view cAddress) {
    // A blank address passes. Otherwise only one '@' and one '.' anywhere are required, in any
    // order, so "a.b@c" is accepted.
    if (rt::alltrim(cAddress).empty()) return true;
    if (cAddress.find('@') == std::string_view::npos || cAddress.find('.') == std::string_view::npos) {
        foundation::MSGALERT(rt::Value::string("Dirección de correo no válida"_cp), "Atención"_cp);
        return false;
    }
    return true;
}

std::string CUENTAINFORMESERROR() {
    std::string family = __CPRODUCTO();
    if (family == "TABRX") return reportMailbox("TABRX", "errores.tabrx@orvan.example");
    if (family == "GESTION") return reportMailbox("GESTION", "errores.gestion@orvan.example");
    // Any family other than the two named falls through to PELVO.
    return reportMailbox("PELVO", "errores.pelvo@orvan.example");
}

}  // namespace kx::errors
