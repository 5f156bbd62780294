/*
 * Keeps the working state of one HTML output: a per-user temporary folder, a spool table whose
 * rows describe each page item, the fonts met so far, and the documents with their folders and
 * images. New prepares the folder and calls openSpool. Writers then call SelectFont or
 * Select2Font, AddImage and BeginDocument while they fill the spool, and counting and page naming
 * read the spool and the document records. End closes the view and removes the spool and folder.
 * lOk records whether the folder and spool could be set up.
 */
#include "web/kxweb.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "foundation/late_calls.h"
#include "foundation/record_object.h"
#include "platform/db/engine.h"
#include "platform/kit/font.h"
#include "platform/kit/print/device.h"
#include "platform/os/file_functions.h"
#include "platform/os/lz_copy.h"
#include "platform/os/startup.h"
#include "platform/os/state_folder.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/clock.h"
#include "platform/rt/numbers.h"
#include "platform/rt/object.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/views.h"
#include "web/destination.h"
#include "web/kernel32_calls.h"
#include "web/spool_row.h"
#include "web/temporary_folder.h"

namespace kx::web {
namespace {

using rt::literals::operator""_cp;
using rt::Value;

// The spool's index key: Str(...,5) right-aligns each number in five characters, so string order
// follows numeric order up to 99999 and rows sort by document, page, row and column.
constexpr char kSpoolTag[] = "DbfHtml";
constexpr char kSpoolKey[] = "Str(Document,5 ) + Str(Page,5 ) + Str(Row,5 ) + Str(Col,5 )";
// Names made from the tick count are tried this many times, counting on from it, before giving up.
constexpr int kNameTries = 100;

// One row of a table structure: name, type, width and decimals.
Value field(const char* name, const char* type, int width, int decimals) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(width), Value::integer(decimals)});
}

Value text(std::string_view value) {
    return Value::string(value);
}

// A name that may stand alone in a folder: not empty, no separator or character Windows refuses, not a
// name of dots.
bool plainFileName(std::string_view name) {
    // Names made only of dots, such as "." and "..", would point at a folder instead of a file.
    if (name.empty() || name.find_first_not_of('.') == std::string_view::npos) return false;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        // Control characters and the separators and wildcards Windows forbids are refused, so a
        // name cannot reach outside its folder.
        if (byte < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
    }
    return true;
}

// The host's size rule (TI_NSIZE) for a font height at 96 pixels an inch; without the host, its points.
Value pointSize(const Value& nHeight) {
    // Fallback when TI_NSIZE is not registered: a height of 16 or -16 pixels gives 16 × 72 / 96 =
    // 12.00 points.
    Value points = Value::decimal(std::abs(nHeight.asDouble()) * 72 / 96, 2);
    return foundation::callIfRegistered("TI_NSIZE", {nHeight}, points);
}

WebFont defaultFont() {
    WebFont font;
    font.cFaceName = "Arial";
    // With no host rule, the default font is 10 × 72 / 96 = 7.50 points.
    font.nSize = pointSize(Value::integer(10));
    font.cClass = "FNT_0";
    return font;
}

// The font table's row for a number: face, height, bold, italic, colour.
std::optional<WebFont> fontTableRow(std::string_view cAlias, int nFont) {
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return std::nullopt;
    // An unopened alias or an absent font number gives nothing, and SelectFont then falls back to
    // the default font.
    if (!db::seek(*area, Value::integer(nFont), false)) return std::nullopt;
    auto get = [&](std::string_view name) { return db::fieldGet(*area, db::fieldPos(*area, name)); };
    WebFont font;
    font.cFaceName = get("CFACENAME").string();
    font.nSize = pointSize(get("NHEIGHT"));
    // A field that does not hold a logical counts as false, and a non-numeric colour keeps the
    // font's default.
    font.lBold = get("LBOLD").isLogical() && get("LBOLD").asLogical();
    font.lItalic = get("LITALIC").isLogical() && get("LITALIC").asLogical();
    Value colour = get("NCOLOR");
    if (colour.isNumber()) font.nColor = static_cast<std::uint32_t>(colour.asInteger());
    return font;
}

