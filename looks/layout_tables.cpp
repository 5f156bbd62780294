/*
 * Names and builds a user's pair of layout tables. LayoutFiles derives the paths from the start
 * folder and the trimmed user code. CREARBASEDEDATOS creates both tables from the structure
 * arrays, and NTXCONFBRW then opens them exclusively in a view to build one tag each. DELCONFBRW
 * erases the files. The reading and saving code use tablesExist and complete to decide whether to
 * create the tables, rebuild their tags or give up.
 */
#include "looks/layout_tables.h"

#include "foundation/settings.h"
#include "looks/layout_reading.h"
#include "looks/session_calls.h"
#include "platform/db/engine.h"
#include "platform/os/file_functions.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "tables/table_open.h"
#include "tables/views.h"

namespace kx::looks {
namespace {

using rt::Value;

// A field descriptor as {name, type, length, decimals}.
Value field(std::string_view cName, const char* cType, int nLength, int nDecimals = 0) {
    return Value::arrayOf(
        {Value::string(cName), Value::string(cType), Value::integer(nLength), Value::integer(nDecimals)});
}

const std::string kDbf = ".dbf";
const std::string kIndex(tables::kIndexExtension);

}  // namespace

// The folder is joined without a separator, so cFolder has to carry its own.
std::string LayoutFiles::path(const std::string& cName, std::string_view cExtension) const {
    return cFolder + cName + std::string(cExtension);
}

bool LayoutFiles::tablesExist() const {
    return os::fileExists(path(cWindows, kDbf)) && os::fileExists(path(cLists, kDbf));
}

bool LayoutFiles::complete() const {
    return tablesExist() && os::fileExists(path(cWindows, kIndex)) && os::fileExists(path(cLists, kIndex));
}

std::optional<LayoutFiles> LayoutFilesOf(std::string_view cCode) {
    const std::string code(rt::alltrim(cCode));
    if (!IsUserCode(code)) return std::nullopt;
    // Example: code " AB " is trimmed and gives CnfBrwAB and CnfLbxAB in the start folder.
    return LayoutFiles{foundation::CPATHSTART(), "CnfBrw" + code, "CnfLbx" + code};
}

std::optional<LayoutFiles> UserLayoutFiles() {
    const std::optional<std::string> user = LoggedInUser();
    return user ? LayoutFilesOf(*user) : std::nullopt;
}

Value CnfBrwStructure() {
    return Value::arrayOf({field("cTitulo", "C", kTitleWidth), field("nTop", "N", 4), field("nLeft", "N", 4),
                           field("nBottom", "N", 4), field("nRight", "N", 4), field("lIconic", "L", 1),
                           field("lZoomed", "L", 1), field("nListBox", "N", 2)});
}

// The key field, nCol1 to nCol50, then 16 font and colour fields: 67 fields. Names longer than a
// dBASE field allows are cut to 10 characters.
Value CnfLbxStructure() {
    Value structure = Value::arrayOf({field("cTitWndLB", "C", kListKeyWidth)});
    for (int n = 1; n <= kStoredColumns; ++n)
        structure.array().push(field("nCol" + std::to_string(n), "N", 4));
    for (Value row : {field("cFaceName", "C", 32), field("nWidth", "N", 12, 6), field("nHeight", "N", 4),
                      field("nEscapemen", "N", 4), field("nOrientati", "N", 4), field("nWeight", "N", 4),
                      field("lBold", "L", 1), field("lItalic", "L", 1), field("lUnderline", "L", 1),
                      field("lStrikeOut", "L", 1), field("nCharSet", "N", 4), field("nOutPrecis", "N", 4),
                      field("nClipPreci", "N", 4), field("nQuality", "N", 4), field("nPitchFami", "N", 12),
                      field("nColor", "N", 12)})
        structure.array().push(row);
    return structure;
}

bool CREARBASEDEDATOS(const LayoutFiles& files) {
    // An index of the tables replaced would not match them.
    for (const std::string& cName : {files.cWindows, files.cLists})
        os::deleteFile(files.path(cName, kIndex));
    if (!db::createTable(files.path(files.cWindows, kDbf), CnfBrwStructure()) ||
        !db::createTable(files.path(files.cLists, kDbf), CnfLbxStructure()))
        return false;
    NTXCONFBRW(files);
    return true;
}

void NTXCONFBRW(const LayoutFiles& files) {
    if (!files.tablesExist()) return;
    tables::CHECKMDX(files.path(files.cWindows, kDbf));
    tables::CHECKMDX(files.path(files.cLists, kDbf));
    // Opening the view changes the selected work area, so the caller's area is selected again at
    // the end.
    const int previous = db::workspace().currentNumber();
    std::string windows;
    std::string lists;
    tables::VIEWBEGIN(true);
    tables::VIEWADD(files.cWindows, &windows, {}, {.cMode = "EXCLUSIVE", .cPath = files.cFolder});
    tables::VIEWADD(files.cLists, &lists, {}, {.cMode = "EXCLUSIVE", .cPath = files.cFolder});
    // Tags are built only when the view opened (a non-zero handle). Each tag's key is the field of
    // the same name.
    if (const int view = tables::NOPENVIEW()) {
        db::createTag(*db::workspace().area(windows), "cTitulo", "cTitulo");
        db::createTag(*db::workspace().area(lists), "cTitWndLB", "cTitWndLB");
        tables::RESTOREVIEW(view);
    }
    db::workspace().select(previous);
}

void DELCONFBRW(std::string_view cCode) {
    if (const std::optional<LayoutFiles> files = LayoutFilesOf(cCode))
        for (const std::string& cName : {files->cWindows, files->cLists})
            for (const std::string& cExtension : {kDbf, kIndex})
                os::deleteFile(files->path(cName, cExtension));
    // The host geometries are forgotten even when the code names no tables.
    ForgetHostWindows();
}

}  // namespace kx::looks
