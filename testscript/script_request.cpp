/*
 * Dispatches the test tool's request on a window handle to one of four outputs. The inspection
 * report is opened on the desktop, and the generated script goes to the clipboard, to a file named
 * from the window's title, or to the script editor. Every path but the report builds a fresh
 * TTestPartner from the window, and the clipboard path confirms with an information message.
 */
#include "testscript/script_request.h"

#include "foundation/messages.h"
#include "platform/kit/backend.h"
#include "platform/os/desktop.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "testscript/file_write.h"
#include "testscript/info_report.h"
#include "testscript/store_folder.h"
#include "testscript/test_partner.h"

namespace kx::testscript {
namespace {

using rt::literals::operator""_cp;

// The numbers are nAction as the caller sends it; 2 has no case and, like any other value, falls
// through to the editor.
enum Action : std::int64_t { kReport = 1, kClipboard = 3, kScriptFile = 4 };

void openReport(kit::TWindow& oWnd) {
    // A report that was not written is not opened: the user was told already.
    if (std::optional<std::filesystem::path> path = WriteInspectionReport(oWnd))
        os::openWithDesktop(os::windowsPathFromLinux(*path));
}

void writeScriptFile(kit::TWindow& oWnd) {
    std::string text = TTestPartner::New(oWnd)->GenScript();
    std::string cTitle = oWnd.GetText();
    // A blank title is only reported and the file is still written; ScriptFilePath then names it
    // Noname.src.
    if (rt::alltrim(cTitle).empty()) foundation::WQOUT({rt::Value::string("no tiene titulo")});
    WriteWindowsFile(ScriptFilePath(cTitle), text);
}

}  // namespace

void TTestPartner::Copy() {
    kit::CurrentBackend().SetClipboardText(GenScript());
}

void SCRIPT(int, int, kit::Handle hWnd, std::int64_t nAction) {
    kit::TWindow* oWnd = kit::WindowFromHandle(hWnd);
    if (oWnd == nullptr) return;
    switch (nAction) {
        case kReport:
            openReport(*oWnd);
            break;
        case kClipboard:
            TTestPartner::New(*oWnd)->Copy();
            foundation::MSGINFO(rt::Value::string("Script enviado al portapapeles"), "Atención"_cp);
            break;
        case kScriptFile:
            writeScriptFile(*oWnd);
            break;
        default:
            TTestPartner::New(*oWnd)->Show();
            break;
    }
}

}  // namespace kx::testscript
