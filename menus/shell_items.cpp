/*
 * Opens the maker's web pages, starts programs and looks up associated programs through the
 * platform's desktop, process and registry helpers. Results follow the shell's numeric convention:
 * 32 or more succeeds, and lower values name a failure. MakerAddress reads the [Web] installation
 * settings. DONAVIGATE opens that address or, in test mode, probes for a browser through
 * FINDEXECUTABLE on a temporary .htm file.
 */
#include "menus/shell_items.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "foundation/installation_settings.h"
#include "platform/os/desktop.h"
#include "platform/os/file_functions.h"
#include "platform/os/process.h"
#include "platform/os/registry.h"
#include "platform/os/windows_path.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"

namespace kx::menus {
namespace {

using namespace rt::literals;

// Shell-style result codes. kShellDone is above 32, so callers that test success with >= 32 accept
// it.
constexpr int kShellDone = 42;
constexpr int kFileMissing = 2;
constexpr int kPathMissing = 3;
constexpr int kAccessDenied = 5;
constexpr int kBadFormat = 11;
constexpr int kNoAssociation = 31;
constexpr std::string_view kServicesPath = "/plant/grupokx2/empresa.asp?CCODEMP=1041&CID=E&CCODFAM=serv";

std::string webSetting(std::string_view cKey) {
    return foundation::installationSetting("Web", cKey, [] { return std::string(); });
}

bool isWebAddress(std::string_view cAddress) {
    return cAddress.starts_with("http://") || cAddress.starts_with("https://");
}

// The parameters as a program receives them: blanks separate, double quotes group, \" is a quote.
std::vector<std::string> argumentsOf(std::string_view cParams) {
    std::vector<std::string> arguments;
    std::string current;
    bool quoted = false, started = false;
    for (std::size_t i = 0; i < cParams.size(); ++i) {
        const char c = cParams[i];
        // For example, the text a "b c" \"d yields the arguments a, b c and "d. A quote pair with
        // nothing between still marks an argument as started, so "" gives one empty argument.
        if (c == '\\' && i + 1 < cParams.size() && cParams[i + 1] == '"') {
            current += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (started) arguments.push_back(rt::toUtf8(current));
            current.clear();
            started = false;
            continue;
        } else {
            current += c;
        }
        started = true;
    }
    if (started) arguments.push_back(rt::toUtf8(current));
    return arguments;
}

int startProgram(const std::filesystem::path& program, std::string_view cParams, std::string_view cDir) {
    std::filesystem::path folder;
    // A blank cDir leaves folder empty. A cDir that does not resolve fails with kPathMissing
    // before anything is started.
    if (!rt::alltrim(cDir).empty()) {
        auto resolved = os::resolvePath(cDir);
        if (!resolved) return kPathMissing;
        folder = *resolved;
    }
    const os::ProcessOutcome outcome = os::runProgram({program, argumentsOf(cParams), folder});
    switch (outcome.error) {
        case os::WinError::None:
            return kShellDone;
        case os::WinError::FileNotFound:
            return kFileMissing;
        case os::WinError::PathNotFound:
            return kPathMissing;
        case os::WinError::BadFormat:
            return kBadFormat;
        // Any other process error, not only a denial, is reported as kAccessDenied.
        default:
            return kAccessDenied;
    }
}

}  // namespace

std::string MakerAddress(int nPage) {
    const std::string home = webSetting("MakerUrl");
    std::string address = home;
    if (nPage != 1) {
        address = webSetting("ServicesUrl");
        if (address.empty() && isWebAddress(home)) {
            const std::size_t hostEnd = home.find('/', home.find("//") + 2);
            address = home.substr(0, hostEnd) + std::string(kServicesPath);
        }
    }
    return isWebAddress(address) ? address : std::string();
}

void DONAVIGATE(int nPage, bool lTest) {
    if (lTest) {
        // mkstemps makes a unique empty .htm file, keeping the 4-character suffix, so its
        // associated program can be asked for. A result below 32, or a file that could not be
        // made, counts as no browser.
        std::string probe = (std::filesystem::temp_directory_path() / "kx-navigatorXXXXXX.htm").native();
        const int descriptor = ::mkstemps(probe.data(), 4);
        if (descriptor >= 0) ::close(descriptor);
        std::string program;
        const int found = descriptor >= 0 ? FINDEXECUTABLE(os::windowsPathFromLinux(probe), "", program) : 0;
        if (found < 32) {
            tables::showStop(
                "No se ha localizado ningún navegador de Internet instalado en su ordenador "_cp + "\n\r" +
                    "Si desea tener acceso a las páginas del Grupo KX en Internet, deberá tener "
                    "instalado un navegador predeterminado."_cp,
                "Atención"_cp);
        } else {
            tables::showInfo(
                "Se ha localicado con éxito la ubicación de su navegador predeterminado de Internet."_cp +
                    "\n\r" + "Ahora podrá acceder al sitio Web del Grupo KX en Internet."_cp,
                "Atención"_cp);
        }
        std::filesystem::remove(probe);
        return;
    }
    const std::string address = MakerAddress(nPage);
    // When the address is empty or the desktop fails to open it, both addresses are shown for the
    // user to type; either may be empty.
    if (!address.empty() && os::openWithDesktop(address) >= 32) return;
    tables::showInfo("No se ha podido iniciar el navegador de Internet."_cp + "\n\r" +
                         "Ejecute su navegador preferido y dirijase a una de las siguientes direcciones"_cp +
                         "\n\r" + MakerAddress(1) + "\n\r" + MakerAddress(2),
                     "Atención"_cp);
}

// Answers the registered path of TRAMIK.EXE under the application paths key, or an empty string
// when the value is absent.
std::string CTRAMIK() {
    return os::readRegistryValue(
               "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", "TRAMIK.EXE")
        .value_or("");
}

int SHELLEXE16(std::string_view cOperation, std::string_view cFile, std::string_view cParams,
               std::string_view cDir) {
    const std::string operation = rt::lower(rt::alltrim(cOperation));
    // An unknown verb fails with kNoAssociation before any path is resolved; an empty verb behaves
    // as open.
    if (!operation.empty() && operation != "open" && operation != "explore") return kNoAssociation;
    auto path = os::resolvePath(cFile);
    // Only a resolved regular file with execute permission is started directly, with its
    // parameters split into arguments. Explore, a folder, a document or an unresolved name goes to
    // the desktop without cParams and cDir.
    std::error_code error;
    if (path && operation != "explore" && std::filesystem::is_regular_file(*path, error) &&
        ::access(path->c_str(), X_OK) == 0)
        return startProgram(*path, cParams, cDir);
    return os::openWithDesktop(cFile);
}

int FINDEXECUTABLE(std::string_view cFile, std::string_view cDir, std::string& cResult) {
    std::string file(cFile);
    const std::string folder(rt::alltrim(cDir));
    // A second-character colon (drive letter) or a leading backslash marks an absolute name.
    // Otherwise cDir is joined with exactly one backslash, so C:\x with a.htm gives C:\x\a.htm.
    const bool absolute = (file.size() > 1 && file[1] == ':') || file.starts_with('\\');
    if (!folder.empty() && !absolute) file = folder + (folder.ends_with('\\') ? "" : "\\") + file;
    const os::Association association = os::findAssociatedProgram(file);
    // cResult is cleared on failure, so it never keeps an earlier path.
    cResult = association.code >= 32 ? os::windowsPathFromLinux(association.program) : std::string();
    return association.code;
}

}  // namespace kx::menus
