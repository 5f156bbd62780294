/*
 * Shows wx's file, folder, colour and font dialogs for the kit and converts in both directions:
 * CP1252 text to UTF-8, Windows-form paths to Linux folders, and chosen Linux paths back to
 * Windows form. Every dialog runs through showModal, whose KitServing timer calls SysRefresh every
 * 50 ms while the dialog's own loop runs. Each function gives nullopt unless the user confirms
 * with OK. Font sizes move between Windows pixel heights at 96 per inch and points.
 */
#include "platform/kit/backend/wx/desktop_dialogs.h"

#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/timer.h>

#include <cctype>
#include <filesystem>

#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/message_loop.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"

namespace kx::kit::wx {
namespace {

// Interval, in milliseconds, of the serving timer started by showModal.
constexpr int kServeEveryMs = 50;

wxString fromCp1252(const std::string& text) {
    return wxString::FromUTF8(rt::toUtf8(text));
}

// The folder a Windows-form path names on this machine; empty when it names none.
wxString linuxFolder(const std::string& cWindowsPath) {
    if (cWindowsPath.empty()) return {};
    auto path = os::resolvePath(cWindowsPath);
    if (!path) return {};
    std::error_code ignored;
    std::filesystem::path folder =
        std::filesystem::is_directory(*path, ignored) ? *path : path->parent_path();
    return wxString::FromUTF8(folder.string());
}

std::string windowsPath(const wxString& chosen) {
    return os::windowsPathFromLinux(std::filesystem::path(chosen.utf8_string()));
}

// Every letter of a pattern as a class of its two cases: GTK compares names with case, Windows without.
std::string anyCase(const std::string& pattern) {
    // "*.*" becomes "*" so that names without a dot match too. Only ASCII letters are expanded:
    // "*.dbf" becomes "*.[dD][bB][fF]".
    if (pattern == "*.*") return "*";
    std::string out;
    for (char c : pattern) {
        auto letter = static_cast<unsigned char>(c);
        if (std::isalpha(letter) && letter < 0x80) {
            out += '[';
            out += static_cast<char>(std::tolower(letter));
            out += static_cast<char>(std::toupper(letter));
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "a;b" gives {"a","b"}, "a;" gives {"a",""}, and text without the separator gives itself, so
    // the result is never empty.
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// While a dialog of the desktop runs its own loop, the kit's timers, watched descriptors and posted messages
// are served from a wx timer.
class KitServing final : public wxTimer {
  public:
    void Notify() override { SysRefresh(); }
};

int showModal(wxDialog& dialog) {
    // The timer lives only for the ShowModal call; destroying it when the dialog returns stops the
    // serving.
    KitServing serving;
    serving.Start(kServeEveryMs);
    return dialog.ShowModal();
}

int pointsFromHeight(int nHeight) {
    // A height of 0 gives 9 points. Otherwise the pixel height, of either sign, is converted at 96
    // per inch with a minimum of 1: -16 gives 16*72/96 = 12 points.
    return nHeight == 0 ? 9 : std::max(1, MulDiv(std::abs(nHeight), 72, 96));
}

}  // namespace

wxString WildcardFromMask(const std::string& cMask) {
    if (cMask.empty()) return "*";
    std::vector<std::string> parts = split(cMask, '|');
    // A mask of patterns alone, such as "*.dbf", becomes "*.dbf|*.dbf". Parts are then read in
    // description-and-patterns pairs, so "Tablas|*.dbf;*.cdx" gives
    // "Tablas|*.[dD][bB][fF];*.[cC][dD][xX]", and a final description without patterns is left
    // out.
    if (parts.size() == 1) parts.push_back(parts.front());
    std::string wildcard;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        for (const std::string& pattern : split(parts[i + 1], ';'))
            patterns += (patterns.empty() ? "" : ";") + anyCase(pattern);
        wildcard += (wildcard.empty() ? "" : "|") + parts[i] + "|" + patterns;
    }
    return fromCp1252(wildcard);
}

std::optional<std::string> ShowFileDialog(wxWindow* parent, const FileRequest& request) {
    // A save dialog asks before replacing a file: nothing is overwritten by a slip of the mouse.
    long style = request.lSave ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    std::string folder = request.cInitialFolder;
    std::string name = os::leafName(request.cFile);
    // With no initial folder, whatever stands in front of cFile's leaf name becomes the folder,
    // and the leaf becomes the proposed name.
    if (folder.empty() && name != request.cFile)
        folder = request.cFile.substr(0, request.cFile.size() - name.size());
    wxFileDialog dialog(parent, fromCp1252(request.cTitle), linuxFolder(folder), fromCp1252(name),
                        WildcardFromMask(request.cMask), style);
    if (showModal(dialog) != wxID_OK) return std::nullopt;
    return windowsPath(dialog.GetPath());
}

std::optional<std::string> ShowFolderDialog(wxWindow* parent, const std::string& cTitle,
                                            const std::string& cStart) {
    wxDirDialog dialog(parent, fromCp1252(cTitle), linuxFolder(cStart), wxDD_DEFAULT_STYLE);
    if (showModal(dialog) != wxID_OK) return std::nullopt;
    return windowsPath(dialog.GetPath());
}

std::optional<Colour> ShowColourDialog(wxWindow* parent, Colour nInitial) {
    wxColourData data;
    data.SetColour(wxColour(static_cast<unsigned long>(nInitial)));  // both are 0x00BBGGRR
    wxColourDialog dialog(parent, &data);
    if (showModal(dialog) != wxID_OK) return std::nullopt;
    return static_cast<Colour>(dialog.GetColourData().GetColour().GetRGB());
}

std::optional<FontChoice> ShowFontDialog(wxWindow* parent, const FontChoice& initial) {
    const FontDesc& desc = initial.font;
    wxFontData data;
    // The dialog shows the free family the kit draws the Windows face with.
    data.SetInitialFont(wxFont(wxFontInfo(pointsFromHeight(desc.nHeight))
                                   .FaceName(wxString::FromUTF8(TFont::MappedFamily(desc.cFaceName)))
                                   .Bold(desc.lBold())
                                   .Italic(desc.lItalic)
                                   .Underlined(desc.lUnderline)
                                   .Strikethrough(desc.lStrikeOut)));
    data.SetColour(wxColour(static_cast<unsigned long>(initial.nColour)));
    wxFontDialog dialog(parent, data);
    if (showModal(dialog) != wxID_OK) return std::nullopt;
    const wxFontData& chosen = dialog.GetFontData();
    wxFont font = chosen.GetChosenFont();
    FontChoice answer;
    answer.font.cFaceName = rt::toCp1252(font.GetFaceName().utf8_string());
    // Points back to a negative pixel height at 96 per inch, the form pointsFromHeight reads: 12
    // points gives -16.
    answer.font.nHeight = -MulDiv(font.GetPointSize(), 96, 72);
    // Semibold and heavier count as bold (700); everything else counts as 400.
    answer.font.nWeight = font.GetWeight() >= wxFONTWEIGHT_SEMIBOLD ? 700 : 400;
    // Both slant and italic count as italic.
    answer.font.lItalic = font.GetStyle() != wxFONTSTYLE_NORMAL;
    answer.font.lUnderline = font.GetUnderlined();
    answer.font.lStrikeOut = font.GetStrikethrough();
    answer.nColour = static_cast<Colour>(chosen.GetColour().GetRGB());
    return answer;
}

}  // namespace kx::kit::wx
