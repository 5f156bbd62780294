/*
 * Shows tips from a text file one at a time. The file's first line records whether the tips appear
 * at start-up. LOADMSGS fills the shared tips state. SABIASQUE loads the file when no lines are
 * held, then opens TipsWindow at a position. When the window closes, SABIASQUE stores the check
 * box's value in the first line and writes every line back. MSGSBQ reuses the same window to show
 * one fixed text, with the stepping controls hidden.
 */
#include "shell/tips.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "foundation/messages.h"
#include "host/hooks.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/os/temporary_file.h"
#include "platform/os/windows_path.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "shell/cell_dialog.h"
#include "shell/shell_log.h"

namespace kx::shell {
namespace {

using rt::Value;

constexpr int kTipsDialog = 20172;
constexpr std::size_t kTipWidth = 500;

// Process-wide state shared by every function here. aLines[0] is the flag line, so tips sit at
// 1-based positions 2 and up.
struct Tips {
    std::vector<std::string> aLines;  // the flag line, then the tips
    bool lStartUp = true;
    std::optional<std::string> cLastFile;
    std::optional<std::filesystem::path> readFrom;  // where the lines came from: the only file they go to
};
Tips tips;

// A line longer than a tip may be, cut at the last blank that keeps each piece within it.
void addWrapped(std::vector<std::string>& lines, std::string_view line) {
    while (line.size() > kTipWidth) {
        // Searching the first 501 characters lets a blank at index 500 still give a full
        // 500-character piece. With no blank, or only a leading one, the cut falls at 500. For
        // example, 600 characters with a blank at index 480 give a 480-character piece plus the
        // trimmed rest.
        std::size_t cut = line.substr(0, kTipWidth + 1).rfind(' ');
        if (cut == std::string_view::npos || cut == 0) cut = kTipWidth;
        lines.emplace_back(rt::alltrim(line.substr(0, cut)));
        line = rt::alltrim(line.substr(cut));
    }
    lines.emplace_back(line);
}

// Writes the lines back through a temporary file; a failed write keeps the old file.
void save(const std::vector<std::string>& lines) {
    // Nothing is written until LOADMSGS has opened a file. The wrapped lines are what gets
    // written, so a tip over 500 characters goes back as several lines.
    if (!tips.readFrom) return;
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    if (os::replaceFileContents(*tips.readFrom, bytes) != os::WinError::None)
        LogLine("the tips could not be saved into " + tips.readFrom->string());
}

void saveOnClose(bool lShowAtStart) {
    // If the window closes with no lines held, the last file is reloaded. If that still yields
    // nothing, a message is shown and nothing is saved.
    if (tips.aLines.empty() && tips.cLastFile) LOADMSGS(*tips.cLastFile);
    if (tips.aLines.empty()) {
        foundation::MSGSTOP(Value::string("No se encontraron mensajes"), rt::toCp1252("Atención"));
        return;
    }
    // The whole flag line is replaced by just "1" or "0".
    tips.aLines[0] = lShowAtStart ? "1" : "0";
    save(tips.aLines);
}

// The tips dialog's controls and its stepping.
struct TipsWindow {
    std::shared_ptr<kit::TDialog> dialog;
    kit::TSay* label = nullptr;
    kit::TCheckBox* check = nullptr;
    kit::TButton* previous = nullptr;
    kit::TButton* next = nullptr;
    kit::TButton* close = nullptr;
    std::size_t nPos = 0;  // 1-based line shown
    Value lShowAtStart;

    TipsWindow() {
        dialog = kit::TDialog::New(kTipsDialog, host::hooks().OWND(), DialogFont());
        dialog->SetText(rt::toCp1252(" ¿Sabías que...? "));
        kit::TDialog* dlg = dialog.get();
        std::make_shared<kit::TBitmap>()->ReDefine(600, CBMPINTRO(host::hooks().PRODUCT()), "", dlg);
        auto say = std::make_shared<kit::TSay>();
        say->ReDefine(
            101, [this] { return nPos >= 1 && nPos <= tips.aLines.size() ? tips.aLines[nPos - 1] : ""; }, dlg,
            "", std::nullopt, std::nullopt, true);
        label = say.get();
        lShowAtStart = Value::logical(tips.lStartUp);
        auto box = std::make_shared<kit::TCheckBox>();
        box->ReDefine(102, kit::SetGetBlock(lShowAtStart), dlg);
        check = box.get();
        close = button(551, [dlg] { dlg->End(); });
        previous = button(560, [this] { step(-1); });
        next = button(550, [this] { step(1); });
    }

