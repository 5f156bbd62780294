/*
 * Keeps the two window handles the panel link needs and turns each library request into one
 * WM_COPYDATA record for the panel. panelHandle and appHandle are cached once found. KXCCHWND
 * looks the panel up by class and caption, APPHWND falls back to the host's main window, and
 * ForgetAppHwnd and ResetPanelLink clear them. Each sender first checks with fits the texts whose
 * cut would change their target, builds the bytes with the panel_records builders and passes them
 * to send, which logs a refusal. INITKXCC starts the mail and exec spools, records the main window
 * and then announces it to the panel.
 */
#include "shell/panel_link.h"

#include <unistd.h>

#include <vector>

#include "foundation/message_box.h"
#include "foundation/record_object.h"
#include "host/hooks.h"
#include "platform/kit/remote_messages.h"
#include "platform/kit/window_functions.h"
#include "platform/os/native_calls.h"
#include "platform/os/win_error.h"
#include "platform/rt/array.h"
#include "platform/rt/clock.h"
#include "platform/rt/object.h"
#include "platform/rt/text.h"
#include "shell/exec_spool.h"
#include "shell/mail_spool.h"
#include "shell/panel_records.h"
#include "shell/product_info.h"
#include "shell/shell_log.h"
#include "web/settings.h"

namespace kx::shell {
namespace {

using rt::Value;

// Empty means either never looked up or User32 could not be loaded; a lookup that found no panel
// caches 0, so a panel started later is not found until ResetPanelLink or an explicit handle.
std::optional<kit::Handle> panelHandle;
// Once set, even to 0, APPHWND keeps returning it until ForgetAppHwnd or ResetPanelLink.
std::optional<kit::Handle> appHandle;

// Keeps the low 32 bits, the width of every numeric field of a record: -1 becomes 0xFFFFFFFF and
// 0x100000005 becomes 5.
std::uint32_t word(std::int64_t n) {
    return static_cast<std::uint32_t>(n);
}

// One send of a record; the panel's answer does not matter.
bool send(kit::Handle hPanel, kit::Handle hApp, std::uint32_t nCode, const std::string& cBytes) {
    // A panel handle of 0 means no panel: nothing is sent and nothing is logged.
    if (hPanel == 0) return false;
    if (kit::SendCopyData(hPanel, hApp, nCode, cBytes)) return true;
    // The error code in the log line is the system's last error, read right after the failed send.
    LogLine("the panel did not take record " + std::to_string(nCode) + " (error " +
            std::to_string(static_cast<int>(os::lastError())) + ")");
    return false;
}

// With kUrlField 512, a 511-byte address fits; a 512-byte one is logged as "longer than 511 bytes"
// and refused.
bool fits(std::string_view cText, std::size_t nField, std::uint32_t nCode, std::string_view cWhat) {
    if (FitsField(cText, nField)) return true;
    LogLine("record " + std::to_string(nCode) + " not sent: its " + std::string(cWhat) + " is longer than " +
            std::to_string(nField - 1) + " bytes");
    return false;
}

}  // namespace

const std::string& PanelCaption() {
    // Converted to the code page once, on the first call.
    static const std::string caption = rt::toCp1252("KX Panel de Gestión");
    return caption;
}

std::optional<kit::Handle> KXCCHWND(std::optional<kit::Handle> hWnd) {
    // A given handle replaces the cached one; the lookup runs only while nothing is cached, so a
    // failed library load is retried at the next call.
    if (hWnd) panelHandle = hWnd;
    if (!panelHandle) panelHandle = KXFINDWINDOW(std::string(kPanelClass), PanelCaption());
    return panelHandle;
}

std::optional<kit::Handle> KXFINDWINDOW(const std::optional<std::string>& cClass,
                                        const std::optional<std::string>& cCaption) {
    // An absent class or caption is passed as a default NativeValue instead of a text.
    std::vector<os::NativeValue> arguments{cClass ? os::NativeValue(*cClass) : os::NativeValue(),
                                           cCaption ? os::NativeValue(*cCaption) : os::NativeValue()};
    os::NativeCall call = os::callNative("User32.dll", "FindWindowA", arguments);
    // Nothing is returned after the alert, which leaves KXCCHWND's cache empty.
    if (!call.called) {
        foundation::_ALERT(call.alert);
        return std::nullopt;
    }
    // A result that is not an integer counts as no window (0); an integer is cut to 32 bits.
    const auto* found = std::get_if<std::int64_t>(&call.result);
    return found ? word(*found) : 0;
}

kit::Handle APPHWND(std::optional<kit::Handle> hWnd) {
    if (hWnd) appHandle = hWnd;
    if (!appHandle) {
        // Without a main window the cached handle becomes 0.
        kit::TWindow* main = host::hooks().OWND();
        appHandle = main ? main->hWnd : 0;
    }
    return *appHandle;
}

void ForgetAppHwnd() {
    appHandle.reset();
}

kit::Handle FINDWINDOWEX(kit::Handle hParent, const std::string& cClass) {
    return kit::FindWindowEx(hParent, 0, cClass, std::nullopt);
}

std::uint32_t KXGETMSG(kit::LParam lParam) {
    // An lParam carrying no copy-data record gives 0.
    const kit::CopyData* record = kit::CopyDataFromLParam(lParam);
    return record ? record->dwData : 0;
}

Value MREADINFO(kit::LParam lParam) {
    const kit::CopyData* record = kit::CopyDataFromLParam(lParam);
    // A missing record and a record of any length but 8 both end as {0, 0}.
    std::optional<PanelResult> result = record ? ReadResult(record->cData) : std::nullopt;
    if (!result) return Value::arrayOf({Value::integer(0), Value::integer(0)});
    return Value::arrayOf({Value::integer(result->nId), Value::integer(result->nResult)});
}

bool WEBEXPLORE(std::string_view cUrl, std::int64_t nFlag, kit::Handle hPanel, kit::Handle hApp) {
    // Only the address is checked; the flag is a number and always fits.
    if (!fits(cUrl, kUrlField, kAddressRecord, "address")) return false;
    return send(hPanel, hApp, kAddressRecord, AddressRecord(cUrl, word(nFlag)));
}

bool REGEXEC(std::string_view cPath, kit::Handle hPanel, kit::Handle hApp) {
    if (!fits(cPath, kPathField, kFileRecord, "file")) return false;
    // The record is stamped with the current tick count in its first field.
    return send(hPanel, hApp, kFileRecord, FileRecord(rt::clock().tickCount(), cPath));
}

// hAppField is the handle written into the record; hApp is the sending window. No text, so no
// length check.
bool SENDHWND(std::int64_t nProcessId, kit::Handle hAppField, kit::Handle hPanel, kit::Handle hApp) {
    return send(hPanel, hApp, kAnnounceRecord, AnnounceRecord(word(nProcessId), hAppField));
}

bool NOTIFYAPPCLOSED(std::int64_t nProcessId, kit::Handle hPanel, kit::Handle hApp) {
    return send(hPanel, hApp, kClosedRecord, ClosedRecord(word(nProcessId)));
}

bool SENDEMAIL(std::int64_t nId, std::string_view cTo, std::string_view cCc, std::string_view cBcc,
               std::string_view cSubject, std::string_view cText, std::string_view cFiles,
               std::int64_t nShowDialog, kit::Handle hApp, kit::Handle hPanel) {
    // Mail texts are not checked here: MailRecord cuts each one to its field.
    MailFields mail{.nId = word(nId),
                    .cTo = std::string(cTo),
                    .cCc = std::string(cCc),
                    .cBcc = std::string(cBcc),
                    .cSubject = std::string(cSubject),
                    .cText = std::string(cText),
                    .cFiles = std::string(cFiles),
                    .nShowDialog = word(nShowDialog),
                    .hApp = hApp};
    return send(hPanel, hApp, kMailRecord, MailRecord(mail));
}

bool EXECINSTANCE(std::int64_t nIdInstance, std::string_view cFullPath, std::string_view cParams,
                  std::string_view cDirExec, std::int64_t nWaitRun, std::int64_t nShowProgress,
                  std::int64_t nMsgType, kit::Handle hPanel, kit::Handle hApp) {
    // nMsgType is both the record code sent and the code named in the log lines.
    std::uint32_t code = word(nMsgType);
    // Program and folder share kProgramField (256), parameters use kParamsField (512); the first
    // text that is too long stops the send.
    if (!fits(cFullPath, kProgramField, code, "program") ||
        !fits(cParams, kParamsField, code, "parameters") || !fits(cDirExec, kProgramField, code, "folder"))
        return false;
    RunFields run{.nIdInstance = word(nIdInstance),
                  .cFullPath = std::string(cFullPath),
                  .cParams = std::string(cParams),
                  .cDirExec = std::string(cDirExec),
                  .nWaitRun = word(nWaitRun),
                  .nShowProgress = word(nShowProgress)};
    return send(hPanel, hApp, code, RunRecord(run));
}

std::int64_t GETPROCID() {
    return getpid();
}

void KXCCWEBBROWSE(std::optional<std::string> cUrl, bool lFlag) {
    // A given address wins even when it is empty; the maker's setting is used only when no address
    // is given.
    std::string address = cUrl ? *cUrl : web::makerUrl();
    if (address.empty()) {
        LogLine("no address to open: the maker's is the setting [Web] MakerUrl of kx.ini");
        return;
    }
    // When the panel lookup gives nothing, 0 is passed, so send skips the record.
    WEBEXPLORE(address, lFlag ? 1 : 0, KXCCHWND().value_or(0), APPHWND());
}

void KXCCREGTYPE(std::string_view cFile) {
    REGEXEC(cFile, KXCCHWND().value_or(0), APPHWND());
}

// Returns false only when ProductNumber gives nothing (no record, or NPROCESSID not numeric).
// Otherwise it returns nothing, whatever the send did.
std::optional<bool> KXCC_SENDHWND(bool lReset) {
    std::optional<std::int64_t> processId = ProductNumber("NPROCESSID");
    if (!processId) return false;
    // With lReset, APPHWND re-reads the host's main window before the send.
    if (lReset) ForgetAppHwnd();
    // The application's window goes both into the record and in as the sender.
    SENDHWND(*processId, APPHWND(), KXCCHWND().value_or(0), APPHWND());
    return std::nullopt;
}

void KXCC_APPCLOSED() {
    NOTIFYAPPCLOSED(GETPROCID(), KXCCHWND().value_or(0), APPHWND());
}

void INITKXCC() {
    INITMAILSYSTEM();
    INITEXECSYSTEM();
    kit::TWindow* main = host::hooks().OWND();
    // The window set here is forgotten again by KXCC_SENDHWND(true), which then takes the main
    // window itself.
    APPHWND(main ? main->hWnd : 0);
    KXCC_SENDHWND(true);
}

Value KXCC_COPYDATASTRUCT() {
    Value record = foundation::STRUCBEGIN(Value::string("COPYDATASTRUCT"));
    // Each member is numeric, starts at 0 and is four bytes wide.
    for (const char* member : {"dwData", "cbData", "lpData"})
        foundation::STRUCMEMBER(Value::string(member), Value::string("NUMERIC"), Value::integer(0),
                                Value::integer(4));
    foundation::STRUCEND();
    return record;
}

void ResetPanelLink() {
    panelHandle.reset();
    appHandle.reset();
}

}  // namespace kx::shell
