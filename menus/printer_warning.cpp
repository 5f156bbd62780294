/*
 * Decides at login whether to show a dialog about the printer driver, and records the user's
 * answer in a profile file. INITPRNMSG reads the user's key, shows showWarning when FLAGFILE
 * answers true or the stored value is "SI", and then stores the new value through writeShow.
 * printerWarningFile chooses where the file lives, and setPrinterWarningFolder replaces the
 * current folder in that choice.
 */
#include "menus/printer_warning.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "foundation/late_calls.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/os/profile.h"
#include "platform/os/state_folder.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"

namespace kx::menus {
namespace {

using namespace rt::literals;
using rt::Value;

constexpr int kWarningDialog = 27002;
constexpr const char* kFileName = "InitPrn.KX";
constexpr const char* kSection = "INFO";

std::optional<std::filesystem::path>& folderOverride() {
    // Empty until setPrinterWarningFolder is called; while set, it replaces the current folder in
    // printerWarningFile.
    static std::optional<std::filesystem::path> folder;
    return folder;
}

void writeShow(const std::string& cKey, const char* cValue) {
    const std::filesystem::path file = printerWarningFile();
    // A failed write is only reported on standard error; INITPRNMSG goes on and still returns
    // true.
    if (os::writeProfileString(file, kSection, cKey, cValue) != os::WinError::None)
        std::cerr << "No se ha podido escribir " << cKey << "=" << cValue << " en " << file.string() << "\n";
}

// The dialog; true when "do not show again" was ticked.
bool showWarning() {
    auto dialog = kit::TDialog::New(kWarningDialog, nullptr, tables::dialogFont());
    std::make_shared<kit::TSay>()->ReDefine(
        90,
        kit::Text(
            "El driver de su impresora ha provocado un comportamiento inesperado en la aplicación. "
            "Asegúrese de que el driver que utiliza es compatible. En caso de no serlo, consulte con el "
            "servicio técnico o emule otro del mismo fabricante."_cp),
        dialog.get());
    // Starts false, so a dialog closed without ticking the box reads as not ticked.
    Value lNoMore = Value::logical(false);
    std::make_shared<kit::TCheckBox>()->ReDefine(200, kit::SetGetBlock(lNoMore), dialog.get());
    std::make_shared<kit::TButton>()->ReDefine(
        400, [&] { dialog->End(kit::IDOK); }, dialog.get());
    std::make_shared<kit::TBitmap>()->ReDefine(600, "BMP_LOGO_KX_INIT_PRN", "", dialog.get());
    dialog->Activate({.lCentered = true});
    return lNoMore.isLogical() && lNoMore.asLogical();
}

}  // namespace

void setPrinterWarningFolder(std::optional<std::filesystem::path> folder) {
    folderOverride() = std::move(folder);
}

std::filesystem::path printerWarningFile() {
    std::error_code error;
    const std::filesystem::path here = folderOverride().value_or(std::filesystem::current_path(error));
    // The folder must be writable because INITPRNMSG writes to the file; otherwise the per-user
    // state folder is used.
    if (!error && ::access(here.c_str(), W_OK) == 0) return here / kFileName;
    return os::userStateFolder() / kFileName;
}

bool INITPRNMSG() {
    const std::string cKey =
        "SHOW" + foundation::callIfRegistered("CCODUSER", {}, Value::string("")).string();
    const bool lFlag = foundation::callIfRegistered("FLAGFILE", {}, Value::logical(false)).asLogical();
    foundation::callIfRegistered("KXFLAGC", {});
    const std::string cShow = os::readProfileString(printerWarningFile(), kSection, cKey, "NO");
    // Example: with FLAGFILE false and the stored value "NO" or missing, nothing is shown; with
    // "SI" the warning shows at every login.
    if (!lFlag && cShow != "SI") return true;
    const bool lNoMore = showWarning();
    // "SI" makes the warning show at later logins; "NO" is written after it, so a ticked box wins
    // over the flag.
    if (lFlag) writeShow(cKey, "SI");
    if (lNoMore) writeShow(cKey, "NO");
    return true;
}

}  // namespace kx::menus
