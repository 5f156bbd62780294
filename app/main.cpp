// The updater's entry: `actualiza <installation root>`.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <variant>

#include "app/company_steps/registration.h"
#include "app/hooks.h"
#include "app/main_procedure.h"
#include "app/report_steps/registration.h"
#include "app/stop_request.h"
#include "app/update_steps.h"
#include "errors/error_handler.h"
#include "errors/registration.h"
#include "foundation/registration.h"
#include "looks/registration.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/user32_messages.h"
#include "platform/os/path_kinds.h"
#include "platform/rt/arguments.h"
#include "platform/rt/error.h"
#include "platform/rt/text.h"
#include "tables/registration.h"

namespace {

// Every function by name, the updater's main module first, then the libraries it carries.
void registerProgramFunctions() {
    kx::app::registerUpdaterFunctions();
    kx::app::registerCompanySteps();
    kx::app::registerReportSteps();
    kx::foundation::registerFunctions();
    kx::tables::registerFunctions();
    kx::errors::registerFunctions();
    kx::looks::registerFunctions();
    kx::db::registerEngineFunctions();
    kx::kit::RegisterUser32MessageFunctions();
}

// Without a display nobody sees a message box: each one the program shows is also written on standard error
// as "title: text".
void echoMessagesOnStandardError() {
    for (const char* name : {"MSGSTOP", "MSGALERT", "MSGINFO"}) {
        const kx::rt::Function* shown = kx::rt::findFunction(name);
        if (!shown) continue;
        kx::rt::registerFunction(name, [name, show = *shown](kx::rt::Args args) {
            const kx::rt::Arguments box(args, name);
            std::string text = kx::rt::toUtf8(box.text(0, ""));
            std::erase(text, '\r');
            std::fprintf(stderr, "%s: %s\n", kx::rt::toUtf8(box.text(1, "")).c_str(), text.c_str());
            return show(args);
        });
    }
}

// A failure the run time did not raise itself (a missing resource, a broken library) goes to the error
// handler like any run-time error: the crash report, then exit code 1.
[[noreturn]] void reportFailure(const std::exception& failure) {
    kx::rt::Error error;
    error.subSystem = "KX";
    error.description = failure.what();
    error.operation = "MAIN";
    kx::rt::raise(error);
    kx::rt::exitProgram(1);
}

// Closes every table; a table that cannot be written at its close goes to the error handler like any failure.
int closeTables(int exitCode) {
    try {
        try {
            kx::db::workspace().closeAll();
        } catch (const std::exception& failure) {
            reportFailure(failure);
        }
    } catch (const kx::rt::ProgramExit& end) {
        return end.code;
    }
    return exitCode;
}

int runUpdater(const std::string& cRoot) {
    try {
        try {
            kx::app::MAIN(cRoot);
        } catch (const std::exception& failure) {
            reportFailure(failure);
        }
    } catch (const kx::rt::ProgramExit& end) {
        return closeTables(end.code);
    }
    return closeTables(kx::rt::errorLevel());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: actualiza <installation root>\n");
        return 1;
    }
    // The root comes as Linux text (UTF-8); the program works in Windows form. Converted here, once, and
    // before the start-up makes the program's folder the current one, so a relative root is the caller's.
    const auto cRoot = kx::os::pathArgument(argv[1]);
    if (const auto* message = std::get_if<std::string>(&cRoot)) {
        std::fprintf(stderr, "actualiza: %s\n", message->c_str());
        return 1;
    }
    // A root that is not there is a mistake of the command line, like a missing one.
    std::error_code error;
    if (!std::filesystem::is_directory(argv[1], error)) {
        std::fprintf(stderr, "actualiza: the installation folder %s %s\n", argv[1],
                     std::filesystem::exists(argv[1], error) ? "is not a folder" : "does not exist");
        return 1;
    }
    registerProgramFunctions();
    if (const auto missing = kx::app::unregisteredSteps(); !missing.empty()) {
        std::fprintf(stderr, "actualiza: the step %.*s is not built in.\n", int(missing[0].size()),
                     missing[0].data());
        return 1;
    }
    kx::errors::ERRORSYS();
    kx::app::installStopSignals();
    if (!kx::kit::wx::InstallDisplayBackend()) echoMessagesOnStandardError();
    return runUpdater(std::get<kx::os::WindowsPath>(cRoot).text());
}