// The spool's structure as a table holds it: DBF field names keep their first ten characters
// ("LINESPACING" is stored as "LINESPACIN").
Value spoolStructure() {
    // Example: LINESPACING and CHARSPACING, eleven characters each, become LINESPACIN and
    // CHARSPACIN; shorter names are left as they are.
    Value structure = ASTRUKXWEB();
    for (Value& row : structure.array().items()) {
        std::string name = row.array().at(1).string();
        if (name.size() > 10) row.array().at(1) = Value::string(name.substr(0, 10));
    }
    return structure;
}

}  // namespace

std::shared_ptr<TKXWeb> TKXWeb::New(std::optional<std::string> cTitle, bool lApaisado, bool lDocumentBased) {
    std::shared_ptr<TKXWeb> web(new TKXWeb());
    web->cHTMLFile = "P";
    web->cTitle = cTitle ? *cTitle : "Título"_cp;
    web->lApaisado = lApaisado;
    web->lDocumentBased = lDocumentBased;
    // The user code, which is empty without CCODUSER, keeps each user's folder name distinct.
    std::string code = foundation::callIfRegistered("CCODUSER", {}, text("")).string();
    std::optional<std::string> folder = userTemporaryFolder("~HTML" + code);
    if (folder) {
        web->cHTMLDir = *folder + "\\";
        // Stale document folders are cleared first. Writing and then deleting ~Test.HTM proves
        // that the folder accepts files, and lOk is set from that test.
        removeStaleDocumentFolders(web->cHTMLDir);
        PageFile test;
        web->lOk = test.create(web->cHTMLDir + "~Test.HTM", true);
        test.close();
        if (web->lOk) os::deleteFile(web->cHTMLDir + "~Test.HTM");
    }
    // The spool is opened only in a usable folder; a failure inside openSpool sets lOk back to
    // false.
    if (web->lOk) web->openSpool();
    // The current directory is saved, cut to 255 characters, so that End can restore it.
    web->cCurDir = rt::left(os::currentDirectory(), 255);
    return web;
}

TKXWeb::~TKXWeb() = default;

void TKXWeb::openSpool() {
    std::string digits = tickDigits(5);
    bool reserved = false;
    // Creating T<name>.Dbf exclusively reserves the name. A file that already exists fails the
    // create, and the next of up to 100 tick-based names is tried.
    for (int attempt = 0; attempt < kNameTries && !reserved; ++attempt) {
        cHTMLDbf = "T" + nextTickName(digits, attempt);
        PageFile reservation;
        reserved = reservation.create(cHTMLDir + cHTMLDbf + ".Dbf", true);
    }
    // createTable then builds the spool over the reserved file, using field names cut to DBF
    // length.
    if (!reserved || !db::createTable(cHTMLDir + cHTMLDbf + ".Dbf", spoolStructure())) {
        lOk = false;
        return;
    }
    tables::VIEWBEGIN(true);
    // The spool opens exclusively in a view of its own. NOPENVIEW gives the view number, where 0
    // means failure, and End restores the view.
    tables::VIEWADD(cHTMLDbf, nullptr, {}, {.cMode = "EXCLUSIVE", .cPath = cHTMLDir});
    aHTMLDbfs.assign(1, "");
    nHTMLView = tables::NOPENVIEW(&aHTMLDbfs);
    if (nHTMLView == 0) {
        lOk = false;
        return;
    }
    db::WorkArea* area = db::workspace().area(SpoolAlias());
    // The tag is built and made the order, so walks over the spool go document by document and
    // page by page.
    lOk = area && db::createTag(*area, kSpoolTag, kSpoolKey) && db::setOrder(*area, text(kSpoolTag));
}

bool TKXWeb::Ok() const {
    // When a device is set, it also needs a device context for the output to count as ready.
    return lOk && (!oDevice || oDevice->hDC != 0);
}

std::string TKXWeb::documentFolder(int nIndex) const {
    return std::string(rt::alltrim(DocumentMember(nIndex, "CTEMPDIR").text()));
}

const std::filesystem::path& TKXWeb::FolderPath(int nDocumentNumber) const {
    // Paths are cached per document, under key 0 when the output is not document based. A path
    // that cannot be resolved is cached as empty.
    int key = lDocumentBased ? nDocumentNumber : 0;
    auto known = folderPaths_.find(key);
    if (known != folderPaths_.end()) return known->second;
    std::string folder = cHTMLDir;
    if (lDocumentBased) folder += documentFolder(nDocumentNumber) + "\\";
    auto path = os::resolvePath(folder);
    return folderPaths_.emplace(key, path ? *path : std::filesystem::path()).first->second;
}

