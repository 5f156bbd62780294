/*
 * Runs each request of a session with the company-information service and turns its answer into a
 * result code, a message and four flags. Each request method stores the numeric result and the
 * text or pairs the call filled in, then calls E_ProcessExceptions with its kind number; the
 * connect, cost, fiscal and risk requests also show the progress screen around it. A failure's
 * code is looked up in kResults, and the row's flags are copied except those marked kSame. The
 * session id stored by the connect request is sent with every later request.
 */
#include "web/einforma.h"

#include <optional>

#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "web/einforma_calls.h"

namespace kx::web {
namespace {

using rt::literals::operator""_cp;

// One row of the result table; nothing leaves that flag as it was.
struct ResultRow {
    std::string_view cCode;
    const char* cMessage;  // UTF-8 source text
    // kSame here leaves the member as it was; lCanRetry cannot be kSame, so every row, the unknown
    // one too, sets lCanRetry_ outright.
    std::optional<bool> lLoggedIn;
    bool lCanRetry;
    std::optional<bool> lCanContinue;
    std::optional<bool> lValidSession;
};

constexpr std::optional<bool> kSame = std::nullopt;

// Matched against the whole trimmed code, and no two rows share a code, so "FAC_SGC_1" never
// answers for "FAC_SGC_1001". Only the rows "FAC_SGC_1019" and "6" clear lValidSession_.
constexpr ResultRow kResults[] = {
    {"FAC_SGC_1001", "Usuario bloqueado.", false, false, false, kSame},
    {"FAC_SGC_1013", "Usuario dado de baja.", false, false, false, kSame},
    {"FAC_SGC_1023", "Promoción caducada.", kSame, false, kSame, kSame},
    {"FAC_SGC_1000", "Acceso denegado.", false, false, false, kSame},
    {"FAC_SGC_1", "Servicio temporalmente interrumpido.", false, false, false, kSame},
    {"FAC_SGC_1016", "Saldo promocional insuficiente.", true, false, false, kSame},
    {"FAC_SGC_1022", "Límite de crédito excedido.", true, false, false, kSame},
    {"FAC_SGC_1019", "Sesión caducada.", false, false, false, false},
    {"FAC_SGC_1006", "Saldo insuficiente.", true, false, false, kSame},
    {"DATA_0", "Información no disponible.", true, true, false, kSame},
    {"DATA_101", "Información no disponible o cif no válido.", true, false, false, kSame},
    {"DATA_301", "Información no disponible.", true, false, false, kSame},
    {"DATA_500", "Servicio temporalmente interrumpido.", true, false, false, kSame},
    {"DATA_501", "Servicio temporalmente interrumpido.", true, false, false, kSame},
    {"2", "Información no disponible.", false, false, false, kSame},
    {"3", "Error en la Conexión internet.", false, false, false, kSame},
    {"4", "Información no disponible.", false, false, false, kSame},
    {"5", "Información no disponible.", true, false, false, kSame},
    {"6", "Pérdida de Sesión.", false, false, false, false},
    {"7", "Versión de producto no compatible con Nuvial-Online.", true, false, false, kSame},
    {"8", "Información no disponible.", true, false, false, kSame},
    {"9", "Información no disponible por el sector de actividad al que pertenece.", true, false, false,
     kSame},
    {"10", "Información no disponible, empresa extinguida.", true, false, false, kSame},
};

// Used for every code the table lacks, the empty code included; it leaves lValidSession_ as it
// was.
constexpr ResultRow kUnknownResult{
    "", "No se ha podido acceder a la información solicitada.", false, false, false, kSame};

constexpr char kConsumedMessage[] = "Producto ya consumido en las 24 horas. Coste 0.";
constexpr char kObtaining[] = "Obteniendo información, espere...";

// Result buffers come back at their full prepared length, so the client's text is followed by its
// NUL and leftover fill; this keeps only the text before the first NUL, or the whole text when
// there is none.
std::string cutAtNul(std::string text) {
    std::size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return text;
}

const ResultRow& resultRow(std::string_view cCode) {
    for (const ResultRow& row : kResults)
        if (row.cCode == cCode) return row;
    return kUnknownResult;
}

void apply(const std::optional<bool>& given, bool& flag) {
    if (given) flag = *given;
}

}  // namespace

EInforma::EInforma(std::string_view cLoginName, std::string_view cLoginPassword)
    : cLoginName_(cLoginName), cLoginPassword_(cLoginPassword), cSession_(32, ' ') {}

EInforma& EInforma::UpdateLoginInformation(std::optional<std::string_view> cName,
                                           std::optional<std::string_view> cPassword) {
    if (cName) cLoginName_ = std::string(*cName);
    if (cPassword) cLoginPassword_ = *cPassword;
    return *this;
}

// Both buffers are moved into the members whatever the call returned, so a connect with no answer
// leaves the session as 35 spaces and the result as whatever the client wrote.
void EInforma::E_PeticionConexion() {
    ShowProgress();
    std::string session(35, ' ');
    std::string result(200, ' ');
    nResultado_ = EINFORMA_PETICIONCONEXION(cLoginName_, cLoginPassword_.reveal(), session, result);
    cSession_ = std::move(session);
    cResultado_ = std::move(result);
    E_ProcessExceptions(1);
    HideProgress();
}

// cResultado_ is not touched here; kinds 2 and 3 read their code from the first value instead.
void EInforma::takePairs(InformaPairs answer) {
    nResultado_ = answer.nResult;
    aResValores_ = std::move(answer.aValores);
    aResDescValores_ = std::move(answer.aLabels);
}

void EInforma::E_PeticionCoste(int nKind, std::string_view cCif) {
    ShowProgress(rt::toCp1252(kObtaining));
    takePairs(EINFORMA_PETICIONCOSTE(cSession_, nKind == 1 ? kTagEmpresa : kTagSolvencia, cCif));
    E_ProcessExceptions(2);
    HideProgress();
}

void EInforma::E_PeticionDatosFiscales(std::string_view cCif) {
    ShowProgress(rt::toCp1252(kObtaining));
    takePairs(EINFORMA_PETICIONDATOSFISCALES(cSession_, cCif));
    E_ProcessExceptions(3);
    HideProgress();
}

void EInforma::E_PeticionRiesgo(std::string_view cCif) {
    ShowProgress(rt::toCp1252(kObtaining));
    std::string result(100, ' ');
    nResultado_ = EINFORMA_PETICIONRIESGO(cSession_, cCif, result);
    cResultado_ = std::move(result);
    E_ProcessExceptions(4);
    HideProgress();
}

void EInforma::E_BusquedaNifCif(std::string_view cCif) {
    std::string result(100, ' ');
    nResultado_ = EINFORMA_BUSQUEDACIFNIF(cSession_, cCif, result);
    cResultado_ = std::move(result);
    E_ProcessExceptions(5);
}

void EInforma::E_BusquedaRazonSocial(std::string_view cName, std::string_view cSecond) {
    std::string result(100, ' ');
    nResultado_ = EINFORMA_BUSQUEDARAZONSOCIAL(cSession_, cName, cSecond, result);
    cResultado_ = std::move(result);
    E_ProcessExceptions(6);
}

void EInforma::E_ProcessExceptions(int nKind) {
    // Zero is success: three flags become true, while lValidSession_ and cMsgResultado_ stay as
    // they were, except that a cost answer whose first value trims to "FAC_SGC_1007" gets the
    // already-consumed message.
    if (nResultado_ == 0) {
        lCanContinue_ = lCanRetry_ = lLoggedIn_ = true;
        if (nKind == 2 && !aResValores_.empty() && rt::alltrim(aResValores_[0]) == "FAC_SGC_1007")
            cMsgResultado_ = rt::toCp1252(kConsumedMessage);
        if (nKind == 4 && cResultado_) cResultado_ = cutAtNul(*cResultado_);
        return;
    }
    std::string cCode;
    // Cost and fiscal calls answer in pairs, so their code is the first value; the others answer
    // in the result text. A missing value or result gives an empty code, which falls to the
    // unknown row.
    if (nKind == 2 || nKind == 3) {
        cCode = aResValores_.empty() ? std::string() : std::string(rt::alltrim(aResValores_[0]));
    } else {
        cCode = cResultado_ ? std::string(rt::alltrim(*cResultado_)) : std::string();
    }
    // Example: a tax-code search answering "FAC_SGC_1019" finds the expired-session row, gets the
    // message "Sesión caducada." and clears all four flags, so E_SessionExpired runs;
    // "zzzzzzzzzzzzzzz" finds no row, clears three flags and keeps lValidSession_.
    cResultado_ = cutAtNul(std::move(cCode));
    const ResultRow& row = resultRow(*cResultado_);
    cMsgResultado_ = rt::toCp1252(row.cMessage);
    apply(row.lLoggedIn, lLoggedIn_);
    lCanRetry_ = row.lCanRetry;
    apply(row.lCanContinue, lCanContinue_);
    apply(row.lValidSession, lValidSession_);
    // Only a failure can have lost the session: a success never brings the screen up.
    if (!lValidSession_) E_SessionExpired();
}

}  // namespace kx::web
