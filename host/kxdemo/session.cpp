#include "host/kxdemo/session.h"

#include "app/edition.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "host/kxdemo/company.h"
#include "host/kxdemo/main_window.h"
#include "looks/look_settings.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "shell/help.h"
#include "shell/product_info.h"

namespace kx::kxdemo {
namespace {

using rt::Value;

// Calls a step when it is registered; nothing otherwise.
std::optional<Value> step(std::string_view cName, std::initializer_list<Value> args = {}) {
    if (!IsRegistered(cName)) return std::nullopt;
    return rt::callFunction(cName, args);
}

bool said(const std::optional<Value>& answer) {
    return !answer || !answer->isLogical() || answer->asLogical();
}

// The product-information record (product 0 in the installation's edition, year 2011, release 1) and the
// help file beside the program.
void describeProduct(app::Edition edition) {
    shell::SETHELPFILE("kxdemo.chm");
    shell::INITPRODINFO();
    Value record = shell::_OPRODUCTINFO();
    const int nLinea = edition == app::Edition::Lumina ? 0 : edition == app::Edition::Mirtal ? 1 : 2;
    rt::send(record, "_NLINEAPRODUCTO", {Value::integer(nLinea)});
    rt::send(record, "_NANNO", {Value::integer(7)});
    rt::send(record, "_NRELEASE", {Value::integer(1)});
}

}  // namespace

void StartLibrary(const std::optional<std::string>& cRoot) {
    if (!cRoot) {
        foundation::ARRANQUE();
        describeProduct(app::Edition::Mirtal);
    } else {
        const std::string cEmp = *cRoot + "\\emp\\";
        const app::Edition edition = app::detectEdition(cEmp).edition;
        foundation::ARRANQUE(cEmp, edition == app::Edition::Zenda, edition == app::Edition::Lumina);
        describeProduct(edition);
        foundation::CPATHINFORME(*cRoot + "\\inf\\");
        OpenFirstCompany(*cRoot);
    }
    // The test tool's scripts go to the folder the program was started in.
    step("SETPATHSTORE", {Value::string(foundation::CPATHSTART())});
}

const std::vector<SessionStep>& SessionSteps() {
    static const std::vector<SessionStep> steps = {
        {"LIDENTIFICA"},          {"OMENUINIT"},   {"INITKXCC"}, {"LTERMINAR", true}, {"LOGOUT", true},
        {"KXCC_APPCLOSED", true}, {"CIERRE", true}};
    return steps;
}

bool IsRegistered(std::string_view cName) {
    return rt::findFunction(cName) != nullptr;
}

bool BeginSession() {
    // Show the dialog, the tries of each user's row, the edition's version table and picture by default, and
    // create the user tables of a new installation.
    if (!said(step("LIDENTIFICA", {Value::logical(true), Value(), Value(), Value(), Value::logical(true)})))
        return false;
    // The menu follows the user identified; nobody identified keeps the fixed menu.
    if (const auto user = step("CCODUSER"); user && user->isString() && !user->text().empty())
        if (auto menu = step("OMENUINIT", {Value::logical(true), Value::logical(true)})) ShowMenu(*menu);
    step("INITKXCC");
    // The desktop in the user's colour, which the login has loaded.
    if (const std::optional<std::int64_t> colour = looks::NCLRDESKTOP())
        PaintMainWindow(kit::Colour(*colour));
    return true;
}

void ShowTips() {
    step("SABIASQUE");
}

bool EndSession(bool lAsk) {
    if (!said(step("LTERMINAR", {Value::logical(lAsk)}))) return false;
    // Layouts are saved per user by each window's own close check, so close them before the user goes.
    if (kit::TMdiFrame* frame = MainWindow(); frame && !frame->CloseAll()) return false;
    step("LOGOUT");
    step("KXCC_APPCLOSED");
    step("CIERRE");
    return true;
}

}  // namespace kx::kxdemo