rt::Value TKXWeb::DocumentMember(int nIndex, std::string_view cMember) const {
    // Documents are numbered from 1, and any number outside the list gives an empty value.
    if (nIndex < 1 || nIndex > static_cast<int>(aDocuments.size())) return {};
    Value record = aDocuments[static_cast<std::size_t>(nIndex - 1)];
    return rt::send(record, cMember);
}

bool TKXWeb::BeginDocument(std::string_view title, std::vector<std::string> aTo, std::vector<std::string> aCc,
                           std::vector<std::string> aBcc, std::string_view cTexto,
                           std::string_view cDocName) {
    std::string digits = tickDigits(7);
    std::string folder;
    // CREATEDIRECTORY fails on a folder that already exists, so creating one reserves its name.
    // After 100 failures no document is started and nDocument stays unchanged.
    for (int attempt = 0; attempt < kNameTries && folder.empty(); ++attempt) {
        std::string name = "~" + nextTickName(digits, attempt);
        if (CREATEDIRECTORY(cHTMLDir + name, 0).value_or(false)) folder = name;
    }
    if (folder.empty()) return false;
    ++nDocument;
    char number[8];
    // The two-digit number wraps at 100: document 7 gives "07", and document 107 gives "07" as
    // well.
    std::snprintf(number, sizeof number, "%02d", nDocument % 100);
    Value record = GETDOCUMENTSTRUCT();
    auto set = [&](std::string_view member, Value value) {
        // Each member is set by sending its name with a leading "_", as in "_CTITLE".
        rt::send(record, "_" + std::string(member), {value});
    };
    set("NDOCUMENT", Value::integer(nDocument));
    set("CTITLE", text(title));
    set("ATO", rt::textArray(aTo));
    set("ACC", rt::textArray(aCc));
    set("ABCC", rt::textArray(aBcc));
    set("CTEXTO", text(cTexto));
    set("CDOCUMENT", text(number));
    set("CTEMPDIR", text(folder));
    set("CNAVEGA", text(cHTMLDir + folder + "\\Navega" + number + ".htm"));
    std::string cName = CVALIDNAME(cDocName);
    set("CDOCNAME", text(cName.empty() ? "Navega" + std::string(number) : cName));
    aDocuments.push_back(record);
    return true;
}

bool TKXWeb::AddImage(std::string_view cSource, std::string_view cName) {
    // The name must stand alone so that the copy lands inside the output folder; a missing source
    // also fails.
    if (!plainFileName(cName) || !os::fileExists(cSource)) return false;
    std::string folder = cHTMLDir;
    if (lDocumentBased) folder += documentFolder(nDocument) + "\\";
    // Document-based output copies into the current document's folder; other output copies into
    // the HTML folder itself.
    if (os::lzCopyFile(cSource, folder + std::string(cName), false) != os::WinError::None) return false;
    if (!lDocumentBased) {
        aImages.emplace_back(cName);
        return true;
    }
    // The name is recorded in the document's AIMAGES only when that member holds an array.
    Value images = DocumentMember(nDocument, "AIMAGES");
    if (images.isArray()) images.array().push(text(cName));
    return true;
}

WebFont TKXWeb::SelectFont(std::string_view cAlias, int nFont, std::uintptr_t hFont) {
    std::optional<WebFont> row = fontTableRow(cAlias, nFont);
    WebFont font = row ? *row : defaultFont();
    // Table fonts take ids from 7 up: font 3 gets id 9 and class FNT_9.
    font.nId = nFont + 6;
    font.hFont = hFont;
    font.cClass = "FNT_" + std::to_string(font.nId);
    bool known = false;
    for (std::size_t i = 6; i < acFonts.size(); ++i)
        if (acFonts[i].nId == font.nId) known = true;
    if (!known) acFonts.push_back(font);
    if (oDevice) {
        // The device's font kind is saved in nSavTipoFont before the new id replaces it.
        nSavTipoFont = oDevice->nTipoFont;
        oDevice->nTipoFont = font.nId;
    }
    return font;
}

