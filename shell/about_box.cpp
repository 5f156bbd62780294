/*
 * Shows the about box: product name and title, a notice, four rule lines, a browser control with
 * an HTML page extracted to a temporary file, and buttons that open the licence or close the box.
 * AboutNamesOf builds the two names from the product information, and AboutPage picks the page's
 * resource number. While the box runs, the application window handle names the dialog. Once
 * Activate returns, the previous handle is restored and the temporary page deleted.
 */
#include "shell/about_box.h"

#include <memory>

#include "errors/product.h"
#include "foundation/settings.h"
#include "host/hooks.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/web_view.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/os/desktop.h"
#include "platform/os/startup.h"
#include "platform/os/windows_path.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "shell/panel_link.h"
#include "shell/product_tables.h"
#include "shell/settings.h"
#include "web/kernel32_calls.h"

namespace kx::shell {
namespace {

constexpr kit::Colour kTextColour = 8031102;  // RGB(126, 139, 122)
constexpr kit::Colour kWhite = 16777215;
constexpr kit::Colour kRuleColour = 6915072;  // RGB(0, 132, 105)
constexpr int kNoAssociation = 31;

// The licence agreement beside the program: the PDF, or the RTF copy when nothing opens PDFs.
void openLicence() {
    auto beside = [](const char* cName) { return os::windowsPathFromLinux(os::programFolder() / cName); };
    if (os::openWithDesktop(beside("licencia.pdf")) == kNoAssociation)
        os::openWithDesktop(beside("licencia.rtf"));
}

}  // namespace

// Missing list entries count as empty. The edition is dropped for products that
// ProductWithoutEdition names, when it is empty, and for two products that one edition also
// renames. Example: for a product not in that list, {"Name", "Pro", "R"} gives "Name Pro R", and
// an empty edition gives "Name R".
AboutNames AboutNamesOf(const std::vector<std::string>& aInfo) {
    std::string product = aInfo.size() > 0 ? aInfo[0] : std::string();
    std::string edition = aInfo.size() > 1 ? aInfo[1] : std::string();
    std::string yearRelease = aInfo.size() > 2 ? aInfo[2] : std::string();
    const std::string upperProduct = rt::upper(product);
    bool withEdition = !ProductWithoutEdition(upperProduct);
    if (rt::upper(edition) == rt::toCp1252("LÚMINA")) {
        if (upperProduct == "TABRIX") {
            product = "Tabrx";
            withEdition = false;
        } else if (upperProduct == "DRUMEL") {
            product = "Drume";
            withEdition = false;
        }
    }
    std::string title = product + " " + (withEdition && !edition.empty() ? edition + " " : "") + yearRelease;
    return {product, title};
}

int AboutPage() {
    const std::string code = host::hooks().PRODUCT();
    // 19998 for two product codes when LZENDA() is true, otherwise 19999.
    return (code == "DRUMEL" || code == "GASTIK") && foundation::LZENDA() ? 19998 : 19999;
}

void ACERCADE() {
    const std::vector<std::string> info = errors::_AINFO();
    const std::string page = host::hooks().CEXTRACTFILETMP(AboutPage(), "html");
    const AboutNames names = AboutNamesOf(info);

    auto dialog = kit::TDialog::New(0, 0, 0, 0, "", kit::ResourceName("ACERCADEEX"), 0, false, std::nullopt,
                                    kTextColour, kWhite, nullptr, host::hooks().OWND());
    kit::TDialog* dlg = dialog.get();
    host::Hooks& hooks = host::hooks();
    hooks.TSAYTRANSPEX(200, dlg, names.cProduct, kit::TFont::New("Arial", 0, -19),
                       NCLRTEXTPRODUCT(names.cProduct));
    hooks.TSAYTRANSPEX(201, dlg, names.cTitle, kit::TFont::New("Arial", 0, -16, true), kTextColour);
    hooks.TSAYTRANSPEX(202, dlg, AboutNotice(), nullptr, kTextColour);
    for (int rule : {100, 102, 103, 105})
        hooks.THLINE(rule, dlg, kRuleColour);
    kit::TWindow* browser = hooks.TACTIVEX(101, dlg, "Shell.Explorer.2");
    std::make_shared<kit::TButton>()->ReDefine(520, openLicence, dlg);
    std::make_shared<kit::TButton>()->ReDefine(
        500, [dlg] { dlg->End(); }, dlg);

    const kit::Handle previousApp = APPHWND();
    // Runs at start: navigates only when the control is a web view and extraction gave a path,
    // fits the browser, then makes the dialog the application window.
    dialog->bStart = [browser, dlg, page] {
        if (auto* view = dynamic_cast<kit::TWebView*>(browser); view && !page.empty())
            view->Navigate("file://" + page);
        ADJUSTWEB(browser);
        APPHWND(dlg->hWnd);
    };
    dialog->Activate({.lCentered = true});
    // The application is the main window again, not the closed box.
    APPHWND(previousApp);
    if (!page.empty()) web::DELETEFILE(page);
}

// Moves the embedded child 2 pixels up and left and makes it 4 pixels wider and taller than the
// control, so it overhangs by 2 on each side. Returns 0 in every case, including a null control or
// no embedding child.
int ADJUSTWEB(kit::TWindow* oActiveX) {
    if (!oActiveX) return 0;
    kit::Handle embedding = FINDWINDOWEX(oActiveX->hWnd, "Shell Embedding");
    kit::TWindow* child = embedding ? kit::WindowFromHandle(embedding) : nullptr;
    if (child) child->Move(-2, -2, oActiveX->nWidth() + 4, oActiveX->nHeight() + 4);
    return 0;
}

}  // namespace kx::shell
