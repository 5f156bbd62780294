/*
 * Writes the `--check` report: each created top-level window with its children indented, every
 * hook with its answerer or MISSING, the names no one answers, and each session step's build
 * state. Only the hooks decide the returned result.
 */
#include "host/kxdemo/check.h"

#include <cstdio>
#include <string>

#include "host/hook_table.h"
#include "host/kxdemo/session.h"
#include "platform/kit/window.h"
#include "platform/rt/text.h"

namespace kx::kxdemo {
namespace {

void printWindow(std::ostream& out, kit::TWindow& window, int depth) {
    char handle[16];
    // The handle is written as 8 zero-padded hex digits and the caption converted to UTF-8; each
    // level of depth adds two spaces to the base indent of two.
    std::snprintf(handle, sizeof handle, "%08x", window.hWnd);
    out << std::string(2 + 2 * depth, ' ') << window.ClassName() << " " << window.WinClassName() << " "
        << handle << " \"" << rt::toUtf8(window.cCaption) << "\"\n";
    for (auto& child : window.Children())
        printWindow(out, *child, depth + 1);
}

}  // namespace

bool PrintCheck(std::ostream& out) {
    out << "windows:\n";
    for (kit::TWindow* window : kit::CreatedTopLevelWindows())
        printWindow(out, *window, 0);
    out << "hooks:\n";
    for (const host::HookAnswer& hook : host::HookTable())
        out << "  " << hook.cName << ": "
            << (hook.cAnsweredBy.empty() ? "MISSING" : rt::toUtf8(hook.cAnsweredBy)) << "\n";
    std::vector<std::string> missing = host::MissingHooks();
    out << "missing hooks:";
    for (const std::string& name : missing)
        out << " " << name;
    out << (missing.empty() ? " none\n" : "\n");
    out << "session steps:\n";
    for (const SessionStep& step : SessionSteps())
        out << "  " << step.cName << (step.lAtEnd ? " (at the end)" : "") << ": "
            << (IsRegistered(step.cName) ? "registered" : "not built") << "\n";
    // Session steps that are not built do not affect this result.
    return missing.empty();
}

}  // namespace kx::kxdemo