WebFont TKXWeb::Select2Font(const std::shared_ptr<kit::TFont>& oFont, std::uint32_t nColor) {
    // The TFont's address is its handle, so the same object maps to the first entry carrying that
    // handle.
    auto handle = reinterpret_cast<std::uintptr_t>(oFont.get());
    for (const WebFont& font : acFonts)
        if (font.hFont == handle) return font;
    int nLogPixY = oDevice ? oDevice->nLogPixY() : print::kDevicePpi;
    WebFont font;
    // New ids count with the table's entries, so the first font added to an empty table gets id 1
    // and class FNT_1.
    font.nId = static_cast<int>(acFonts.size()) + 1;
    font.hFont = handle;
    font.cFaceName = oFont->cFaceName();
    // The height at the 96 pixels an inch the size rule reads: over LY / 72 it would be points already,
    // which the rule would take for pixels and print three quarters as large.
    Value height = Value::decimal(oFont->nHeight() / (nLogPixY / 96.0), 2);
    font.nSize = pointSize(height);
    // Weights above the normal 400 count as bold.
    font.lBold = oFont->Desc().nWeight > 400;
    font.lItalic = oFont->lItalic();
    font.nColor = nColor;
    font.cClass = "FNT_" + std::to_string(font.nId);
    acFonts.push_back(font);
    return font;
}

WebFont TKXWeb::GetFont(int nId) const {
    if (acFonts.empty()) return defaultFont();
    // Searching from the end finds the latest entry for an id; an unknown id gives the first
    // entry.
    for (auto font = acFonts.rbegin(); font != acFonts.rend(); ++font)
        if (font->nId == nId) return *font;
    return acFonts.front();
}

bool TKXWeb::Preview() {
    Activate();
    return true;
}

void TKXWeb::End() {
    if (nHTMLView != 0) tables::RESTOREVIEW(nHTMLView);
    nHTMLView = 0;
    // With lDebug set, the spool's .Dbf and .Cdx stay on disk. The HTML folder is removed either
    // way, and the saved current directory then returns.
    if (!lDebug && !cHTMLDbf.empty()) {
        os::deleteFile(cHTMLDir + cHTMLDbf + ".Dbf");
        os::deleteFile(cHTMLDir + cHTMLDbf + ".Cdx");
    }
    if (!cHTMLDir.empty()) os::removeFolder(cHTMLDir);
    if (!cCurDir.empty()) os::setCurrentDirectory(cCurDir);
}

std::string TKXWeb::cPage(int nDocumentNumber, int nPageNumber, bool lFullPath) const {
    char name[32];
    // Example: with cHTMLFile "P", document 1 and page 3 give "P0100003.htm". When the full path
    // is asked for, the name is placed in the document's own folder if the output is document
    // based.
    std::snprintf(name, sizeof name, "%02d", nDocumentNumber);
    std::string document(name, 2);
    std::snprintf(name, sizeof name, "%05d", nPageNumber);
    std::string page = cHTMLFile + document + name + ".htm";
    if (!lFullPath) return page;
    std::string folder = cHTMLDir;
    if (lDocumentBased) folder += documentFolder(nDocumentNumber) + "\\";
    return folder + page;
}

int TKXWeb::CountPagesForDocument(std::optional<int> nDocumentNumber) {
    db::WorkArea* area = db::workspace().area(SpoolAlias());
    if (!area) return 0;
    std::uint32_t saved = area->recno();
    if (nDocumentNumber) {
        // The seek goes by the document's five-wide key prefix. The loop stops at the first row of
        // another document, so landing anywhere else counts nothing.
        db::seek(*area, text(rt::str(Value::integer(*nDocumentNumber), 5)), true);
    } else {
        db::goTop(*area);
    }
    int count = 0;
    std::optional<std::int64_t> page;
    while (!area->eof()) {
        auto [rowDocument, current] = spoolPlace(*area);
        if (nDocumentNumber && rowDocument != *nDocumentNumber) break;
        // Rows come in index order, so each change of page number counts one page. The saved
        // record is restored afterwards.
        if (!page || *page != current) ++count;
        page = current;
        db::skip(*area);
    }
    db::goTo(*area, saved);
    return count;
}

