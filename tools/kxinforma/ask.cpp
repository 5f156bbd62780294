/*
 * Runs one client request against the configured service. It checks the request words, points the
 * service settings at the given URL and CA file, reads the password and logs in. Only when logged
 * in does it call the session method for the operation. The outcome is printed as name: value
 * lines from the session's getters, with the numbered values and their labels for cost and fiscal
 * only. The exit code is 0 only when the session's numeric result is 0.
 */
#include "tools/kxinforma/ask.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/rt/text.h"
#include "web/einforma.h"
#include "web/secret_text.h"
#include "web/settings.h"

namespace kxinforma {
namespace {

using kx::web::EInforma;

// The environment variable wins. Otherwise a single line of standard input is read, its trailing
// carriage return dropped, and the local copy zeroed with explicit_bzero once it is in password.
void readPassword(kx::web::SecretText& password) {
    if (const char* given = std::getenv("KXINFORMA_PASSWORD")) {
        password = given;
        return;
    }
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    password = line;
    explicit_bzero(line.data(), line.size());
}

std::string utf8(std::string_view cp1252) {
    return kx::rt::toUtf8(cp1252);
}

// Values beyond the labels' count are printed with an empty label.
void print(const EInforma& session, bool withValues) {
    std::printf("result: %d\n", session.E_GetNumResult());
    std::printf("code: %s\n", utf8(session.E_GetResultado().value_or("")).c_str());
    std::printf("message: %s\n", utf8(session.E_GetResultMsg()).c_str());
    std::printf("logged-in: %s\n", session.E_IsLoggedIn() ? "true" : "false");
    std::printf("can-continue: %s\n", session.E_CanContinue() ? "true" : "false");
    std::printf("can-retry: %s\n", session.E_CanRetry() ? "true" : "false");
    std::printf("valid-session: %s\n", session.E_IsValidSession() ? "true" : "false");
    if (!withValues) return;
    std::vector<std::string> values = session.E_GetValores();
    std::vector<std::string> labels = session.E_GetLabels();
    for (std::size_t n = 0; n < values.size(); ++n)
        std::printf("value %zu: %s: %s\n", n + 1, utf8(n < labels.size() ? labels[n] : "").c_str(),
                    utf8(values[n]).c_str());
}

// The argument n of the request, converted to the program's code page; "" when missing.
std::string argument(const std::vector<std::string>& request, std::size_t n) {
    return n < request.size() ? kx::rt::toCp1252(request[n]) : std::string();
}

}  // namespace

int ask(const AskOptions& options) {
    const std::vector<std::string>& request = options.request;
    const std::string& operation = request.front();
    bool known = operation == "connect" || operation == "cost" || operation == "fiscal" ||
                 operation == "risk" || operation == "search-cif" || operation == "search-name";
    // "cost" needs a kind and a CIF, three words in all; every operation but "connect" needs at
    // least one argument.
    if (!known || (operation == "cost" && request.size() < 3) ||
        (operation != "connect" && request.size() < 2)) {
        std::fprintf(stderr, "kxinforma ask: unknown request or missing arguments\n");
        return 2;
    }
    // The settings are replaced before the session is constructed below.
    kx::web::overrideServiceSettings(
        kx::web::ServiceSettings{options.url, options.caFile, options.connectTimeoutMs, options.timeoutMs});
    kx::web::SecretText password;
    readPassword(password);
    EInforma session(kx::rt::toCp1252(options.user), password.reveal());
    session.E_PeticionConexion();
    // For "connect", or when the login failed, the login outcome is printed without values and
    // nothing more is asked.
    if (operation == "connect" || !session.E_IsLoggedIn()) {
        print(session, false);
        return session.E_GetNumResult() == 0 ? 0 : 1;
    }
    session.MarkSessionValid();
    if (operation == "cost") {
        // atoi gives 0 for a kind that is not a number.
        session.E_PeticionCoste(std::atoi(request[1].c_str()), argument(request, 2));
    } else if (operation == "fiscal") {
        session.E_PeticionDatosFiscales(argument(request, 1));
    } else if (operation == "risk") {
        session.E_PeticionRiesgo(argument(request, 1));
    } else if (operation == "search-cif") {
        session.E_BusquedaNifCif(argument(request, 1));
    } else {
        // search-name passes "" as the second name when it is missing.
        session.E_BusquedaRazonSocial(argument(request, 1), argument(request, 2));
    }
    print(session, operation == "cost" || operation == "fiscal");
    return session.E_GetNumResult() == 0 ? 0 : 1;
}

}  // namespace kxinforma