    kit::TButton* button(int nId, kit::Action bAction) {
        auto made = std::make_shared<kit::TButton>();
        made->ReDefine(nId, std::move(bAction), dialog.get());
        return made.get();
    }

    void step(int nBy) {
        const std::size_t count = tips.aLines.size();
        if (count <= 1) return;
        std::int64_t pos = static_cast<std::int64_t>(nPos) + nBy;
        // Position 1 is the flag line, so stepping stays between 2 and the line count. With four
        // lines, 2 is the first tip, 3 is a middle one and 4 is the last. With one tip (count 2),
        // the position is both first and last, and the last-tip branch is taken.
        nPos = static_cast<std::size_t>(std::clamp<std::int64_t>(pos, 2, static_cast<std::int64_t>(count)));
        if (nPos > 2 && nPos < count) {
            previous->Enable();
            next->Enable();
            check->Hide();
        } else if (nPos == count) {
            previous->Enable();
            next->Disable();
            previous->SetFocus();
        } else {
            previous->Disable();
            next->Enable();
            next->SetFocus();
            check->Show();
        }
        label->Update();
        for (kit::TWindow* shown : std::initializer_list<kit::TWindow*>{check, previous, next})
            shown->Refresh();
    }
};

}  // namespace

Value SABIASQUE(int nStart, const std::string& cFile, bool lForce) {
    tips.cLastFile = cFile;
    if (tips.aLines.empty()) LOADMSGS(cFile);
    // At least the flag line and one tip are needed.
    if (tips.aLines.size() <= 1) {
        foundation::MSGSTOP(Value::string("No hay datos para mostrar"), "Error");
        return {};
    }
    // A start past the end goes back to 1. Unless lForce is set, nothing is shown when start-up
    // tips are off or nStart is 0 or less, and that still returns true.
    if (nStart > static_cast<int>(tips.aLines.size())) nStart = 1;
    if (!lForce && !(tips.lStartUp && nStart > 0)) return Value::logical(true);
    TipsWindow window;
    window.nPos = static_cast<std::size_t>(std::max(nStart, 0));
    window.dialog->bStart = [&window] { window.step(1); };
    window.dialog->Activate({.lCentered = true});
    // A value that is not logical counts as off.
    tips.lStartUp = window.lShowAtStart.isLogical() && window.lShowAtStart.asLogical();
    saveOnClose(tips.lStartUp);
    return Value::logical(true);
}

void MSGSBQ(const std::string& cText) {
    TipsWindow window;
    window.label->bGet = kit::Text(cText);
    for (kit::TWindow* hidden :
         std::initializer_list<kit::TWindow*>{window.previous, window.next, window.check})
        hidden->Hide();
    window.dialog->bStart = [&window] { window.close->SetFocus(); };
    window.dialog->Activate({.lCentered = true});
}

std::optional<std::string> GETFILESBQ() {
    return tips.cLastFile;
}

void LOADMSGS(const std::string& cFile) {
    tips.aLines.clear();
    os::Result<std::filesystem::path> path = os::resolvePath(cFile);
    if (!path) return;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return;
    tips.readFrom = *path;
    std::string line;
    while (std::getline(in, line)) {
        // The CR is dropped so CR LF files read like LF ones, and each line is trimmed before
        // wrapping.
        if (line.ends_with('\r')) line.pop_back();
        addWrapped(tips.aLines, rt::alltrim(line));
    }
    // Only a first line starting with "1" turns start-up tips on, and a file with no lines turns
    // them off.
    tips.lStartUp = !tips.aLines.empty() && tips.aLines[0].starts_with('1');
}

// The product is ignored, so every product gets the same bitmap name.
std::string CBMPINTRO(const std::string&) {
    return "BMPINTRO";
}

const std::vector<std::string>& TipLines() {
    return tips.aLines;
}

void ForgetTips() {
    tips = {};
}

}  // namespace kx::shell
