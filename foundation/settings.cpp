/*
 * Keeps the process-wide settings in one Settings instance, built on first use. Each path or mode
 * accessor forwards its optional argument to the matching rt::Setting and returns what that gives
 * back. The print destination flags are plain booleans, and resetSettings replaces the whole
 * instance with fresh defaults.
 */
#include "foundation/settings.h"

#include "platform/rt/accessor.h"
#include "platform/rt/array.h"

namespace kx::foundation {
namespace {

struct Settings {
    rt::Setting<std::string> pathStart;
    rt::Setting<bool> network;
    rt::Setting<bool> lumina;
    rt::Setting<std::string> pathExe;
    rt::Setting<std::string> pathInforme;
    rt::Setting<std::string> pathDbfDelegacion;
    // Three slots, counting from 1, written only through AMENUMODE.
    rt::Value menuMode = rt::Value::newArray(3);
    bool destScreen = true;
    bool destPrinter = true;
    bool destFile = true;
    bool destHtml = true;
    bool destSpreadsheet = true;
};

Settings& settings() {
    static Settings instance;
    return instance;
}

}  // namespace

std::string CPATHSTART(std::optional<std::string> cPath) {
    return settings().pathStart(std::move(cPath));
}

bool LNETWORK(std::optional<bool> lNetwork) {
    return settings().network(lNetwork);
}

// LZENDA goes through the same network setting as LNETWORK.
bool LZENDA(std::optional<bool> lZenda) {
    return settings().network(lZenda);
}

bool LLUMINA(std::optional<bool> lLumina) {
    return settings().lumina(lLumina);
}

std::string CPATHEXE(std::optional<std::string> cPath) {
    return settings().pathExe(std::move(cPath));
}

std::string CPATHINFORME(std::optional<std::string> cPath) {
    return settings().pathInforme(std::move(cPath));
}

std::string CPATHDBFDELEGACION(std::optional<std::string> cPath) {
    return settings().pathDbfDelegacion(std::move(cPath));
}

rt::Value AMENUMODE(int n, const rt::Value& v) {
    rt::Value& menuMode = settings().menuMode;
    // AMENUMODE(2, x) stores x in slot 2. A slot outside 1..3, or an empty value, leaves the array
    // as it is, and the array is returned either way.
    if (n >= 1 && n <= 3 && !v.isEmpty()) menuMode.array().at(static_cast<std::size_t>(n)) = v;
    return menuMode;
}

bool LDEST_PANTALLA() {
    return settings().destScreen;
}

bool LDEST_IMPRESORA() {
    return settings().destPrinter;
}

bool LDEST_FICHERO() {
    return settings().destFile;
}

bool LDEST_HTML() {
    return settings().destHtml;
}

bool LDEST_EXCEL() {
    return settings().destSpreadsheet;
}

// Turns every destination on, then turns the spreadsheet one off when LZENDA() is false.
void UPDATEPRINTINGOPTIONS() {
    Settings& s = settings();
    s.destScreen = s.destPrinter = s.destFile = s.destHtml = s.destSpreadsheet = true;
    if (!LZENDA()) s.destSpreadsheet = false;
}

// This also clears the menu array and turns all destinations back on.
void resetSettings() {
    settings() = Settings();
}

}  // namespace kx::foundation
