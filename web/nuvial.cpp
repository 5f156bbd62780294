/*
 * The host's entries for the online service, all working on one process-wide EInforma session that
 * session() holds, NUVIAL_LOGIN creates and NUVIAL_GLOBAL_LOGOUT ends. Every entry that needs the
 * session returns early with nothing, false or an empty code when there is none. A paid query runs
 * in order: cost request, then the NUVIAL_CONSUMO confirmation dialog built from that cost answer,
 * then the fiscal data or risk request. The risk code from the session selects a RiskLevel whose
 * bitmap and texts NUVIAL_SHOWRISKLEVEL shows. The service's pages open in the browser from their
 * settings.
 */
#include "web/nuvial.h"

#include <cstdio>
#include <memory>

#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/messages.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "web/delivery.h"
#include "web/dialog_ids.h"
#include "web/settings.h"

namespace kx::web {
namespace {

using rt::literals::operator""_cp;

// A function-local static, so the one session pointer is shared by every entry and stays empty
// until the first login.
std::unique_ptr<EInforma>& session() {
    static std::unique_ptr<EInforma> instance;
    return instance;
}

// Positions are counted from 1, as the answer's values are numbered: position 0, or 6 on a list of
// 5 items, gives "".
std::string element(const std::vector<std::string>& items, std::size_t n) {
    return n <= items.size() && n > 0 ? items[n - 1] : std::string();
}

struct RiskLevel {
    std::string_view cCode;
    const char* cBitmap;
    const char* cTitle;  // UTF-8 source texts
    const char* cLevel;
    const char* cExplanation;
};

// The explanations' two lines are joined by a line feed and a carriage return, in that order.
constexpr RiskLevel kRiskLevels[] = {
    {"0", "NUVIAL_SEMAFORO_VERDE", "Evaluación de Riesgo", "RIESGO BAJO",
     "Empresas que presentan un riesgo comercial muy bajo y que, por tanto, atienden a sus compromisos de "
     "pago "
     "sin ninguna dificultad financiera. \n\rRepresentan una calificación de solvencia superior a 16 sobre "
     "20."},
    {"1", "NUVIAL_SEMAFORO_AMARILLO", "Evaluación de Riesgo", "RIESGO MODERADO",
     "Empresas que presentan un riesgo comercial que puede representar una calificación de solvencia entre 4 "
     "y "
     "15 sobre 20.\n\rRecomendable examinar el informe de evaluación de riesgo de esta empresa."},
    {"2", "NUVIAL_SEMAFORO_ROJO", "Evaluación de Riesgo", "RIESGO ELEVADO",
     "Empresas que presentan, según datos oficiales presentes en las bases de datos de solvencia e "
     "incidencias "
     "de Grupo Informa, un elevado riesgo Comercial.\n\rEs muy recomendable examinar el informe completo de "
     "evaluación de riesgo de esta empresa."},
};

// Used for any code other than "0", "1" or "2", including "" when there is no session or no
// result: red bitmap and no explanation.
constexpr RiskLevel kUnknownRisk{"", "NUVIAL_SEMAFORO_ROJO", "Evaluación de Riesgo : <desconocida>",
                                 "RIESGO NO COMPROBADO", ""};

const RiskLevel& riskLevel(std::string_view cCode) {
    for (const RiskLevel& level : kRiskLevels)
        if (level.cCode == cCode) return level;
    return kUnknownRisk;
}

// A service page from a setting; without an address nothing opens and the log names the setting.
void openServicePage(const std::string& cUrl, const char* cSetting) {
    if (cUrl.empty()) {
        std::fprintf(stderr, "Nuvial: no address: set %s in section [Nuvial] of kx.ini\n", cSetting);
        return;
    }
    openInBrowser(cUrl);
}

}  // namespace

EInforma* nuvialSession() {
    return session().get();
}

// A second login reuses the existing session rather than making a new one; the result is the
// session's own logged-in state after the request.
bool NUVIAL_LOGIN(std::optional<std::string> cUser) {
    if (!session()) session() = std::make_unique<EInforma>();
    session()->E_PeticionInformacionLogin(std::move(cUser));
    return session()->E_IsLoggedIn();
}

void NUVIAL_LOGOUT() {}

void NUVIAL_GLOBAL_LOGOUT() {
    // Calling this again after a logout, or before any login, does nothing.
    if (!session()) return;
    // The session is ended before it is destroyed; after reset nuvialSession() gives nullptr until
    // the next login.
    session()->End();
    session().reset();
}

rt::Value NUVIAL_PETICIONCOSTE(int nKind, std::string_view cCif, bool& lOk, bool lShowRisk) {
    // Set first so that every early return below leaves it false.
    lOk = false;
    EInforma* oSession = nuvialSession();
    if (!oSession) return {};
    oSession->E_PeticionCoste(nKind, cCif);
    // The short-circuit shows the confirmation dialog only when the cost request succeeded; a
    // refused dialog returns nothing without an error message.
    if (!oSession->E_CanContinue() || !NUVIAL_CONSUMO(nKind)) return {};
    if (nKind == 1) {
        oSession->E_PeticionDatosFiscales(cCif);
    } else {
        oSession->E_PeticionRiesgo(cCif);
    }
    // Only a failure of the data or risk request itself is reported through the session's generic
    // error message.
    if (!oSession->E_CanContinue()) {
        oSession->E_Generic_Error_Message();
        return {};
    }
    lOk = true;
    // nKind 1 gives two arrays, labels then values; any other nKind takes the risk path and gives
    // the code as a string.
    if (nKind == 1)
        return rt::Value::arrayOf(
            {rt::textArray(oSession->E_GetLabels()), rt::textArray(oSession->E_GetValores())});
    rt::Value cRisk = rt::Value::string(oSession->E_GetResultado().value_or(""));
    // The dialog reads the same result from the session, so the code returned is the one it shows.
    if (lShowRisk) NUVIAL_SHOWRISKLEVEL(cCif);
    return cRisk;
}

// Trimmed before the check: " 2 " gives "Consumo de Saldo Euros", while "12", "4" or "" give "".
std::string paymentMode(std::string_view cValue) {
    std::string_view digits = rt::alltrim(cValue);
    if (digits.size() != 1 || digits[0] < '0' || digits[0] > '3') return {};
    static const char* const kModes[] = {"Domiliación bancaria", "Consumo de Saldo Productos",
                                         "Consumo de Saldo Euros",
                                         "Producto ya consumido en un intervalo de 24h."};
    // The texts are UTF-8 in the source and are converted to the program's CP1252 text.
    return rt::toCp1252(kModes[digits[0] - '0']);
}

bool NUVIAL_CONSUMO(int nKind) {
    EInforma* oSession = nuvialSession();
    if (!oSession) return false;
    // These are the session's last answer, which is the cost answer when the call comes from
    // NUVIAL_PETICIONCOSTE.
    std::vector<std::string> aValues = oSession->E_GetValores();
    std::vector<std::string> aLabels = oSession->E_GetLabels();
    auto dialog = kit::TDialog::New(kCostDialog, nullptr, tables::dialogFont());
    std::make_shared<kit::TSay>()->ReDefine(
        94, kit::Text(nKind == 1 ? "Integración de datos"_cp : "Evaluación de Riesgo"_cp), dialog.get());
    // Each field shows a value of the answer, beside the answer's own label for it.
    struct Shown {
        int nId;
        std::string cText;
    };
    std::vector<rt::Value> fields;
    // Reserving exactly the five shown fields means emplace_back never reallocates, so the
    // reference taken for each field stays on its own element.
    fields.reserve(5);
    Shown shown[] = {{101, oSession->E_cGetLoginName()},
                     {102, element(aValues, 6)},
                     {103, element(aValues, 7)},
                     {104, element(aValues, 4)},
                     {105, paymentMode(element(aValues, 5))}};
    for (const Shown& field : shown) {
        rt::Value& value = fields.emplace_back(rt::Value::string(field.cText));
        auto get = std::make_shared<kit::TGet>();
        get->ReDefine(field.nId, kit::SetGetBlock(value), dialog.get());
        // Disabled, so the fields show the answer but cannot be edited.
        get->Disable();
    }
    std::make_shared<kit::TSay>()->ReDefine(112, kit::Text(element(aLabels, 6)), dialog.get());
    std::make_shared<kit::TSay>()->ReDefine(113, kit::Text(element(aLabels, 7)), dialog.get());
    std::make_shared<kit::TSay>()->ReDefine(114, kit::Text(element(aLabels, 4)), dialog.get());
    // The dialog's accept or refuse result decides whether the paid query goes on.
    return kit::RunAcceptOrRefuse(*dialog, kAccept, kCancel);
}

void NUVIAL_BUSQUEDACIFNIF(std::string_view cCif) {
    EInforma* oSession = nuvialSession();
    if (!oSession) return;
    oSession->E_BusquedaNifCif(cCif);
    // A failed search is reported through the session's generic error message; nothing is
    // returned.
    if (!oSession->E_CanContinue()) oSession->E_Generic_Error_Message();
}

void NUVIAL_BUSQUEDARAZONSOCIAL(std::string_view cName, std::string_view cSecond) {
    EInforma* oSession = nuvialSession();
    if (!oSession) return;
    oSession->E_BusquedaRazonSocial(cName, cSecond);
    if (!oSession->E_CanContinue()) oSession->E_Generic_Error_Message();
}

void NUVIAL_LANZAREGISTRO() {
    openServicePage(registroUrl(), "RegistroUrl");
}

void NUVIAL_LANZABUSCADOR() {
    openServicePage(buscadorUrl(), "BuscadorUrl");
}

std::string NUVIAL_SHOWRISKLEVEL(std::string_view cCif) {
    EInforma* oSession = nuvialSession();
    // Without a session the code is "", which selects kUnknownRisk.
    std::string cCode = oSession ? oSession->E_GetResultado().value_or("") : std::string();
    const RiskLevel& level = riskLevel(cCode);
    auto dialog = kit::TDialog::New(kRiskDialog, nullptr, tables::dialogFont());
    std::shared_ptr<kit::TFont> bold = tables::dialogFont(true, 5);
    std::make_shared<kit::TBitmap>()->ReDefine(61, level.cBitmap, "", dialog.get());
    std::make_shared<kit::TSay>()->ReDefine(90, kit::Text(rt::toCp1252(level.cTitle)), dialog.get(), "",
                                            kDarkBlue, std::nullopt, false, bold);
    std::make_shared<kit::TSay>()->ReDefine(91, kit::Text(rt::toCp1252(level.cLevel)), dialog.get(), "",
                                            kDarkBlue, std::nullopt, false, bold);
    std::make_shared<kit::TSay>()->ReDefine(92, kit::Text(rt::toCp1252(level.cExplanation)), dialog.get(), "",
                                            kDarkBlue);
    // A copy of the CIF, so the accept button's search has its own text rather than the caller's
    // view.
    std::string cSearched(cCif);
    std::make_shared<kit::TButton>()->ReDefine(
        kAccept, [&] { NUVIAL_BUSQUEDACIFNIF(cSearched); }, dialog.get());
    std::make_shared<kit::TButton>()->ReDefine(
        kCancel, [&] { dialog->End(); }, dialog.get());
    dialog->Activate({.lCentered = true});
    // The code shown, "" when there was no session.
    return cCode;
}

}  // namespace kx::web
