#pragma once
// The program's side of the link with the management panel: the panel's window and the application's,
// the senders of each record (one WM_COPYDATA each, waiting at most the link's time-out, its answer
// ignored), the readers of the panel's replies, and the library's own requests.
//
// A handle of 0 for the panel means it is not running: nothing is sent. A text that does not fit its field
// where a cut would name another target (an address, a file, a program, its folder or parameters) is not
// sent either; one line on standard error says so, as it does for a send the panel did not take.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kit/window.h"
#include "platform/rt/value.h"

namespace kx::shell {

inline constexpr char kPanelClass[] = "TfrmKXPanelDeGestion";
// The panel's caption, in the code page.
const std::string& PanelCaption();

// The panel's window: looked up once (0 when it was not running then), or the handle given. Nothing while
// User32 cannot be loaded (looked up again at the next call).
std::optional<kit::Handle> KXCCHWND(std::optional<kit::Handle> hWnd = std::nullopt);
// FindWindowA of User32.dll by name; nothing, after the loading alert, when the library cannot be loaded.
std::optional<kit::Handle> KXFINDWINDOW(const std::optional<std::string>& cClass,
                                        const std::optional<std::string>& cCaption);
// The application's window: the handle given, else the one kept, else the host's main window (0 without).
kit::Handle APPHWND(std::optional<kit::Handle> hWnd = std::nullopt);
// Forgets the application's window, so that APPHWND takes the main window again.
void ForgetAppHwnd();
// The first child of hParent of the Windows class cClass; 0 when none.
kit::Handle FINDWINDOWEX(kit::Handle hParent, const std::string& cClass);

// The code of the record a WM_COPYDATA's lParam carries; 0 for an lParam that carries none.
std::uint32_t KXGETMSG(kit::LParam lParam);
// {nId, nResult} of an 8-byte result record, else {0, 0}.
rt::Value MREADINFO(kit::LParam lParam);

// The senders: whether the panel took the record.
bool WEBEXPLORE(std::string_view cUrl, std::int64_t nFlag, kit::Handle hPanel, kit::Handle hApp);
bool REGEXEC(std::string_view cPath, kit::Handle hPanel, kit::Handle hApp);
bool SENDHWND(std::int64_t nProcessId, kit::Handle hAppField, kit::Handle hPanel, kit::Handle hApp);
bool NOTIFYAPPCLOSED(std::int64_t nProcessId, kit::Handle hPanel, kit::Handle hApp);
// The application's window comes before the panel's here.
bool SENDEMAIL(std::int64_t nId, std::string_view cTo, std::string_view cCc, std::string_view cBcc,
               std::string_view cSubject, std::string_view cText, std::string_view cFiles,
               std::int64_t nShowDialog, kit::Handle hApp, kit::Handle hPanel);
bool EXECINSTANCE(std::int64_t nIdInstance, std::string_view cFullPath, std::string_view cParams,
                  std::string_view cDirExec, std::int64_t nWaitRun, std::int64_t nShowProgress,
                  std::int64_t nMsgType, kit::Handle hPanel, kit::Handle hApp);
std::int64_t GETPROCID();

// The library's requests.
// The address, by default the maker's ([Web] MakerUrl); an empty address sends nothing.
void KXCCWEBBROWSE(std::optional<std::string> cUrl = std::nullopt, bool lFlag = false);
void KXCCREGTYPE(std::string_view cFile = "");
// False, sending nothing, without a product-information record; otherwise nothing.
std::optional<bool> KXCC_SENDHWND(bool lReset = false);
void KXCC_APPCLOSED();
void INITKXCC();
// A record object describing COPYDATASTRUCT: dwData, cbData and lpData, four bytes each.
rt::Value KXCC_COPYDATASTRUCT();

// Tests start from a process that has looked nothing up.
void ResetPanelLink();

}  // namespace kx::shell
