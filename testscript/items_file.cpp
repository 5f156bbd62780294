// The items file ("*.tpf"): the editor's list as blocks of named lines, for the tester to keep; nothing reads
// it back. Also the script shown in the desktop's text editor.

#include <chrono>
#include <filesystem>

#include "platform/kit/recorder_functions.h"
#include "platform/os/desktop.h"
#include "platform/os/state_folder.h"
#include "platform/os/windows_path.h"
#include "platform/rt/strings.h"
#include "testscript/file_write.h"
#include "testscript/items_file.h"
#include "testscript/script_text.h"
#include "testscript/test_partner.h"

namespace kx::testscript {
namespace {

constexpr char kEndOfFile = '\x1A';
constexpr std::size_t kNameWidth = 12;
// The wizard's files are kept a day for the editor that shows them.
constexpr auto kScratchLifetime = std::chrono::hours(24);

// A value on one line: a line break inside it would start a line of its own.
std::string oneLine(std::string_view text) {
    std::string out(rt::alltrim(text));
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

std::string entry(std::string_view cName, std::string_view cValue) {
    std::string name(cName);
    name.resize(std::max(kNameWidth, name.size()), ' ');
    return name + oneLine(cValue) + kCrLf;
}

std::string flag(bool lValue) {
    return lValue ? ".T." : ".F.";
}

// Writes the text with the end-of-file byte and hands the file to the desktop; false when not written.
bool writeAndOpen(const std::string& cWindowsPath, const std::string& cText) {
    if (!WriteWindowsFile(cWindowsPath, cText + kEndOfFile)) return false;
    os::openWithDesktop(cWindowsPath);
    return true;
}

void removeOldScratchFiles(const std::filesystem::path& folder) {
    std::error_code ignored;
    auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& file : std::filesystem::directory_iterator(folder, ignored))
        if (file.is_regular_file(ignored) && now - file.last_write_time(ignored) > kScratchLifetime)
            std::filesystem::remove(file.path(), ignored);
}

}  // namespace

std::string TTPItem::Save() const {
    std::string text = std::string(kCrLf) + "[ITEM]" + kCrLf + entry("clase", cxClassName) +
                       entry("marcado", flag(lChecked)) + entry("bucle", flag(lBucle)) +
                       entry("nivel", std::to_string(nNivel));
    if (lBucle) {
        return text + kCrLf + "[BUCLE]" + kCrLf + entry("tipo", cType) + entry("inicio", flag(lFin)) +
               entry("cond inicio", cIni) + entry("cond fin", cFin) + entry("nom var", cVar) +
               entry("condicion", cCondicion) + entry("pasos", cSteps);
    }
    return text + entry("Click", flag(lClickear)) + entry("X", std::to_string(nXClick)) +
           entry("Y", std::to_string(nYClick));
}

std::string TTestPartner::Save(std::optional<std::string> cFile) {
    if (!cFile) cFile = cFileName;
    if (!cFile) {
        // The dialog starts in the current folder and never changes it.
        std::string chosen = kit::CGETFILE32("*.tpf", "Salvar formato",
                                             os::windowsPathFromLinux(std::filesystem::current_path()));
        if (chosen.empty()) return "";
        cFile = chosen;
    }
    std::string text;
    for (const auto& item : aItems)
        text += item->Save();
    cFileName = cFile;
    writeAndOpen(*cFile, text);
    return text;
}

void EDIT(const std::string& cText) {
    std::optional<std::filesystem::path> folder = os::privateStateFolder("scripts");
    if (!folder) return;
    removeOldScratchFiles(*folder);
    writeAndOpen(kit::CNEWFILENAME(os::windowsPathFromLinux(*folder / "tmp"), "tmp"), cText);
}

}  // namespace kx::testscript
