/*
 * Builds the HTML inspection report of a window and everything inside it. FWVERINFO writes one
 * table row per window or control: a cell with the class name, then a detail cell chosen by both
 * class name and type. It then walks the menu, the bar, a folder's pages and the controls.
 * WriteInspectionReport wraps those rows in a single table on an in-memory THtml page and writes
 * its bytes as info.htm. The file goes in the current folder, or in the user's state folder when
 * the current one is not usable. Bitmaps loaded for the report are added as pictures and released
 * at once.
 */
#include "testscript/info_report.h"

#include <unistd.h>

#include "foundation/value_text.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/folder.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/gdi_objects.h"
#include "platform/kit/load_image.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/kit/resource_script.h"
#include "platform/os/state_folder.h"
#include "platform/rt/numbers.h"
#include "platform/rt/text.h"
#include "testscript/file_write.h"
#include "ui/tabs.h"
#include "web/html_text.h"

namespace kx::testscript {
namespace {

using rt::Value;
using rt::literals::operator""_cp;
using web::THtml;

constexpr std::string_view kReportName = "info.htm";
// Captured browses are shown at a quarter of their size.
constexpr int kBrowsePicturePercent = 25;

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Whole values print as integers and others as Value::decimal with 2 decimals, each at the width
// given: 3.0 gives "3" and 2.5 gives "2.50".
std::string number(double value, std::optional<int> width = {}) {
    return rt::str(value == static_cast<double>(static_cast<std::int64_t>(value))
                       ? Value::integer(static_cast<std::int64_t>(value))
                       : Value::decimal(value, 2),
                   width);
}

void say(THtml& page, std::string_view text) {
    page.Say(Value::string(text));
}

void spaces(THtml& page, int nCount) {
    for (int i = 0; i < nCount; ++i)
        page.Nbsp();
}

void CTITLE(const kit::TWindow& o, THtml& page) {
    page.SayEx(inQuotes(o.GetText()));
}

void NID(const kit::TWindow& o, THtml& page) {
    say(page, "ID:");
    spaces(page, 2);
    // The label is followed by two non-breaking spaces, then the number as CVALTOCHAR writes it.
    page.SayEx(foundation::CVALTOCHAR(Value::integer(o.nId)));
}

void NCOORDS(const kit::TWindow& o, THtml& page) {
    say(page, "Coordenadas:");
    spaces(page, 2);
    // Written as top,left-width,height, with widths 3, 3, 4 and 4.
    page.SayEx(number(o.nTop, 3) + "," + number(o.nLeft, 3) + "-" + number(o.nWidth(), 4) + "," +
               number(o.nHeight(), 4));
}

void CTOOLTIP(const kit::TWindow& o, THtml& page) {
    page.SayEx("," + inQuotes(o.GetToolTip()));
}

// The count first, then each item quoted after three non-breaking spaces, and one more space at
// the end.
void AITEMS(const std::vector<std::string>& aItems, THtml& page) {
    page.SayEx("Elementos : " + number(static_cast<double>(aItems.size()), 10));
    for (const std::string& item : aItems) {
        spaces(page, 3);
        page.SayEx(inQuotes(item));
    }
    spaces(page, 1);
}

// The picture of a bitmap handle, released afterwards; false when there was none.
bool picture(THtml& page, kit::HGdi hBitmap) {
    // Callers hand the handle over here, so they must not delete it themselves.
    if (hBitmap == 0) return false;
    page.HImage(hBitmap);
    kit::DeleteObject(hBitmap);
    return true;
}

// The first cell of each row, aligned top and right, with the class name as a level-three heading.
void classCell(const kit::TWindow& o, THtml& page) {
    page.Celda("top", "right");
    page.H3();
    say(page, o.ClassName());
    page.FinH3();
    page.FinCelda();
}

void promptsList(const std::vector<std::string>& aPrompts, THtml& page) {
    for (std::size_t i = 0; i < aPrompts.size(); ++i) {
        if (i > 0) say(page, ",");
        say(page, inQuotes(aPrompts[i]));
    }
    page.NL();
}

// Writes the folder's tab caption at the dialog's 1-based position, or an empty caption when there
// are fewer captions. NPAGINA never returns less than 1, so at - 1 stays in range. A dialog with a
// resource adds its name, or its number when the name is empty.
void pageRow(const kit::TDialog& oPage, const kit::TFolder& oFolder, THtml& page) {
    page.Celda("", "", 120);
    page.Negrita();
    say(page, "Solapa :");
    std::size_t at = static_cast<std::size_t>(NPAGINA(oPage));
    say(page, inQuotes(at <= oFolder.aPrompts.size() ? oFolder.aPrompts[at - 1] : ""));
    if (const kit::DialogTemplate* resource = oPage.Template()) {
        const kit::ResourceName& name = resource->name;
        page.SayEx("-" + (name.cName.empty() ? std::to_string(name.nNumber) : name.cName));
    }
    page.FinNegrita();
    page.FinCelda();
}

void windowDetail(kit::TWindow& o, THtml& page) {
    CTITLE(o, page);
    NCOORDS(o, page);
    NID(o, page);
}

void menuRow(const kit::TMenu& oMenu, THtml& page) {
    // A row of its own, written after the window's row, with the menu walked in the second cell.
    page.Linea();
    page.Celda();
    page.Negrita();
    page.SayEx("Información del menú"_cp);
    page.FinNegrita();
    page.FinCelda();
    page.Celda();
    RECORREMENU(oMenu, page);
    page.FinCelda();
    page.FinLinea();
}

void getDetail(const kit::TGet& oGet, THtml& page) {
    Value value = oGet.Value();
    std::string text = foundation::CVALTOCHAR(value);
    // A password is never shown, only its length.
    if (oGet.lPassword()) text = std::string(text.size(), '*');
    say(page, inQuotes(text));
    page.SayEx(" Tipo " + inQuotes(std::string(1, value.typeLetter())) +
               " Picture: " + inQuotes(oGet.cPicture));
    NID(oGet, page);
    NCOORDS(oGet, page);
}

void btnBmpDetail(const kit::TBtnBmp& oBtn, THtml& page) {
    for (const std::string* name : {&oBtn.cResName1, &oBtn.cResName2, &oBtn.cResName3, &oBtn.cBmpFile1,
                                    &oBtn.cBmpFile2, &oBtn.cBmpFile3}) {
        // Each of the six names that is set is tried. A name whose bitmap does not load is passed
        // over without any message.
        if (name->empty()) continue;
        // File names too are looked up among the resources: the buttons' pictures travel with the program.
        kit::HGdi hBitmap = kit::LoadImage(*name, kit::IMAGE_BITMAP, 0, 0, 0);
        if (hBitmap == 0) continue;
        page.HImage(hBitmap);
        page.NL();
        page.SayEx(*name);
        kit::DeleteObject(hBitmap);
    }
    say(page, inQuotes(oBtn.GetText()));
    CTOOLTIP(oBtn, page);
    NID(oBtn, page);
    NCOORDS(oBtn, page);
}

void selectedDetail(const kit::TWindow& o, bool lSelected, THtml& page) {
    CTITLE(o, page);
    CTOOLTIP(o, page);
    NID(o, page);
    NCOORDS(o, page);
    say(page, "Seleccionado :");
    spaces(page, 2);
    page.SayEx(lSelected ? ".t." : ".f.");
}

void browseDetail(kit::TWBrowse& oBrw, THtml& page) {
    // A hidden browse gets no picture, only its ID, coordinates, alias and headers.
    if (oBrw.IsVisible()) {
        page.WImage(oBrw.hWnd, kBrowsePicturePercent);
        page.NL();
    }
    NID(oBrw, page);
    NCOORDS(oBrw, page);
    page.SayEx("Alias : " + inQuotes(oBrw.cAlias));
    page.SayEx(number(static_cast<double>(oBrw.aHeaders.size()), 3) + " Columnas : ");
    for (const std::string& header : oBrw.aHeaders) {
        spaces(page, 3);
        page.SayEx(inQuotes(header));
    }
}

// The detail cell of the controls.
void detail(kit::TWindow& o, THtml& page) {
    const std::string cClass = o.ClassName();
    if (auto* bitmap = dynamic_cast<kit::TBitmap*>(&o); bitmap && cClass == "TBITMAP") {
        if (bitmap->oImage && picture(page, kit::BitmapHandle(bitmap->oImage))) {
            page.NL();
            NID(o, page);
            NCOORDS(o, page);
            if (!bitmap->cBmpFile.empty()) page.SayEx(bitmap->cBmpFile);
            if (!bitmap->cResName.empty()) page.SayEx(bitmap->cResName);
            page.NL();
        }
    } else if (cClass == "TSAY") {
        if (!o.GetText().empty()) say(page, inQuotes(o.GetText()));
        spaces(page, 2);
        NID(o, page);
        NCOORDS(o, page);
    } else if (auto* get = dynamic_cast<kit::TGet*>(&o); get && cClass == "TGET") {
        getDetail(*get, page);
    } else if (cClass == "TBUTTON") {
        CTITLE(o, page);
        CTOOLTIP(o, page);
        NID(o, page);
        NCOORDS(o, page);
    } else if (auto* btn = dynamic_cast<kit::TBtnBmp*>(&o); btn && cClass == "TBTNBMP") {
        btnBmpDetail(*btn, page);
    } else if (cClass == "TBAR") {
        // A bar shows only how many controls it holds.
        page.SayEx("Elementos : " + number(static_cast<double>(o.aControls.size()), 5));
    } else if (auto* list = dynamic_cast<kit::TListBox*>(&o); list && cClass == "TLISTBOX") {
        NID(o, page);
        NCOORDS(o, page);
        AITEMS(list->aItems, page);
    } else if (auto* combo = dynamic_cast<kit::TComboBox*>(&o); combo && cClass == "TCOMBOBOX") {
        NID(o, page);
        NCOORDS(o, page);
        AITEMS(combo->aItems, page);
    } else if (auto* radio = dynamic_cast<kit::TRadio*>(&o); radio && cClass == "TRADIO") {
        selectedDetail(o, radio->lChecked(), page);
    } else if (auto* check = dynamic_cast<kit::TCheckBox*>(&o); check && cClass == "TCHECKBOX") {
        selectedDetail(o, check->GetCheck(), page);
    } else if (auto* browse = dynamic_cast<kit::TWBrowse*>(&o);
               browse && (cClass == "TWBROWSE" || cClass == "TWBROWSEEX")) {
        browseDetail(*browse, page);
    } else if (auto* folder = dynamic_cast<kit::TFolder*>(&o); folder && cClass == "TFOLDER") {
        NID(o, page);
        NCOORDS(o, page);
        promptsList(folder->aPrompts, page);
    } else if (auto* tabs = dynamic_cast<ui::TTabs*>(&o); tabs && cClass == "TTABS") {
        NID(o, page);
        NCOORDS(o, page);
        promptsList(tabs->aPrompts, page);
    } else if (auto* meter = dynamic_cast<kit::TMeter*>(&o); meter && cClass == "TMETER") {
        NID(o, page);
        NCOORDS(o, page);
        page.SayEx("Total: " + number(meter->nTotal));
    } else {
        NID(o, page);
        NCOORDS(o, page);
    }
}

// Every detail row has the same two cells; content fills the second one.
void detailRow(kit::TWindow& o, THtml& page, void (*content)(kit::TWindow&, THtml&)) {
    page.Linea();
    classCell(o, page);
    page.Celda();
    content(o, page);
    page.FinCelda();
    page.FinLinea();
}

}  // namespace

// Main and MDI windows get their detail row, then a menu row, then the bar's own rows. A dialog
// whose parent is a folder is one of that folder's pages and gets only a page row. Other dialogs
// get a row with their control count. TCBROWSE and TKXBROWSE get no row, but their controls are
// still walked.
void FWVERINFO(kit::TWindow& oObject, THtml& oPage) {
    const std::string cClass = oObject.ClassName();
    // A parent that is a folder marks oObject as one of the folder's pages.
    auto* folder = dynamic_cast<const kit::TFolder*>(oObject.oWnd);
    if (cClass == "TWINDOW" || cClass == "TMDIFRAME" || cClass == "TMDICHILD") {
        detailRow(oObject, oPage, windowDetail);
        if (oObject.oMenu) menuRow(*oObject.oMenu, oPage);
        if (oObject.oBar) FWVERINFO(*oObject.oBar, oPage);
    } else if (auto* dialog = dynamic_cast<kit::TDialog*>(&oObject);
               dialog && folder && cClass == "TDIALOG") {
        oPage.Linea();
        pageRow(*dialog, *folder, oPage);
        oPage.FinLinea();
    } else if (cClass == "TDIALOG") {
        detailRow(oObject, oPage, [](kit::TWindow& o, THtml& page) {
            page.SayEx(number(static_cast<double>(o.aControls.size()), 3) + " Controles");
            CTITLE(o, page);
            NID(o, page);
            NCOORDS(o, page);
        });
    } else if (cClass != "TCBROWSE" && cClass != "TKXBROWSE") {
        detailRow(oObject, oPage, detail);
    }
    // A folder's pages follow its own row, and each is walked like any window. The controls are
    // then walked from a copy of aControls, so changes to the list during the walk do not disturb
    // the loop.
    if (auto* pages = dynamic_cast<kit::TFolder*>(&oObject); pages && cClass == "TFOLDER")
        for (const auto& dialog : pages->aDialogs)
            FWVERINFO(*dialog, oPage);
    // A window's bar is written with the window, even when it is also among its controls.
    for (const auto& control : std::vector(oObject.aControls))
        if (control && control != oObject.oBar) FWVERINFO(*control, oPage);
}

// The indent of three spaces per level is written once at the start of each level, not before each
// item. A negative level counts as 0, and level 2 gives six spaces. A file name is preferred to a
// resource name, and a name with a dot is loaded from a file. Two spaces follow a picture only
// when it loaded. A submenu is walked in place, one level deeper, right after its item.
void RECORREMENU(const kit::TMenu& oMenu, THtml& oPage, int nLevel) {
    spaces(oPage, 3 * std::max(0, nLevel));
    for (const auto& item : oMenu.aItems) {
        if (!item->cBmpFile.empty() || !item->cResName.empty()) {
            const std::string& name = item->cBmpFile.empty() ? item->cResName : item->cBmpFile;
            unsigned flags = name.find('.') != std::string::npos ? kit::LR_LOADFROMFILE : 0;
            if (picture(oPage, kit::LoadImage(name, kit::IMAGE_BITMAP, 0, 0, flags))) spaces(oPage, 2);
        }
        if (!item->cPrompt.empty()) oPage.SayEx(item->cPrompt);
        if (item->oSubMenu) RECORREMENU(*item->oSubMenu, oPage, nLevel + 1);
    }
}

// Returns the dialog's 1-based place among its folder's pages, matched by window handle. It
// returns 1 when the parent is not a folder or the dialog is not found among the pages.
int NPAGINA(const kit::TDialog& oDialog) {
    if (auto* folder = dynamic_cast<const kit::TFolder*>(oDialog.oWnd))
        for (std::size_t i = 0; i < folder->aDialogs.size(); ++i)
            if (folder->aDialogs[i]->hWnd == oDialog.hWnd) return static_cast<int>(i) + 1;
    return 1;
}

// The current folder is used only when current_path succeeds and the folder is writable and
// searchable; otherwise the user's state folder is used.
std::filesystem::path InspectionReportPath() {
    std::error_code failed;
    std::filesystem::path folder = std::filesystem::current_path(failed);
    if (failed || ::access(folder.c_str(), W_OK | X_OK) != 0) folder = os::userStateFolder();
    return folder / kReportName;
}

// Returns the path written, or nullopt when writing failed and the user has already been told. The
// title is CP1252 text, and pageBytes turns the buffer into the bytes that are written.
std::optional<std::filesystem::path> WriteInspectionReport(kit::TWindow& oWnd) {
    std::filesystem::path path = InspectionReportPath();
    // The page is built in memory and replaces the old report in one piece.
    THtml page("", "Inspección de: "_cp + inQuotes(oWnd.GetText()));
    page.Tabla();
    FWVERINFO(oWnd, page);
    page.FinTabla();
    page.End();
    if (!WriteWholeFile(path, web::pageBytes(page.cBuffer))) return std::nullopt;
    return path;
}

}  // namespace kx::testscript
