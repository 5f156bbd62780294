#include "errors/error_handler.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <span>

#include "errors/crash_dialog.h"
#include "errors/error_message.h"
#include "errors/error_report.h"
#include "errors/report_file.h"
#include "foundation/table_open_state.h"
#include "platform/db/engine.h"
#include "platform/rt/text.h"
#include "platform/rt/variables.h"

namespace kx::errors {
namespace {

struct EngineCodeMapping {
    int engineCode;
    int osCode;
};
constexpr std::array<EngineCodeMapping, 4> kEngineCodes{{{7004, 4}, {7008, 5}, {5004, 2}, {7040, 5}}};
constexpr std::array<int, 5> kOpenCauses{32, 5, 4, 2, 3};
// A sharing violation (32) on create is not a network error: it goes to the report.
constexpr std::array<int, 4> kCreateCauses{3, 4, 5, 2};

struct HandlerState {
    bool busy = false;
    // What the report holds so far, written as it is when a second error strikes.
    std::string partialReport;
    CrashDialog crashDialog;
};

HandlerState& state() {
    static HandlerState instance;
    return instance;
}

// Marks the handler busy while it runs; cleared when it returns or the program's end unwinds through it.
struct BusyGuard {
    BusyGuard() { state().busy = true; }
    ~BusyGuard() {
        state().busy = false;
        state().partialReport.clear();
    }
};

bool oneOf(int code, std::span<const int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void printOnStandardError(const rt::Error& oError, const std::vector<std::string>&,
                          const std::filesystem::path& report) {
    // The terminal reads UTF-8; the error line is the program's CP1252 text.
    std::fprintf(stderr, "%s\n%s\n", rt::toUtf8(ERRORMESSAGE(oError)).c_str(), report.string().c_str());
}

void showCrashDialog(const rt::Error& oError, const std::vector<std::string>& callLines) {
    const CrashDialog& dialog = state().crashDialog;
    try {
        if (dialog) {
            dialog(oError, callLines, reportPath());
        } else if (crashDialogCanShow()) {
            INFOERRNEW(oError, callLines);
        } else {
            printOnStandardError(oError, callLines, reportPath());
        }
    } catch (const std::exception&) {
        // The window kit failed (a missing resource, a lost display): the user still learns where the
        // report is.
        printOnStandardError(oError, callLines, reportPath());
    }
}

void applyEngineMapping(rt::Error& oError) {
    int engineCode = db::lastError();
    for (const auto& mapping : kEngineCodes) {
        if (mapping.engineCode == engineCode) oError.osCode = mapping.osCode;
    }
}

rt::Value networkError(std::optional<int> cause) {
    db::setNetErr(true);
    if (cause) foundation::NERRORCODE(*cause);
    return rt::Value::logical(false);
}

void writeProtected(const std::string& report) {
    rt::ScopedErrorBlock dropErrors([](rt::Error&) -> rt::Value { DOBREAK(); });
    rt::protect([&] { writeReport(report); });
}

// A second error while reporting: keep what was composed, say what happened and end.
[[noreturn]] void endWhileReporting(const rt::Error& oError) {
    if (!state().partialReport.empty()) writeReport(state().partialReport);
    printOnStandardError(oError, {}, reportPath());
    rt::setErrorLevel(1);
    rt::exitProgram(1);
}

}  // namespace

void ERRORSYS() {
    rt::setErrorBlock([](rt::Error& oError) { return ERRORDIALOG(oError); });
    rt::declarePublic("GETLIST", rt::Value::newArray(0));
}

void ERRORLINK() {}

void DOBREAK() {
    rt::breakOut();
}

void setCrashDialog(CrashDialog dialog) {
    state().crashDialog = std::move(dialog);
}

rt::Value ERRORDIALOG(rt::Error& oError) {
    if (state().busy) endWhileReporting(oError);
    BusyGuard busy;
    ReportHead head = composeReportHead(oError);
    state().partialReport = head.text;
    if (oError.genCode == static_cast<int>(rt::GenCode::ZeroDivisor)) return rt::Value::integer(0);
    applyEngineMapping(oError);
    oError.canDefault = true;
    if (oError.genCode == static_cast<int>(rt::GenCode::Open) && oneOf(oError.osCode, kOpenCauses)) {
        return networkError(oError.osCode);
    }
    if (oError.genCode == static_cast<int>(rt::GenCode::Create) && oneOf(oError.osCode, kCreateCauses)) {
        return networkError(oError.osCode);
    }
    if (oError.genCode == static_cast<int>(rt::GenCode::AppendLock)) return networkError(std::nullopt);
    std::string report = head.text + composeReportTail();
    state().partialReport = report;
    writeProtected(report);
    showCrashDialog(oError, head.callLines);
    rt::setErrorLevel(1);
    rt::exitProgram(1);
}

}  // namespace kx::errors
