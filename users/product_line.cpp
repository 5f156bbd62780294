/*
 * Draws the login's title line and works out what it shows. TProductLine keeps the product and
 * edition texts with a font for each. Paint writes the product at the control's top-left and the
 * edition after it, lowered so both share a baseline, using BASETEXT for each font's height and
 * descent. LoginTitle takes the texts from errors::_AINFO. When calling _OPRODUCTINFO gives nil,
 * it takes them instead from the program files found and the version table in the data folder.
 */
#include "users/product_line.h"

#include <filesystem>
#include <vector>

#include "errors/product.h"
#include "foundation/late_calls.h"
#include "foundation/settings.h"
#include "platform/kit/canvas.h"
#include "platform/kit/font.h"
#include "platform/kit/messages.h"
#include "platform/os/file_functions.h"
#include "platform/os/windows_path.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

// Packs red into the low byte, green next and blue above: rgb(0, 84, 166) is 0xA65400.
constexpr kit::Colour rgb(int r, int g, int b) {
    return kit::Colour(r | (g << 8) | (b << 16));
}

// The maker's products this program knows: their number, name, program files and the colour of their name.
// The product table of the shell takes this over.
struct Product {
    int nNumber;
    const char* cName;
    std::vector<const char*> aFiles;
    kit::Colour nColour;
};

// The table is built once, on first use. Order matters: NPRODUCTFROMEXE returns the first product
// with any of its files present, and NCLRTEXTPRODUCT takes front() for names starting TABRX.
const std::vector<Product>& products() {
    static const std::vector<Product> all = {
        {1, "TABRIX", {"TABRIXWN.EXE", "TABRIXW.EXE", "TABRIX.EXE", "TABRIXNT.EXE"}, rgb(0, 84, 166)},
        {2, "DRUME", {"DRUMEWN.EXE"}, rgb(166, 40, 0)},
    };
    return all;
}

// The colour of any product not in the table.
constexpr kit::Colour kOtherProduct = rgb(0, 132, 105);

// False when the path cannot be resolved or is not a directory; filesystem errors are taken as
// false rather than thrown.
bool folderExists(const std::string& cFolder) {
    const auto path = os::resolvePath(cFolder);
    std::error_code error;
    return path.ok() && std::filesystem::is_directory(*path, error);
}

}  // namespace

TProductLine& TProductLine::Redefine(kit::TWindow* oWnd, int nId, std::string cProduct, std::string cLine,
                                     std::shared_ptr<kit::TFont> oProductFont,
                                     std::shared_ptr<kit::TFont> oLineFont, kit::Colour nColour,
                                     bool lTransparentBack) {
    // Binds to resource control nId of oWnd, then stores the texts, fonts and colour that Paint
    // uses.
    BindResource(nId, oWnd);
    cProducto = std::move(cProduct);
    cLinea = std::move(cLine);
    oFontProducto = std::move(oProductFont);
    oFontLinea = std::move(oLineFont);
    nClrText = nColour;
    lTransparent = lTransparentBack;
    return *this;
}

kit::LResult TProductLine::HandleEvent(unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam) {
    // The parent's background shows through: the background is never erased.
    if (nMsg == kit::WM_ERASEBKGND) return 1;
    return kit::TControl::HandleEvent(nMsg, nWParam, nLParam);
}

// Draws nothing until it has a device context and both fonts. Mode, colour and font are restored
// in reverse order afterwards.
void TProductLine::Paint() {
    if (!hDC || !oFontProducto || !oFontLinea) return;
    kit::Canvas& canvas = *hDC;
    const int previousMode = canvas.SetBkMode(kit::TRANSPARENT);
    const kit::Colour previousColour = canvas.SetTextColor(nClrText);
    const auto [productHeight, productDescent] = BASETEXT(canvas, oFontProducto);
    const auto [lineHeight, lineDescent] = BASETEXT(canvas, oFontLinea);
    const kit::Rect r = GetCliRect();
    auto previousFont = canvas.SelectFont(oFontProducto);
    canvas.TextOut(r.left, r.top, cProducto);
    // The edition starts after the product's width plus one space, measured while the product font
    // is still selected.
    const int nAfter = canvas.GetTextExtent(cProducto + " ").cx;
    canvas.SelectFont(oFontLinea);
    // Offset = product ascent minus edition ascent, each height minus descent. Heights and
    // descents of 24/6 and 14/4 give 18 - 10 = 8 pixels down.
    canvas.TextOut(r.left + nAfter, r.top + (productHeight - productDescent) - (lineHeight - lineDescent),
                   cLinea);
    canvas.SelectFont(previousFont);
    canvas.SetTextColor(previousColour);
    canvas.SetBkMode(previousMode);
}

