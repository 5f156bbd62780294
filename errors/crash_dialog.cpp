/*
 * Shows the crash dialog for an error and mails the error report when the user asks. INFOERRNEW
 * drives a loop. showCrashPass builds and runs one showing of the dialog and gathers mail data
 * into a draft kept across passes. sendReport mails the report file using that draft. Any nonzero
 * result brings the dialog back, with an alert when the result is positive. PINTA2 paints the
 * dialog's header with the name from crashProgramName.
 */
#include "errors/crash_dialog.h"

#include <memory>

#include "errors/dialog_ids.h"
#include "errors/error_message.h"
#include "errors/mail_data_dialog.h"
#include "errors/mapi_mail.h"
#include "errors/program_place.h"
#include "errors/report_file.h"
#include "errors/report_viewer.h"
#include "errors/say_ref.h"
#include "foundation/messages.h"
#include "platform/kit/backend.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/icon.h"
#include "platform/kit/input.h"
#include "platform/os/startup.h"
#include "platform/os/windows_path.h"
#include "platform/rt/dates.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::errors {
namespace {

using namespace rt::literals;

constexpr kit::Colour kWhite = 16777215;
constexpr kit::Colour kLinkBlue = 16711680;
// The dialog's window in pixels; it is laid out taller than it is shown and loses kHeightCut pixels of height
// when it starts, keeping its place.
constexpr kit::Rect kCrashWindow{293, 423, 613, 919};
constexpr int kHeightCut = 116;

std::shared_ptr<kit::TFont> crashFont(bool lBold, bool lUnderline) {
    return kit::TFont::New("Ms Sans Serif", 0, -12, lBold, false, lUnderline);
}

// The icon file beside the program, else our own copy compiled in.
std::shared_ptr<kit::TIcon> headerIcon() {
    // A missing file, or an icon without an image, falls back to the compiled-in resource.
    auto file = os::resolvePath(GETSECUREPATH() + "tabrixwn.ico");
    if (file && std::filesystem::exists(*file)) {
        if (auto icon = kit::TIcon::FromFile(*file); icon && icon->oImage) return icon;
    }
    return kit::TIcon::FromResource("TABRIXWN");
}

// The description line and the first call-stack line, each without leading white space and trailing blanks.
std::string describe(const rt::Error& oError, const std::vector<std::string>& aCallLines) {
    // The label's leading blank is removed by the trim below.
    std::string text = " Descripción del error: "_cp + ERRORMESSAGE(oError);
    text = std::string(rt::rtrim(rt::ltrim(text))) + "\r\n";
    // With no call lines the text ends at the line break.
    if (!aCallLines.empty()) text += std::string(rt::rtrim(rt::ltrim(aCallLines.front())));
    return text;
}

// One showing of the dialog. Answers whether a send was requested: the mail data dialog returned data,
// which replace the draft.
bool showCrashPass(const std::string& cProgram, const std::string& cDescription, MailData& draft,
                   const std::shared_ptr<kit::TFont>& oBold, const std::shared_ptr<kit::TFont>& oUnderline) {
    // Set only by the send button, when the mail data dialog returns data.
    bool lSend = false;
    auto dialog = kit::TDialog::New(kCrashDialog);
    dialog->cCaption = cProgram;
    dialog->nTop = kCrashWindow.top;
    dialog->nLeft = kCrashWindow.left;
    dialog->nBottom = kCrashWindow.bottom;
    dialog->nRight = kCrashWindow.right;
    auto header = std::make_shared<kit::TBitmap>();
    header->ReDefine(kCrashHeader, "", "", dialog.get());
    header->bPainted = [&cProgram](kit::Canvas& hDC) { PINTA2(hDC, cProgram); };
    auto separator = std::make_shared<kit::TSay>();
    separator->ReDefine(kCrashSeparator, kit::Text(""), dialog.get());
    std::make_shared<kit::TSay>()->ReDefine(kCrashDescription, kit::Text(cDescription), dialog.get(), "",
                                            std::nullopt, std::nullopt, false, oBold);
    std::make_shared<kit::TSay>()->ReDefine(kCrashSeeReport, nullptr, dialog.get());
    auto link = std::make_shared<TSayRef>();
    link->ReDefine(kCrashLink, nullptr, dialog.get(), "", false, kLinkBlue, std::nullopt, false, oUnderline);
    // Releasing the left button on the link calls MOSTRARULTIMOERROR, and the dialog stays open.
    link->bLButtonUp = [](int, int, unsigned) { MOSTRARULTIMOERROR(); };
    std::make_shared<kit::TButton>()->ReDefine(
        kCrashSend,
        [&] {
            // If the mail data dialog is cancelled, the draft and lSend stay as they were, but the
            // dialog still ends, so this pass answers no send.
            if (auto data = SHOWDATOSEMAIL(draft)) {
                draft = *data;
                lSend = true;
            }
            dialog->End();
        },
        dialog.get());
    std::make_shared<kit::TButton>()->ReDefine(
        kCrashDontSend, [&] { dialog->End(); }, dialog.get());
    // At start the separator is squeezed to one pixel high and the window loses kHeightCut pixels
    // of height, keeping its top and left.
    dialog->Activate({.lCentered = true, .bInit = [&] {
                          separator->Move(separator->nTop, separator->nLeft, separator->nWidth(), 1);
                          dialog->Move(dialog->nTop, dialog->nLeft, dialog->nWidth(),
                                       dialog->nHeight() - kHeightCut);
                      }});
    return lSend;
}

int sendReport(const MailData& draft) {
    // The send's date as dtos gives it (yyyymmdd), followed by the time of day.
    std::string cDate = rt::dtos(rt::today()) + " " + rt::timeOfDay();
    // Subject, body and recipient are trimmed, and the only attachment is the report file in
    // Windows path form. INFOERRNEW treats 0 as a successful send and any other value as a
    // failure.
    return MAPISENDMAIL(std::string(rt::alltrim(draft.cSubject)), std::string(rt::alltrim(draft.cBody)), {},
                        cDate, {}, false, false, {}, {{std::string(rt::alltrim(draft.cTo)), ""}},
                        {os::windowsPathFromLinux(reportPath())});
}

// The kit's alert box: the message under a blank line, titled "Alert".
void alert(const std::string& cMessage) {
    foundation::MSGALERT(rt::Value::string("\r\n" + cMessage), "Alert");
}

}  // namespace

