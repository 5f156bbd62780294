#pragma once
// EInforma: one session with the online company-information service. It keeps the login data, the session
// id the service hands out, the result of the last request and the flags that tell the screens what may
// follow; every answer becomes a result code, a message and flags by one table. Its screens (login, progress,
// error, session expired) are in einforma_screens.cpp.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/einforma_calls.h"
#include "web/secret_text.h"

namespace kx::kit {
class TDialog;
class TMeter;
class TTimer;
}  // namespace kx::kit

namespace kx::web {

class EInforma {
  public:
    // New (cLoginName = "<Usuario>", cLoginPassword = "<Password>").
    EInforma(std::string_view cLoginName = "<Usuario>", std::string_view cLoginPassword = "<Password>");
    EInforma(const EInforma&) = delete;
    EInforma& operator=(const EInforma&) = delete;

    EInforma& UpdateLoginInformation(std::optional<std::string_view> cName = std::nullopt,
                                     std::optional<std::string_view> cPassword = std::nullopt);

    // Requests: each stores the client's numeric result and interprets it (E_ProcessExceptions).
    void E_PeticionConexion();
    // nKind 1 fiscal data ("XML_ETIQUETA_EMPRESA"), 2 risk evaluation ("XML_CALIFICACION_SOLVENCIA").
    void E_PeticionCoste(int nKind, std::string_view cCif);
    void E_PeticionDatosFiscales(std::string_view cCif);
    void E_PeticionRiesgo(std::string_view cCif);
    void E_BusquedaNifCif(std::string_view cCif);
    void E_BusquedaRazonSocial(std::string_view cName, std::string_view cSecond);
    // nKind 1 connect, 2 cost, 3 fiscal data, 4 risk, 5 search by tax code, 6 search by business name.
    void E_ProcessExceptions(int nKind);

    const std::string& E_cGetLoginName() const { return cLoginName_; }
    const std::string& E_cGetLoginPassword() const { return cLoginPassword_.reveal(); }
    bool E_IsLoggedIn() const { return lLoggedIn_; }
    bool E_CanContinue() const { return lCanContinue_; }
    bool E_CanRetry() const { return lCanRetry_; }
    bool E_IsValidSession() const { return lValidSession_; }
    const std::string& E_GetResultMsg() const { return cMsgResultado_; }
    const std::optional<std::string>& E_GetResultado() const { return cResultado_; }
    std::vector<std::string> E_GetValores() const { return aResValores_; }
    std::vector<std::string> E_GetLabels() const { return aResDescValores_; }
    std::int32_t E_GetNumResult() const { return nResultado_; }
    const std::string& E_GetSession() const { return cSession_; }

    // Screens.
    // The login screen, then the connect request; true when accept was pressed. A valid session returns
    // true at once.
    bool E_PeticionInformacionLogin(std::optional<std::string> cUser = std::nullopt);
    void ShowProgress(std::optional<std::string> cText = std::nullopt);
    void HideProgress();
    // The error screen; true when the user asked to try again.
    bool E_Generic_Error_Message(std::string_view cLine2 = "", std::string_view cLine3 = "");
    void E_SessionExpired();
    void E_LanzaRegistro();
    // What the login screen does after a successful connect, for hosts that log in without it.
    void MarkSessionValid();
    void End() {}

    std::shared_ptr<kit::TDialog> oDlgProgress;

  private:
    void takePairs(InformaPairs answer);

    std::string cLoginName_;
    SecretText cLoginPassword_;
    std::string cSession_;
    bool lLoggedIn_ = false;
    bool lCanContinue_ = false;
    bool lCanRetry_ = false;
    bool lValidSession_ = false;
    std::optional<std::string> cResultado_;
    std::vector<std::string> aResDescValores_;
    std::vector<std::string> aResValores_;
    std::int32_t nResultado_ = -1;
    std::string cMsgResultado_;
    std::shared_ptr<kit::TTimer> progressTimer_;
    int progressPos_ = 1;
};

inline constexpr int kProgressSteps = 10;

// The progress screen's timer action: the meter moves one step, back to 1 after nTotal.
void EINFORMA_UPDATEMETER(kit::TTimer& oTimer, kit::TMeter& oMeter, int& nPos, int nTotal);

}  // namespace kx::web
