/*
 * Sends a mail through the desktop's mail composer using Simple MAPI result codes. MAPISENDMAIL
 * first checks the entry limits. It then fills an os::MailRequest with the subject, body,
 * addresses and attachments, and turns the composer's outcome into a result code. GETERRORMAPI
 * looks a result code up in a table of user texts and converts the text to CP1252. The two
 * functions share only the constants below.
 */
#include "errors/mapi_mail.h"

#include <array>
#include <string_view>

#include "platform/os/desktop.h"
#include "platform/rt/text.h"

namespace kx::errors {
namespace {

using namespace rt::literals;

// Simple MAPI's result codes that the composer's outcome maps to.
constexpr int kSuccess = 0;
constexpr int kFailure = 2;
constexpr int kTooManyFiles = 9;
constexpr int kTooManyRecipients = 10;
constexpr int kNoMailSystem = -1;

// Indexed by result code: entry 0 (success) and entry 7 have no text, so both come back as an
// empty string.
constexpr std::array<std::string_view, 27> kResultTexts{
    "",
    "Operación cancelada",
    "Fallo general",
    "Ha habido un problema al intentar utilizar su cliente de correo.\r\nInténtelo más tarde",
    "Disco lleno",
    "Memoria insuficiente",
    "Acceso denegado",
    "",
    "Demasiadas sesiones",
    "Demasiados ficheros",
    "Demasiados destinatarios",
    "Fichero adjunto no encontrado",
    "Error al intentar abrir el fichero adjunto",
    "Error de escritura en fichero adjunto",
    "Destinatario desconocido",
    "Dirección de correo inválida",
    "No se encontró el mensaje",
    "Mensaje no válido",
    "Texto demasiado largo",
    "Sesión no válida",
    "Tipo no soportado",
    "Destinatario ambiguo",
    "Mensaje en uso",
    "Error de red",
    "Campos de edición no válidos",
    "Destinatarios no válidos",
    "Operación no válida",
};

// Simple MAPI resolves a recipient without an address by its name.
const std::string& addressOf(const MapiRecipient& recipient) {
    // A recipient with both name and address empty gives an empty address, which MAPISENDMAIL then
    // skips.
    return recipient.cAddress.empty() ? recipient.cName : recipient.cAddress;
}

}  // namespace

int MAPISENDMAIL(const std::optional<std::string>& cSubject, const std::optional<std::string>& cNoteText,
                 const std::optional<std::string>&, const std::optional<std::string>&,
                 const std::optional<std::string>&, bool, bool, const std::optional<MapiRecipient>&,
                 const std::vector<MapiRecipient>& aRecipients, const std::vector<std::string>& aFiles) {
    // A message holds 20 of each; refusing more is better than dropping some without a word.
    if (aRecipients.size() > kMapiMaxEntries) return kTooManyRecipients;
    // Files are checked after recipients, so a message over both limits answers 10, too many
    // recipients.
    if (aFiles.size() > kMapiMaxEntries) return kTooManyFiles;
    os::MailRequest mail;
    mail.subject = cSubject.value_or("");
    mail.body = cNoteText.value_or("");
    // The index counts skipped entries too: when recipient 0 has no address, nobody becomes the
    // addressee and every later recipient goes to cc.
    for (std::size_t i = 0; i < aRecipients.size(); ++i) {
        const std::string& address = addressOf(aRecipients[i]);
        if (address.empty()) continue;
        (i == 0 ? mail.to : mail.cc).push_back(address);
    }
    // File names are passed on as given, with no check here that they exist.
    mail.attachments = aFiles;
    switch (os::composeMail(mail)) {
        case os::MailOutcome::HandedOver:
            return kSuccess;
        case os::MailOutcome::NoComposer:
            return kNoMailSystem;
        case os::MailOutcome::Failed:
            // A failure leaves the switch and falls through to the general failure code; any
            // outcome not listed in a case ends there too.
            break;
    }
    return kFailure;
}

std::string GETERRORMAPI(int nResult) {
    // Negative or too large codes, -1 for no mail system among them, give an empty text rather
    // than an index past the table.
    if (nResult < 0 || nResult >= static_cast<int>(kResultTexts.size())) return {};
    return rt::toCp1252(kResultTexts[static_cast<std::size_t>(nResult)]);
}

}  // namespace kx::errors
