// dbfprint: lists a table through the report engine to a file, the preview or a printer, and says how many
// pages it made.
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include "host/print_hooks.h"
#include "host/table_listing.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/file_device.h"
#include "platform/kit/print/printer_choice.h"
#include "platform/kit/print/report.h"
#include "platform/os/path_kinds.h"
#include "platform/os/windows_path.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"
#include "tools/dbfprint/html_output.h"

namespace {

using kx::print::FileFormat;

// Printed whenever parse gives nothing; main then exits with 2.
constexpr const char* kUsage =
    "usage: dbfprint TABLE [--pdf|--ps|--png|--txt FILE | --html FOLDER/SUB [--name PAGE] | --preview |"
    " --printer [NAME]] [--landscape]\n";

enum class Target { File, Html, Preview, Printer };

// The parsed command line. With no target option the listing goes to the preview. file holds the
// output file for --pdf, --ps, --png and --txt, and the FOLDER/SUB stem for --html, to which
// deviceFor adds ".htm".
struct Options {
    std::string table;
    Target target = Target::Preview;
    FileFormat format = FileFormat::Pdf;
    std::string file;
    std::optional<std::string> printer;
    std::optional<std::string> page;  // --html: the navigation page's name
    bool landscape = false;
};

// Reads the arguments in any order, and a later target option overrides an earlier one, so "--pdf
// a.pdf --preview" previews. Gives nothing on an unknown option, a second table name, a value
// option at the end of the line, no table, or --name without --html.
std::optional<Options> parse(int argc, char** argv) {
    Options options;
    const std::pair<const char*, FileFormat> formats[] = {{"--pdf", FileFormat::Pdf},
                                                          {"--ps", FileFormat::PostScript},
                                                          {"--png", FileFormat::Png},
                                                          {"--txt", FileFormat::Text}};
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        bool known = false;
        // Each format flag takes the next argument as its file, even when that argument begins
        // with "--".
        for (const auto& [name, format] : formats) {
            if (argument != name) continue;
            if (i + 1 >= argc) return std::nullopt;
            options.target = Target::File;
            options.format = format;
            options.file = argv[++i];
            known = true;
        }
        if (known) continue;
        if (argument == "--html" || argument == "--name") {
            if (i + 1 >= argc) return std::nullopt;
            if (argument == "--name") {
                options.page = argv[++i];
            } else {
                options.target = Target::Html;
                options.file = argv[++i];
            }
        } else if (argument == "--preview") {
            options.target = Target::Preview;
        } else if (argument == "--printer") {
            options.target = Target::Printer;
            // The printer name is optional: the next argument is taken only when it does not start
            // with "--", so "--printer --landscape" names no printer.
            if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) options.printer = argv[++i];
        } else if (argument == "--landscape") {
            options.landscape = true;
        } else if (options.table.empty() && !argument.starts_with("--")) {
            options.table = argument;
        } else {
            return std::nullopt;
        }
    }
    // --name is checked only here, after every argument, so it may come before or after --html.
    if (options.table.empty() || (options.page && options.target != Target::Html)) return std::nullopt;
    return options;
}

// A path from the command line in Windows form; nothing (after saying why) when it cannot be one.
std::optional<std::string> windowsForm(const std::string& path) {
    // pathArgument gives either a message or a WindowsPath; the message is printed with the
    // program's prefix.
    const auto converted = kx::os::pathArgument(path);
    if (const auto* message = std::get_if<std::string>(&converted)) {
        std::cerr << "dbfprint: " << *message << "\n";
        return std::nullopt;
    }
    return std::get<kx::os::WindowsPath>(converted).text();
}

// Gives nullptr when a path cannot be converted. For a file target, a device without hDC is still
// returned after its cProblem is printed, so main's hDC check then ends the run with 1.
std::shared_ptr<kx::print::TPrinter> deviceFor(const Options& options, const std::string& cDocument) {
    switch (options.target) {
        case Target::File: {
            std::optional<std::string> file = windowsForm(options.file);
            if (!file) return nullptr;
            auto device = kx::print::FileDevice(*file, kx::print::DefaultPaper(), options.format);
            if (!device->hDC) std::cerr << kx::rt::toUtf8(device->cProblem) << "\n";
            return device;
        }
        case Target::Html: {
            // The HTML device writes FOLDER/SUB.htm, so "out/list" becomes out/list.htm in Windows
            // form.
            std::optional<std::string> file = windowsForm(options.file + ".htm");
            return file ? kx::print::FileDevice(*file) : nullptr;
        }
        case Target::Printer:
            // The named printer is made current before TPRINTER is called. The name is converted
            // to the program's code page.
            if (options.printer) kx::print::SetCurrentPrinter({kx::rt::toCp1252(*options.printer), "", 1});
            return kx::host::TPRINTER(cDocument);
        // Target::Preview, the default, ends here.
        default:
            return kx::host::TPRINTER(cDocument, false, true);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    // The table path is converted before anything is set up, so a bad path exits with 1 before the
    // display backend is installed.
    std::optional<std::string> table = windowsForm(options->table);
    if (!table) return 1;
    kx::kit::wx::InstallDisplayBackend();
    kx::db::registerEngineFunctions();
    kx::host::registerPrintHooks();
    kx::rt::set(kx::rt::SetOption::Deleted, kx::rt::Value::logical(true));
    // Opens the table under the alias "DBFPRINT"; the same alias fetches the area for the listing
    // below.
    if (!kx::db::useArea(true, *table, "DBFPRINT", true, true)) {
        std::cerr << "dbfprint: " << options->table << ": the table does not open\n";
        return 1;
    }
    // The table's leaf name is both the device's document name and the report's title.
    std::string title = kx::os::leafName(*table);
    std::optional<kx::dbfprint::HtmlTarget> html;
    if (options->target == Target::Html) {
        // The HTML output is prepared before the device exists. It is checked with htmlWritten
        // after the report has run.
        html = kx::dbfprint::prepareHtml(*table, options->file, options->page);
        if (!html) return 1;
    }
    auto device = deviceFor(*options, title);
    // Either a failed conversion or a device without hDC ends the run with 1.
    if (!device || !device->hDC) return 1;
    device->cDocument = title;
    if (options->landscape) device->SetLandscape();
    auto report = kx::host::TableListing(device, *kx::db::usedArea("DBFPRINT"), title);
    report->Activate();
    // A problem the device meets while the report runs also fails the run, after Activate has
    // returned.
    if (!device->cProblem.empty()) return 1;
    if (html && !kx::dbfprint::htmlWritten(*html)) return 1;
    // The page count is read from the report after Activate has run it.
    std::cout << "Páginas: " << report->nPage << "\n";
    return 0;
}