int TKXWeb::CountDocuments() {
    db::WorkArea* area = db::workspace().area(SpoolAlias());
    if (!area) return 0;
    std::uint32_t saved = area->recno();
    int count = 0;
    std::optional<std::int64_t> document;
    // Walks from the current record to the end in index order, counting each change of document
    // number.
    while (!area->eof()) {
        std::int64_t current = spoolPlace(*area).first;
        if (!document || *document != current) ++count;
        document = current;
        db::skip(*area);
    }
    db::goTo(*area, saved);
    return count;
}

std::string CWEBPATHTMP() {
    // Gives the program folder in Windows form and upper case, always ending in "\".
    std::string folder = rt::upper(os::windowsPathFromLinux(os::programFolder()));
    if (!folder.ends_with('\\')) folder += '\\';
    return folder;
}

Value GETDOCUMENTSTRUCT() {
    // Members are declared between STRUCBEGIN and STRUCEND with their types and empty starting
    // values. BeginDocument then fills them through "_" setters.
    Value record = foundation::STRUCBEGIN(text("oStDocument"));
    auto member = [](const char* name, const char* type, Value value) {
        foundation::STRUCMEMBER(text(name), text(type), value);
    };
    member("nDocument", "NUMERIC", Value::integer(0));
    member("nPages", "NUMERIC", Value::integer(0));
    member("cTitle", "CHARACTER", text(""));
    member("aTo", "ARRAY", Value::newArray());
    member("aCc", "ARRAY", Value::newArray());
    member("aBcc", "ARRAY", Value::newArray());
    member("cTexto", "CHARACTER", text(""));
    member("cDocument", "CHARACTER", text(""));
    member("cNavega", "CHARACTER", text(""));
    member("cTempDir", "CHARACTER", text(""));
    member("aImages", "ARRAY", Value::newArray());
    member("nIdMail", "NUMERIC", Value::integer(0));
    member("cDocName", "CHARACTER", text(""));
    foundation::STRUCEND();
    return record;
}

std::string CVALIDNAME(std::string_view cName) {
    static const std::string kAccented = "áéíóúÁÉÍÓÚñÑ"_cp;
    std::string out = PARSEDIR(cName);
    // Each accented vowel or ñ, in either case, becomes "_" in the name that PARSEDIR gives.
    for (char& c : out)
        if (kAccented.find(c) != std::string::npos) c = '_';
    return out;
}

Value ASTRUKXWEB() {
    // Each row holds name, type, width and decimals. DATA's 200 characters bound the text one
    // spool row can hold, and ROW and COL carry six decimals.
    return Value::arrayOf({
        field("DOCUMENT", "N", 16, 0),    field("PAGE", "N", 16, 0),      field("TDATA", "N", 2, 0),
        field("DATA", "C", 200, 0),       field("ROW", "N", 16, 6),       field("COL", "N", 16, 6),
        field("TOP", "N", 16, 6),         field("LEFT", "N", 16, 6),      field("BOTTOM", "N", 16, 6),
        field("RIGHT", "N", 16, 6),       field("HEIGHT", "N", 16, 6),    field("WIDTH", "N", 16, 6),
        field("ADJUST", "C", 1, 0),       field("NFONT", "N", 3, 0),      field("FONT", "C", 100, 0),
        field("FONTSIZE", "N", 3, 0),     field("BOLD", "L", 1, 0),       field("ITALIC", "L", 1, 0),
        field("COLOR", "N", 10, 0),       field("GROSOR", "N", 3, 0),     field("ESTILO", "N", 3, 0),
        field("FILL", "L", 1, 0),         field("MAXLENGTH", "N", 16, 6), field("LINESPACING", "N", 16, 6),
        field("CHARSPACING", "N", 16, 6), field("STRETCH", "L", 1, 0),
    });
}

Value ASTRU2KXWEB() {
    return Value::arrayOf({
        field("PAGE", "N", 5, 0),
        field("ROW", "N", 5, 0),
        field("COL", "N", 5, 0),
        field("VALUE", "C", 255, 0),
        field("CLASS", "C", 15, 0),
        field("ALIGN", "C", 10, 0),
        field("CLRTEXT", "C", 10, 0),
        field("CLRBACK", "C", 10, 0),
    });
}

}  // namespace kx::web
