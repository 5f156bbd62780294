// kxdemo: a small host program that links the library and supplies its hooks.
//   kxdemo [ROOT]                                        the main window (needs a display)
//   kxdemo --check [ROOT]                                the windows, hooks and session steps; no login
//   kxdemo --headless [--script FILE] --run EXPR [ROOT]  the session without a display, one expression
//     (--dump-menu: the menu and its registry; --print-to FILE: reports go to FILE without asking)

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "errors/error_handler.h"
#include "foundation/value_text.h"
#include "host/destination_dialog.h"
#include "host/kxdemo/check.h"
#include "host/kxdemo/demo_windows.h"
#include "host/kxdemo/main_window.h"
#include "host/kxdemo/menu_dump.h"
#include "host/kxdemo/message_log.h"
#include "host/kxdemo/program_functions.h"
#include "host/kxdemo/session.h"
#include "platform/db/engine.h"
#include "platform/expr/expression.h"
#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/backend/headless/script_text.h"
#include "platform/kit/backend/wx/browser_view.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/os/path_kinds.h"
#include "platform/rt/error.h"
#include "platform/rt/text.h"

namespace {

using namespace kx;

// Printed for any invalid command line, which then exits with code 2.
constexpr const char* kUsage =
    "usage: kxdemo [ROOT]\n"
    "       kxdemo --check [ROOT]\n"
    "       kxdemo --headless [--script FILE] [--dump-menu] [--print-to FILE] [--run EXPR] [ROOT]\n";

// The flags as parsed; options() decides which combinations are allowed together.
struct Options {
    bool lCheck = false;
    bool lHeadless = false;
    std::optional<std::string> cScript;
    std::optional<std::string> cRun;
    bool lDumpMenu = false;
    std::optional<std::string> cPrintTo;  // as given (Linux text)
    std::optional<std::string> cRoot;     // as given (Linux text)
};

// Walks argv once. The valued flags take the next argument, and the first argument not starting
// with "--" becomes the root. An unknown flag or a second root makes the whole line invalid.
std::optional<Options> options(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        bool valued = a == "--script" || a == "--run" || a == "--print-to";
        // A valued flag given as the last argument has no value, so the line is invalid.
        if (valued && i + 1 == argc) return std::nullopt;
        if (a == "--check") {
            o.lCheck = true;
        } else if (a == "--headless") {
            o.lHeadless = true;
        } else if (a == "--script") {
            o.cScript = argv[++i];
        } else if (a == "--run") {
            o.cRun = argv[++i];
        } else if (a == "--print-to") {
            o.cPrintTo = argv[++i];
        } else if (a == "--dump-menu") {
            o.lDumpMenu = true;
        } else if (!a.starts_with("--") && !o.cRoot) {
            o.cRoot = std::string(a);
        } else {
            return std::nullopt;
        }
    }
    // --headless needs --run or --dump-menu, and each of those needs --headless. --script and
    // --print-to are only allowed with --headless, and --check never with it. For example,
    // "--headless --run 1+1" passes, while "--run 1+1" alone and "--check --headless --dump-menu"
    // fail.
    const bool lAsked = o.cRun.has_value() || o.lDumpMenu;
    if (o.lHeadless != lAsked || ((o.cScript || o.cPrintTo) && !o.lHeadless) || (o.lCheck && o.lHeadless))
        return std::nullopt;
    return o;
}

// The expression's result as CVALTOCHAR gives it, on a line; false when it does not compile.
bool runExpression(const std::string& cText) {
    // Command-line text is converted to cp1252 for the compiler, and the result back to UTF-8 for
    // the terminal.
    expr::Compiled compiled = expr::compile(rt::toCp1252(cText));
    if (!compiled.ok()) {
        std::fprintf(stderr, "kxdemo: %s\n", rt::toUtf8(compiled.error().message()).c_str());
        return false;
    }
    std::cout << rt::toUtf8(foundation::CVALTOCHAR(compiled.expression().evaluate())) << std::endl;
    return true;
}

