// Single output's delivery: the destination dialog 20180, the move of the files, the mail and the browser.

#include "web/destination.h"

#include <memory>

#include "foundation/late_calls.h"
#include "foundation/work_date.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/messages.h"
#include "platform/os/file_functions.h"
#include "platform/os/windows_path.h"
#include "platform/rt/dates.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "web/delivery.h"
#include "web/dialog_ids.h"
#include "web/folder_picker.h"
#include "web/kernel32_calls.h"
#include "web/kxweb.h"

namespace kx::web {
namespace {

using rt::literals::operator""_cp;
using rt::Value;

// Edit fields hold text padded to this width; every reader trims it back.
constexpr int kFieldWidth = 150;
// Passed to CREATEFILE as its creation disposition and attributes in LDIROK.
constexpr std::int64_t kCreateNew = 1;
constexpr std::int64_t kNormalFile = 128;
constexpr unsigned kKeyDown = 256;
constexpr unsigned kF1 = 112;

// A function-local static. The answer stays set until presetDestination replaces it, and
// SetUbication only reads it, so one preset serves every later report.
std::optional<DestinationAnswer>& preset() {
    static std::optional<DestinationAnswer> answer;
    return answer;
}

std::string trimmed(std::string_view text) {
    return std::string(rt::alltrim(text));
}

std::string withBackslash(std::string folder) {
    // "C:\Out" becomes "C:\Out\"; an empty folder becomes "\".
    if (!folder.ends_with('\\')) folder += '\\';
    return folder;
}

// The sub-folder name with the work date and the time of day after it: "Ventas_15_03_2011_10_30_00".
std::string withDateAndTime(std::string_view cName) {
    std::string time = rt::timeOfDay();
    for (char& c : time)
        if (c == ':') c = '_';
    // The date comes from DSETDATE's work date, or today when there is none. It goes through
    // PARSEDIR so that separators that are invalid in a file name become "_".
    return std::string(cName) + "_" + PARSEDIR(rt::dtoc(foundation::DSETDATE().value_or(rt::today()))) + "_" +
           time;
}

// Accept's checks: the folder ends in "\", the names are cleaned; a page name that is empty or would take the
// name of a page or picture file is refused, then the sub-folder must be new and writable.
bool acceptable(const TKXWeb& web, DestinationAnswer& values) {
    // values is cleaned in place, so the caller keeps the trimmed and sanitized names once the
    // checks pass.
    values.cFolder = withBackslash(trimmed(values.cFolder));
    values.cSubFolder = trimmed(PARSEDIR(values.cSubFolder));
    values.cPageName = trimmed(PARSEDIR(values.cPageName));
    std::string file = rt::upper(values.cPageName + ".htm");
    // An empty page name starts as taken. The comparison is in upper case, so "informe" collides
    // with an existing "INFORME.HTM".
    bool taken = values.cPageName.empty();
    for (int n = 1; n <= web.nTotalPages && !taken; ++n)
        taken = rt::upper(web.cPage(0, n)) == file;
    for (const std::string& image : web.aImages)
        taken = taken || rt::upper(trimmed(image)) == file;
    if (taken) {
        tables::showStop("Nombre de página no válido, por favor escriba otro"_cp, "Atención"_cp);
        return false;
    }
    // LDIROK shows its own stop message when it refuses.
    return LDIROK(values.cFolder, values.cSubFolder);
}

// Dialog 20180 until accept passes its checks or the user cancels.
std::optional<DestinationAnswer> destinationDialog(const TKXWeb& web, const DestinationAnswer& start) {
    // These Values are the storage the Gets and check boxes bind through SetGetBlock. The handlers
    // below capture them and the other locals by reference, so they rely on the dialog ending
    // before this function returns.
    Value folder = Value::string(rt::padR(start.cFolder, kFieldWidth));
    Value subFolder = Value::string(rt::padR(start.cSubFolder, kFieldWidth));
    Value page = Value::string(rt::padR(start.cPageName, kFieldWidth));
    Value lDate = Value::logical(false);
    Value lMail = Value::logical(start.lMail);
    Value lOpen = Value::logical(start.lOpen);
    // Holds the sub-folder name as it was before the date was appended, so clearing the box
    // restores it. "Ventas" becomes "Ventas_15_03_2011_10_30_00" and then "Ventas" again, and any
    // edit made in between is dropped.
    std::string remembered;
    std::optional<DestinationAnswer> accepted;

    auto dialog = kit::TDialog::New(kDestinationDialog, nullptr, tables::dialogFont());
    auto folderGet = std::make_shared<kit::TGet>();
    folderGet->ReDefine(100, kit::SetGetBlock(folder), dialog.get());
    auto subFolderGet = std::make_shared<kit::TGet>();
    subFolderGet->ReDefine(101, kit::SetGetBlock(subFolder), dialog.get());
    auto pageGet = std::make_shared<kit::TGet>();
    pageGet->ReDefine(102, kit::SetGetBlock(page), dialog.get());
    std::make_shared<kit::TButton>()->ReDefine(
        410, [&] { CSELDESTINO(folder.text(), folderGet.get()); }, dialog.get());
    auto dateBox = std::make_shared<kit::TCheckBox>();
    dateBox->ReDefine(300, kit::SetGetBlock(lDate), dialog.get(), [&] {
        // Pulls the typed text into subFolder first; otherwise an unsaved edit would be lost when
        // subFolder is overwritten.
        subFolderGet->Assign();
        if (lDate.asLogical()) {
            remembered = trimmed(subFolder.text());
            subFolder = Value::string(rt::padR(withDateAndTime(remembered), kFieldWidth));
        } else {
            subFolder = Value::string(rt::padR(remembered, kFieldWidth));
        }
        subFolderGet->Refresh();
    });
    auto mailBox = std::make_shared<kit::TCheckBox>();
    auto openBox = std::make_shared<kit::TCheckBox>();
    // Mail and browser exclude each other: each is enabled only while the other is clear.
    auto exclusive = [&] {
        lMail.asLogical() ? openBox->Disable() : openBox->Enable();
        lOpen.asLogical() ? mailBox->Disable() : mailBox->Enable();
    };
    mailBox->ReDefine(301, kit::SetGetBlock(lMail), dialog.get(), exclusive);
    openBox->ReDefine(302, kit::SetGetBlock(lOpen), dialog.get(), exclusive);
    std::make_shared<kit::TButton>()->ReDefine(
        kAccept,
        [&] {
            // Assign copies each field's current text into its bound Value before the values are
            // read.
            for (auto* get : {folderGet.get(), subFolderGet.get(), pageGet.get()})
                get->Assign();
            DestinationAnswer values{folder.string(), subFolder.string(), page.string(), lMail.asLogical(),
                                     lOpen.asLogical()};
            // A refused accept leaves the dialog open for another try; the message has already
            // been shown.
            if (!acceptable(web, values)) return;
            accepted = values;
            dialog->End(kit::IDOK);
        },
        dialog.get());
    std::make_shared<kit::TButton>()->ReDefine(
        kCancel, [&] { dialog->End(); }, dialog.get());
    std::make_shared<kit::TButton>()->ReDefine(
        kThirdAction, [&] { kit::SendMessage(dialog->hWnd, kKeyDown, kF1, 0); }, dialog.get());
    // Running exclusive at start-up sets the enabled states from the starting lMail and lOpen.
    dialog->Activate({.lCentered = true, .bInit = exclusive});
    return accepted;
}

}  // namespace

void presetDestination(std::optional<DestinationAnswer> answer) {
    // Passing nothing brings the dialog back for later reports.
    preset() = std::move(answer);
}

bool TKXWeb::SetUbication() {
    DestinationAnswer start;
    // The defaults are the HTML folder under the current directory, with the cleaned title as both
    // sub-folder and page name. Mail starts ticked when NDESTINOLISTADO returns 128.
    start.cFolder = withBackslash(os::currentDirectory()) + "HTML\\";
    start.cSubFolder = start.cPageName = PARSEDIR(trimmed(cTitle));
    Value destination = foundation::callIfRegistered("NDESTINOLISTADO", {}, Value::integer(0));
    start.lMail = destination.isNumber() && destination.asInteger() == 128;

    std::optional<DestinationAnswer> chosen;
    if (preset()) {
        DestinationAnswer values = *preset();
        // A preset that fails the checks is handled like a cancel, with no dialog shown.
        if (acceptable(*this, values)) chosen = values;
    } else {
        chosen = destinationDialog(*this, start);
    }

    if (!chosen) {
        // On cancel the navigation page is first renamed to Navega.htm in cHTMLDir. In debug mode
        // everything stays there for inspection; otherwise the page, every report page and every
        // image are deleted.
        std::string discarded = cHTMLDir + "Navega.htm";
        MOVEFILE(cHTMLNavigator, discarded);
        cHTMLNavigator = discarded;
        if (lDebug) return false;
        DELETEFILE(discarded);
        for (int n = 1; n <= nTotalPages; ++n)
            DELETEFILE(cPage(0, n, true));
        for (const std::string& image : aImages)
            DELETEFILE(cHTMLDir + trimmed(image));
        return false;
    }

    std::string pageFile = chosen->cPageName + ".htm";
    MOVEFILE(cHTMLNavigator, cHTMLDir + pageFile);
    cHTMLNavigator = cHTMLDir + pageFile;
    // The destination is folder + sub-folder + "\", for example "C:\HTML\" + "Ventas" gives
    // "C:\HTML\Ventas\".
    cHTMLDirDestino = chosen->cFolder + chosen->cSubFolder + "\\";
    // Every file moves between the two folders as they are on disk: a Windows-form name for each would look
    // through the growing new folder, once per file, for a name differing in case.
    auto destinationFolder = os::resolvePath(cHTMLDirDestino);
    std::vector<std::string> files{pageFile};
    for (int n = 1; n <= nTotalPages; ++n)
        files.push_back(cPage(0, n));
    for (const std::string& image : aImages)
        files.push_back(trimmed(image));
    for (const std::string& file : files)
        if (destinationFolder)
            os::moveResolvedFile(FolderPath(0) / rt::toUtf8(file), *destinationFolder / rt::toUtf8(file));

    std::string target = cHTMLDirDestino + pageFile;
    if (chosen->lMail) {
        MailRequest mail;
        mail.cSubject = cTitle;
        mail.cText =
            "Nota : Guarde todos los archivos adjuntos para una visualización correcta."_cp + "\r\n" + cTitle;
        mail.aFiles.push_back(target);
        for (int n = 1; n <= nTotalPages; ++n)
            mail.aFiles.push_back(cHTMLDirDestino + cPage(0, n));
        for (const std::string& image : aImages)
            mail.aFiles.push_back(cHTMLDirDestino + trimmed(image));
        bool lOpen = chosen->lOpen;
        // Holding a shared pointer keeps this object alive until the spool's answer arrives, when
        // DOEXPLORE may open the page.
        std::shared_ptr<TKXWeb> self = shared_from_this();
        sendMail(mail, [self, lOpen, target](std::int64_t nId, std::int64_t nResult) {
            DOEXPLORE(nId, nResult, lOpen, self, target);
        });
    }
    // This check is separate from mailing: a preset with both flags set both mails the files and
    // opens the page here.
    if (chosen->lOpen) Explore(target);
    return true;
}

void TKXWeb::Explore(std::string_view cFile) {
    openInBrowser(cFile);
}

std::int64_t DOEXPLORE(std::int64_t, std::int64_t nResult, bool lOpen, const std::shared_ptr<TKXWeb>& oWeb,
                       std::string_view cFile) {
    // The id is not used. The result is returned unchanged and does not stop the page from
    // opening.
    if (lOpen && oWeb) oWeb->Explore(cFile);
    return nResult;
}

std::string CSELDESTINO(std::string_view cFolder, kit::TGet* oGet) {
    // The picker's result wins and gets a trailing backslash: "D:\Web" gives "D:\Web\". On cancel
    // the old folder stays, or becomes "C:\" when it was empty.
    std::string chosen = KXCGETDIR("Seleccione directorio");
    std::string folder = trimmed(cFolder);
    if (!chosen.empty()) {
        folder = withBackslash(chosen);
    } else if (folder.empty()) {
        folder = "C:\\";
    }
    std::string padded = rt::padR(folder, kFieldWidth);
    if (oGet) {
        // The padded text is written through the Get's bound block, then the field is refreshed to
        // show it.
        kit::WriteBound(oGet->bSetGet, Value::string(padded));
        oGet->Refresh();
    }
    return padded;
}

bool LDIROK(std::string_view cFolder, std::string_view cName) {
    std::string path = trimmed(cFolder) + trimmed(cName);
    // A false here covers both a folder that already exists and a parent that is missing.
    bool created = CREATEDIRECTORY(path, 0).value_or(false);
    std::string test = path + "\\~TEST.TST";
    // Made only when missing: a file of that name already there is never touched.
    std::int64_t handle = CREATEFILE(test, 0, 0, 0, kCreateNew, kNormalFile, 0).value_or(kInvalidHandle);
    bool writable = handle != kInvalidHandle;
    if (writable) {
        CLOSEHANDLE(handle);
        DELETEFILE(test);
    }
    // Only a folder that was newly created and is writable passes. An existing writable folder is
    // refused with the "already exists" message; an unwritable one gets "not valid".
    if (created && writable) return true;
    if (writable) {
        tables::showStop("El directorio ya existe, por favor, seleccione otro", "Atención"_cp);
    } else {
        tables::showStop("Directorio No válido, por favor seleccione otro"_cp, "Atención"_cp);
    }
    return false;
}

std::string PARSEDIR(std::string_view cText) {
    static constexpr std::string_view kReplaced = "\\:/*?\"<>|,;";
    std::string out(cText);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || kReplaced.find(c) != std::string_view::npos) c = '_';
    // Names like "." or "..." become "_". An empty name stays empty.
    if (!out.empty() && out.find_first_not_of('.') == std::string::npos) out = "_";
    return out;
}

}  // namespace kx::web
