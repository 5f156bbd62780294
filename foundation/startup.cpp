/*
 * Prepares the process before its first window, in a fixed order. It resets every setting, works
 * out the start folder from the current folder and only then makes the program's folder the
 * current one. It reports the handle count to NHANDLERS when that function is registered, then
 * records the start folder, the work date and the SET options. Last come the hand cursor, the
 * edition flags and the print destinations, which depend on those flags.
 */
#include "foundation/startup.h"

#include "foundation/hand_cursor.h"
#include "foundation/late_calls.h"
#include "foundation/settings.h"
#include "foundation/work_date.h"
#include "platform/os/file_functions.h"
#include "platform/os/startup.h"
#include "platform/os/windows_path.h"
#include "platform/rt/dates.h"
#include "platform/rt/set.h"

namespace kx::foundation {
namespace {

constexpr std::size_t kWantedHandles = 2000;

// The current folder as the start folder: without its drive, between backslashes; ".\" at a drive's root.
std::string defaultPathStart() {
    // Example: "C:\APPS\KX\" loses "C:", then its outer backslashes, leaving "APPS\KX" and giving
    // "\APPS\KX\". "C:\" is left empty and gives ".\".
    std::string folder = os::currentDirectory();
    if (folder.size() >= 2 && folder[1] == ':') folder.erase(0, 2);
    while (!folder.empty() && folder.front() == '\\')
        folder.erase(0, 1);
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder.empty() ? ".\\" : "\\" + folder + "\\";
}

void setStartupOptions() {
    using rt::SetOption;
    using rt::Value;
    rt::set(SetOption::Confirm, Value::logical(false));
    // The date format follows the century setting already in force: four-digit years only when it
    // is on.
    bool century = rt::set(SetOption::Century).asLogical();
    rt::set(SetOption::DateFormat, Value::string(century ? "dd-mm-yyyy" : "dd-mm-yy"));
    rt::set(SetOption::Deleted, Value::logical(true));
    rt::set(SetOption::Escape, Value::logical(true));
    rt::set(SetOption::Exclusive, Value::logical(true));
    rt::set(SetOption::Intensity, Value::logical(true));
    rt::set(SetOption::Scoreboard, Value::logical(false));
    rt::set(SetOption::Wrap, Value::logical(true));
    // Two-digit years are read as falling in the hundred years from 1920.
    rt::set(SetOption::Epoch, Value::integer(1920));
}

}  // namespace

bool ARRANQUE(std::optional<std::string> cPathStart, bool lNetwork, bool lLumina) {
    os::raiseHandleLimit(kWantedHandles);
    resetSettings();
    // This must come before the next line, because the default is read from the current folder,
    // which that line replaces.
    std::string pathStart = cPathStart ? *cPathStart : defaultPathStart();
    os::setCurrentDirectory(os::windowsPathFromLinux(os::programFolder()));
    std::size_t handles = os::raiseHandleLimit(kWantedHandles);
    // The count from the second raise is the one reported to NHANDLERS.
    callIfRegistered("NHANDLERS", {rt::Value::integer(static_cast<std::int64_t>(handles))});
    // Only one backslash is dropped: "\DATOS\\" becomes "\DATOS\".
    if (pathStart.ends_with("\\\\")) pathStart.pop_back();
    CPATHSTART(pathStart);
    CPATHDBFDELEGACION("");
    DSETDATE(rt::today());
    setStartupOptions();
    loadHandCursor();
    LNETWORK(lNetwork);
    LLUMINA(lLumina);
    UPDATEPRINTINGOPTIONS();
    return false;
}

}  // namespace kx::foundation