// code stays 1 unless a session begins and the expression, if one is given, compiles.
int runHeadless(const Options& o, const std::optional<std::string>& cRoot) {
    kit::headless::Script script;
    if (o.cScript) {
        // Read in binary, so the script's bytes reach ReadScriptText unchanged.
        std::ifstream in(*o.cScript, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "kxdemo: cannot read %s\n", o.cScript->c_str());
            return 1;
        }
        script = kit::headless::ReadScriptText(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    kit::SetBackend(std::make_unique<kit::headless::HeadlessBackend>(std::move(script), true));
    kxdemo::StartLibrary(cRoot);
    int code = 1;
    kxdemo::MakeMainWindow();
    // All work runs from the loop's start action. End closes the frame so RunMainWindow returns
    // and code can be returned.
    kxdemo::RunMainWindow([&] {
        if (!kxdemo::BeginSession()) {
            std::fprintf(stderr, "kxdemo: nobody was identified\n");
        } else {
            if (o.lDumpMenu) kxdemo::DumpMenu(std::cout);
            // With no --run, only --dump-menu, the run counts as a success.
            code = !o.cRun || runExpression(*o.cRun) ? 0 : 1;
            kxdemo::EndSession(false);
        }
        // Reached on both branches, so the headless loop never waits for input.
        kxdemo::MainWindow()->End();
    });
    return code;
}

int runCheck(const std::optional<std::string>& cRoot) {
    // The headless backend with no script.
    kit::SetBackend(std::make_unique<kit::headless::HeadlessBackend>());
    kxdemo::StartLibrary(cRoot);
    kxdemo::MakeMainWindow();
    kxdemo::RunMainWindow([] {
        kxdemo::PrintCheck(std::cout);
        kxdemo::MainWindow()->End();
    });
    return 0;
}

int runWindow(const std::optional<std::string>& cRoot) {
    // With no display, the program stops with code 1 instead of falling back to a headless mode.
    if (!kit::wx::InstallDisplayBackend()) {
        std::fprintf(stderr, "kxdemo: no display; without one use --check or --headless --run EXPR\n");
        return 1;
    }
    kit::wx::InstallBrowserViews();
    kxdemo::StartLibrary(cRoot);
    kxdemo::MakeMainWindow();
    bool open = false;
    // Close predicate: before a session has begun, or when it failed, the frame closes freely;
    // after that, closing depends on EndSession(true).
    kxdemo::RunMainWindow(
        [&] {
            open = kxdemo::BeginSession();
            if (!open) {
                // No login: the frame ends at once, and runWindow still returns 0.
                kxdemo::MainWindow()->End();
                return;
            }
            kxdemo::ShowTips();
        },
        [&] { return !open || kxdemo::EndSession(true); });
    return 0;
}

// The inner try turns a runtime_error into code 1. The outer one catches a ProgramExit from any
// mode, closes every work area and returns its code.
int run(const Options& o, const std::optional<std::string>& cRoot) {
    try {
        try {
            if (o.lCheck) return runCheck(cRoot);
            if (o.lHeadless) return runHeadless(o, cRoot);
            return runWindow(cRoot);
        } catch (const std::runtime_error& failure) {
            // A script that does not fit, or a dialog that will not close by its default button.
            std::fprintf(stderr, "kxdemo: %s\n", failure.what());
            return 1;
        }
    } catch (const rt::ProgramExit& end) {
        db::workspace().closeAll();
        return end.code;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> o = options(argc, argv);
    // Usage goes to stderr, and exit code 2 separates bad arguments from run failures, which give
    // 1.
    if (!o) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    // The root comes as Linux text; converted here, once, before the start-up changes the current folder.
    std::optional<std::string> cRoot;
    if (o->cRoot) {
        auto root = os::pathArgument(*o->cRoot);
        if (const auto* message = std::get_if<std::string>(&root)) {
            std::fprintf(stderr, "kxdemo: %s\n", message->c_str());
            return 1;
        }
        // The variant holds a WindowsPath whenever it holds no message.
        cRoot = std::get<os::WindowsPath>(root).text();
    }
    // Registered before any mode starts the library.
    kxdemo::RegisterProgramFunctions();
    // Reports go to the file named, without the destination dialog.
    if (o->cPrintTo) {
        auto file = os::pathArgument(*o->cPrintTo);
        if (const auto* message = std::get_if<std::string>(&file)) {
            std::fprintf(stderr, "kxdemo: %s\n", message->c_str());
            return 1;
        }
        // A preset choice for TI_SELDESTINO; every report then goes to this file.
        host::DestinationChoice choice;
        choice.lOk = true;
        choice.nDestino = host::DESTINO_FICHERO;
        choice.cFileDst = std::get<os::WindowsPath>(file).text();
        host::PresetDestination(choice);
    }
    // The log's change action refreshes the messages window, which does nothing while that window
    // is closed.
    kxdemo::StartMessageLog(kxdemo::RefreshMessagesWindow);
    errors::ERRORSYS();
    int code = run(*o, cRoot);
    // The main window is let go on every path that returns from run, before the work areas close.
    kxdemo::ForgetMainWindow();
    db::workspace().closeAll();
    return code;
}