std::string crashProgramName() {
    // The program file's name with its extension, converted to CP1252, with the first character
    // kept and the rest lowercased: "KXWIN.EXE" gives "Kxwin.exe".
    std::string name = rt::toCp1252(os::programFile().filename().string());
    if (name.empty()) return name;
    return name.front() + rt::lower(std::string_view(name).substr(1));
}

bool crashDialogCanShow() {
    // The dialog can show only when the current backend has a user to answer it.
    return kit::CurrentBackend().HasUser();
}

void PINTA2(kit::Canvas& hDC, const std::string& cProgram) {
    // Fills the header white, then draws the icon at 10,10 and the bold message inside area.
    hDC.FillRect({0, 0, 200, 600}, kWhite);
    if (auto icon = headerIcon()) icon->Draw(hDC, 10, 10);
    // The previous font is kept and selected back after drawing, so the canvas is left as it was
    // found.
    auto previous = hDC.SelectFont(crashFont(true, false));
    kit::Rect area{12, 52, 90, 412};
    hDC.SetBkMode(kit::TRANSPARENT);
    hDC.DrawText(cProgram + " ha detectado un problema y debe cerrarse. \r\n" +
                     "Se ha generado un informe del error que puede remitir a Orvan.",
                 area, kit::DT_WORDBREAK);
    hDC.SelectFont(previous);
}

void INFOERRNEW(const rt::Error& oError, const std::vector<std::string>& aCallLines) {
    std::string cProgram = crashProgramName();
    // Holding Shift when the crash is handled shows the report at once, before the dialog appears.
    if (kit::IsKeyDown(kit::VK_SHIFT)) MOSTRARULTIMOERROR();
    auto oBold = crashFont(true, false);
    auto oUnderline = crashFont(false, true);
    MailData draft;
    int nResult = -1;
    // nResult starts at -1 so the loop runs at least once. It ends on a send that returns 0, or on
    // a pass without a send.
    while (nResult != 0) {
        if (!showCrashPass(cProgram, describe(oError, aCallLines), draft, oBold, oUnderline)) {
            alert("Operación cancelada"_cp);
            break;
        }
        nResult = sendReport(draft);
        // A positive result is shown as the mail error's message. A negative one shows nothing,
        // and the dialog returns with the same draft.
        if (nResult > 0) alert(GETERRORMAPI(nResult));
    }
}

}  // namespace kx::errors
