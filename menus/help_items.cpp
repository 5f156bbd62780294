/*
 * Opens the help menu's two targets: the additional documentation file in the program's folder and
 * a support web page built from an installation setting. Both go through handOver, which calls a
 * function registered under the panel's name when one exists and otherwise gives the file or
 * address to the desktop's opener. The documentation name lives in a function-local static that
 * DOCADICNAME reads and replaces, so a name set once holds for every later DOCADICIONAL.
 */
#include "menus/help_items.h"

#include <cstdio>

#include "foundation/installation_settings.h"
#include "foundation/late_calls.h"
#include "host/hooks.h"
#include "platform/kit/remote_messages.h"
#include "platform/kit/window_publication.h"
#include "platform/os/desktop.h"
#include "platform/os/file_functions.h"
#include "platform/os/startup.h"
#include "platform/os/windows_path.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"

namespace kx::menus {
namespace {

using namespace rt::literals;
using rt::Value;

// A function-local static, made on first use, so a name set through DOCADICNAME lasts for the rest
// of the run.
std::string& documentationName() {
    static std::string name = "Documen.rtf";
    return name;
}

// Works on the UTF-8 form. Letters, digits and - . _ ~ stay as they are, and every other byte
// becomes % plus two upper-case hex digits. For example, "A B" gives "A%20B", and a letter that
// takes two UTF-8 bytes gives two %XX groups.
std::string percentEncoded(std::string_view cText) {
    std::string out;
    for (const unsigned char c : rt::toUtf8(cText)) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            // Four bytes hold '%', two hex digits and the terminating zero that snprintf writes.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        }
    }
    return out;
}

// Through the panel's function when a program registered it, else the desktop's opener.
void handOver(std::string_view cPanelFunction, std::initializer_list<Value> args,
              const std::string& cTarget) {
    // The panel's function gets args as given; cTarget is only used by the desktop fallback.
    if (rt::findFunction(cPanelFunction)) {
        rt::callFunction(cPanelFunction, args);
    } else {
        os::openWithDesktop(cTarget);
    }
}

}  // namespace

std::string DOCADICNAME(std::optional<std::string> cName) {
    if (cName) {
        // Only a name: never a path that leads away from the program's folder.
        const std::string leaf = os::leafName(*cName);
        // When the last part is empty, the name set earlier stays.
        if (!leaf.empty()) documentationName() = leaf;
    }
    return documentationName();
}

void DOCADICIONAL() {
    // The program folder is turned into its Windows form and joined with a backslash, so the
    // existence check and the handover both use a Windows path.
    const std::string file = os::windowsPathFromLinux(os::programFolder()) + "\\" + DOCADICNAME();
    if (!os::fileExists(file)) {
        tables::showStop("No se ha localizado el fichero de documentación adicional ( DOCUMEN.RTF )"_cp,
                         "Atención"_cp);
        return;
    }
    handOver("KXCCREGTYPE", {Value::string(file)}, file);
}

std::optional<std::string> SolutionCentreAddress() {
    const std::string base =
        foundation::installationSetting("Web", "SupportUrl", [] { return std::string(); });
    if (!base.starts_with("http://") && !base.starts_with("https://")) return std::nullopt;
    return base + "/sat/default.asp?op=" + percentEncoded(host::hooks().PRODUCT());
}

void CENTRODESOLUCIONES() {
    const std::optional<std::string> address = SolutionCentreAddress();
    if (!address) {
        tables::showStop(
            "La dirección del Centro de Soluciones no está configurada ([Web] SupportUrl en kx.ini)."_cp,
            "Atención"_cp);
        return;
    }
    // The extra false goes only to the panel's function; the desktop fallback takes the address
    // alone.
    handOver("KXCCWEBBROWSE", {Value::string(*address), Value::logical(false)}, *address);
    // Afterwards the panel window, when it is found by that title, is raised so the page comes to
    // the front.
    if (const kit::Handle panel = kit::FindWindow(std::nullopt, "KX Panel de Gestión"_cp))
        kit::BringWindowToTop(panel);
}

}  // namespace kx::menus