// Selects the font only to read its metrics and puts the previous font back, so the canvas is left
// as it was found.
std::pair<int, int> BASETEXT(kit::Canvas& hDC, const std::shared_ptr<kit::TFont>& hFont) {
    auto previous = hDC.SelectFont(hFont);
    const kit::TextMetrics metrics = hFont->Metrics();
    hDC.SelectFont(previous);
    return {metrics.tmHeight, metrics.tmDescent};
}

// Checks the current folder in table order: with both products' programs present, 1 is returned.
int NPRODUCTFROMEXE() {
    for (const Product& product : products())
        for (const char* cFile : product.aFiles)
            if (os::fileExists(cFile)) return product.nNumber;
    return 0;
}

std::string ProductName(int nProduct) {
    for (const Product& product : products())
        if (product.nNumber == nProduct) return product.cName;
    return {};
}

int NLINEAFROMDBF() {
    // The data folder: emp\ under the program's folder, else beside it (emp\ or dbf\).
    const std::string cExe = foundation::CPATHEXE();
    std::string cFolder;
    if (folderExists(cExe + "emp")) {
        cFolder = cExe + "emp\\";
    } else if (folderExists(cExe + "..\\emp")) {
        // The last four characters of the program path are cut off rather than going through ..\\;
        // a path shorter than four characters gives just emp\\.
        cFolder = cExe.substr(0, cExe.size() >= 4 ? cExe.size() - 4 : 0) + "emp\\";
    } else if (folderExists(cExe + "..\\dbf")) {
        cFolder = cExe.substr(0, cExe.size() >= 4 ? cExe.size() - 4 : 0) + "dbf\\";
    } else {
        return 0;
    }
    struct Table {
        const char* cFile;
        int nLine;
    };
    // The first file found wins. TZ and TM give 3 and 2, like Z and M, but only when no L, M, Z or
    // V table is present.
    for (const Table& t : {Table{"VersionL.Dbf", 1}, Table{"VersionM.Dbf", 2}, Table{"VersionZ.Dbf", 3},
                           Table{"VersionV.Dbf", 4}, Table{"VersionTZ.Dbf", 3}, Table{"VersionTM.Dbf", 2}})
        if (os::fileExists(cFolder + t.cFile)) return t.nLine;
    return 0;
}

kit::Colour NCLRTEXTPRODUCT(const std::string& cProduct) {
    const std::string cName = rt::upper(rt::alltrim(cProduct));
    // A name starting TABRX takes the first product's colour. Otherwise the trimmed, upper-cased
    // name must equal a product's name, else kOtherProduct is used.
    if (cName.starts_with("TABRX")) return products().front().nColour;
    for (const Product& product : products())
        if (cName == product.cName) return product.nColour;
    return kOtherProduct;
}

std::pair<std::string, std::string> LoginTitle() {
    const std::vector<std::string> info = errors::_AINFO();
    std::string cProduct = info.size() > 0 ? info[0] : "";
    std::string cEdition = info.size() > 1 ? info[1] : "";
    if (foundation::callIfRegistered("_OPRODUCTINFO", {}).isNil()) {
        const int nProduct = NPRODUCTFROMEXE();
        // GETAPRODUCTOS is asked for the name, with the table's name as its fallback; when no
        // product is found, the name is empty.
        cProduct = nProduct
                       ? std::string(foundation::callIfRegistered("GETAPRODUCTOS", {Value::integer(nProduct)},
                                                                  Value::string(ProductName(nProduct)))
                                         .text())
                       : "";
        static const char* const editions[] = {"", "Lúmina", "Mirtal", "Zénda", "Varda"};
        const int nLine = NLINEAFROMDBF();
        // Edition numbers outside 0 to 4 fall back to the empty first entry.
        cEdition = rt::toCp1252(editions[nLine >= 0 && nLine <= 4 ? nLine : 0]);
    }
    // NLINEAFROMDBF is called again even when computed above. For edition 1, a product starting
    // TABR or DRUME gets a short name and no edition.
    if (NLINEAFROMDBF() == 1) {
        const std::string cName = rt::upper(cProduct);
        if (cName.starts_with("TABR")) return {"Tabrx", ""};
        if (cName.starts_with("DRUME")) return {"Drume", ""};
    }
    return {cProduct, cEdition};
}

}  // namespace kx::users
