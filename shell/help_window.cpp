/*
 * Shows a compiled help file in one of two ways. The first is a modeless dialog whose browser has
 * a "kxhelp" source serving the file's entries and the generated contents, index, search and
 * results pages. The second, used when there is no browser, extracts the file to a private folder
 * and hands a page to the desktop. The open window, its page and its file live in one shared
 * state, which ShowHelp reuses for the same file and CloseHelpWindow resets.
 */
#include "shell/help_window.h"

#include <fstream>
#include <memory>

#include "platform/kit/controls/web_view.h"
#include "platform/kit/dialog.h"
#include "platform/os/desktop.h"
#include "platform/os/state_folder.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"
#include "shell/chm_file.h"
#include "shell/help_pages.h"
#include "shell/panel_records.h"
#include "shell/shell_log.h"
#include "shell/web_page.h"

namespace kx::shell {
namespace {

constexpr std::string_view kScheme = "kxhelp:///";

struct OpenHelp {
    std::shared_ptr<kit::TDialog> dialog;
    std::shared_ptr<TWebPage> page;
    std::shared_ptr<ChmFile> file;
};
OpenHelp help;

// What the window's source answers for an address of its scheme.
std::optional<kit::WebContent> fetch(const std::shared_ptr<ChmFile>& file, const std::string& cAddress) {
    std::string_view rest = cAddress;
    // The scheme and any '#mark' are cut first, then the path ends at '?', while rest keeps the
    // query for QueryOf.
    if (rest.starts_with(kScheme)) rest.remove_prefix(kScheme.size());
    rest = rest.substr(0, rest.find('#'));
    std::string_view path = rest.substr(0, rest.find('?'));
    std::string prefix(kScheme);
    if (path == kContentsPage) return kit::WebContent{ContentsPage(*file, prefix), "text/html"};
    if (path == kIndexPage) return kit::WebContent{IndexPage(*file, prefix), "text/html"};
    if (path == kSearchPage) return kit::WebContent{SearchPage(QueryOf(rest), prefix), "text/html"};
    if (path == kResultsPage) return kit::WebContent{ResultsPage(*file, QueryOf(rest), prefix), "text/html"};
    // Any other path is an entry of the file, typed by its extension; one the file lacks answers
    // nothing.
    std::optional<std::string> bytes = file->Read(path);
    if (!bytes) return std::nullopt;
    return kit::WebContent{*bytes, MimeTypeOf(path)};
}

std::string addressOf(HelpView eView, const std::string& cPage, const std::string& cQuery,
                      std::string_view cPrefix) {
    std::string prefix(cPrefix);
    switch (eView) {
        case HelpView::Index:
            return prefix + std::string(kIndexPage);
        case HelpView::Search:
            return prefix + std::string(kSearchPage) + "?q=" + KXCC_ESCAPE(cQuery);
        case HelpView::Topic:
            break;
    }
    return prefix + (cPage.starts_with('/') ? cPage.substr(1) : cPage);
}

void openWindow(std::shared_ptr<ChmFile> file) {
    auto dialog = kit::TDialog::NewInMemory(40, 40, 40 + 520, 40 + 720, "Ayuda");
    auto page = std::make_shared<TWebPage>();
    page->New(0, 0, 720, 520, dialog.get(), "");
    page->AddSource("kxhelp", [file](const std::string& cAddress) { return fetch(file, cAddress); });
    help = {dialog, page, std::move(file)};
    dialog->Activate({.lModal = false});
}

// Every entry under the private folder (names absolute or climbing out skipped), once per file.
std::optional<std::filesystem::path> extracted(const ChmFile& oFile) {
    std::optional<std::filesystem::path> cache = os::privateStateFolder("help");
    if (!cache) return std::nullopt;
    std::filesystem::path folder = *cache / oFile.Path().stem();
    // The .complete marker is written only after every entry, so an extraction cut short is redone
    // on the next call, while a finished one is reused without reading the file.
    if (std::filesystem::exists(folder / ".complete")) return folder;
    for (const std::string& name : oFile.Names()) {
        std::string_view inside = std::string_view(name).substr(1);
        // Names lose their first character; names that are empty, absolute, or hold '..' or ':'
        // are skipped.
        if (inside.empty() || inside.starts_with('/') || inside.find("..") != std::string_view::npos ||
            inside.find(':') != std::string_view::npos)
            continue;
        std::filesystem::path target = folder / std::filesystem::path(std::string(inside));
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << oFile.Read(name).value_or("");
    }
    std::ofstream(folder / ".complete") << "";
    return folder;
}

bool openOnDesktop(const ChmFile& oFile, HelpView eView, const std::string& cPage,
                   const std::string& cQuery) {
    std::optional<std::filesystem::path> folder = extracted(oFile);
    if (!folder) return false;
    std::filesystem::path target;
    if (eView == HelpView::Topic) {
        // The page without its leading slash and its '#mark': for "/html/a.htm#x" the '#' is at
        // 11, giving substr(1, 10) = "html/a.htm".
        target = *folder / cPage.substr(1, cPage.find('#') == std::string::npos ? std::string::npos
                                                                                : cPage.find('#') - 1);
    } else {
        std::string prefix = "file://" + folder->string() + "/";
        target = *folder / (eView == HelpView::Index ? "@indice.html" : "@buscar.html");
        std::ofstream(target, std::ios::binary)
            << (eView == HelpView::Index ? IndexPage(oFile, prefix) : SearchPage(cQuery, prefix));
    }
    // A result above 32 from the desktop opener counts as opened.
    return os::openWithDesktop(os::windowsPathFromLinux(target)) > 32;
}

}  // namespace

bool ShowHelp(const std::string& cChmPath, HelpView eView, const std::string& cPage,
              const std::string& cQuery) {
    os::Result<std::filesystem::path> path = os::resolvePath(cChmPath);
    std::shared_ptr<ChmFile> file = path ? std::shared_ptr<ChmFile>(ChmFile::Open(*path)) : nullptr;
    if (!file) {
        LogLine("the help file " + cChmPath + " cannot be opened");
        return false;
    }
    // A topic is checked before anything opens, ignoring its '#mark'.
    if (eView == HelpView::Topic && !file->Find(cPage.substr(0, cPage.find('#')))) {
        LogLine("the help file " + cChmPath + " has no page " + cPage);
        return false;
    }
    if (!kit::BrowsersAvailable()) return openOnDesktop(*file, eView, cPage, cQuery);
    // The window is rebuilt when none is open or it shows another file; HelpBrowser is tested
    // first, so help.file is set when its path is read.
    if (!HelpBrowser() || help.file->Path() != file->Path()) {
        CloseHelpWindow();
        openWindow(file);
    }
    kit::TWebView* view = HelpBrowser();
    // When the new window yields no browser view it is closed and the desktop route is used
    // instead.
    if (!view) {
        CloseHelpWindow();
        return openOnDesktop(*file, eView, cPage, cQuery);
    }
    view->Navigate(addressOf(eView, cPage, cQuery, kScheme));
    return true;
}

kit::TWindow* HelpWindow() {
    return help.dialog && help.dialog->lCreated ? help.dialog.get() : nullptr;
}

kit::TWebView* HelpBrowser() {
    return HelpWindow() ? help.page->View() : nullptr;
}

void CloseHelpWindow() {
    if (help.dialog && help.dialog->lCreated) help.dialog->End();
    // Resetting the state drops its references to the dialog, page and file.
    help = {};
}

}  // namespace kx::shell
