#pragma once
// TKXWeb: an output device for printed reports. A writer appends one spool row per printed item (a text, a
// picture, a line or a box, placed in millimetres on its page), registers its fonts and copies its pictures
// in; Activate turns the spool into one HTML file per page and one navigation page per document, and
// delivers them: in single output through the destination dialog, in document mode by mail per document,
// whose files go when the answer to the mail arrives (possibly after End, so objects are shared).
//
// Everything lives in the user's temporary folder "~HTML<code>" beside the program (or, when the program's
// folder cannot be written, in the per-user state folder), mode 0700.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/value.h"
#include "web/page_file.h"

namespace kx::kit {
class TDialog;
class TFont;
class TMeter;
}  // namespace kx::kit

namespace kx::print {
class TPrinter;
}

namespace kx::db {
class WorkArea;
}

namespace kx::web {
struct SpoolRow;
}

namespace kx::web {

// A registered font: the font entry's eight values.
struct WebFont {
    int nId = 0;
    std::uintptr_t hFont = 0;  // the handle (or font object) the entry was made for
    std::string cFaceName;
    rt::Value nSize;  // points, as the host's size conversion gives them
    bool lBold = false;
    bool lItalic = false;
    std::optional<std::uint32_t> nColor;  // nothing when the font table had no row
    std::string cClass;                   // "FNT_" + id
};

// The spool's fields, in their order.
enum SpoolField : std::size_t {
    kDocument = 1,
    kPage,
    kTData,
    kData,
    kRow,
    kCol,
    kTop,
    kLeft,
    kBottom,
    kRight,
    kHeight,
    kWidth,
    kAdjust,
    kNFont,
    kFont,
    kFontSize,
    kBold,
    kItalic,
    kColor,
    kGrosor,
    kEstilo,
    kFill,
    kMaxLength,
    kLineSpacing,
    kCharSpacing,
    kStretch,
};

// Item kinds (TDATA).
inline constexpr int kText = 1;
inline constexpr int kPicture = 2;
inline constexpr int kLine = 3;
inline constexpr int kBox = 4;

// The file names' widths bound a report.
inline constexpr int kMaxDocuments = 99;
inline constexpr int kMaxPagesPerDocument = 99999;

class TKXWeb : public std::enable_shared_from_this<TKXWeb> {
  public:
    // New (cTitle = "Título", lApaisado = false, ignored, lDocumentBased = false); test lOk or Ok() after.
    static std::shared_ptr<TKXWeb> New(std::optional<std::string> cTitle = std::nullopt,
                                       bool lApaisado = false, bool lDocumentBased = false);
    TKXWeb(const TKXWeb&) = delete;
    TKXWeb& operator=(const TKXWeb&) = delete;
    ~TKXWeb();

    int nTipo = 0;
    // The writer's device (not owned): its hDC, vertical resolution, nTipoFont and lBold. Without one the
    // object answers Ok() by lOk alone and measures fonts at the print layer's resolution.
    print::TPrinter* oDevice = nullptr;
    bool lOk = false;
    std::string cHTMLDir;
    std::string cTitle;
    std::string cHTMLDirDestino;
    std::string cHTMLFile = "P";
    PageFile hHTMLFile;
    std::string cHTMLNavigator;
    PageFile hHTMLNavigator;
    std::string cHTMLDbf;
    std::vector<std::string> aHTMLDbfs;
    int nHTMLView = 0;
    std::vector<std::string> aImages;
    bool lCreated = false;
    bool lApaisado = false;
    int nPage = 0;
    int nTotalPages = 0;
    int nStyleID = 0;
    int nSavTipoFont = 0;
    std::vector<WebFont> acFonts;
    bool lDebug = false;
    bool lDocumentBased = false;
    int nDocument = 0;
    int nTotalDocuments = 0;
    int nPagesForThisDocument = 0;
    std::vector<rt::Value> aDocuments;  // "oStDocument" records (GETDOCUMENTSTRUCT)
    std::string cCurDir;

    bool Ok() const;
    void _StartPage() { ++nPage; }
    void _EndPage() {}
    bool BeginDocument(std::string_view cTitle, std::vector<std::string> aTo = {},
                       std::vector<std::string> aCc = {}, std::vector<std::string> aBcc = {},
                       std::string_view cTexto = "", std::string_view cDocName = "");
    bool EndDocument() { return true; }
    // Copies cSource into the temporary folder (or the document's) as cName, expanding LZ files; false, and
    // nothing copied, for a missing file or a name that is no plain file name.
    bool AddImage(std::string_view cSource, std::string_view cName);
    WebFont SelectFont(std::string_view cAlias, int nFont, std::uintptr_t hFont);
    WebFont Select2Font(const std::shared_ptr<kit::TFont>& oFont, std::uint32_t nColor);
    WebFont GetFont(int nId) const;
    // lIsNarrow: the landscape flag of the writer's report (nTipo 2), when it has one.
    void Activate(std::optional<bool> lIsNarrow = std::nullopt);
    bool Preview();
    void End();
    void SetCurDir(std::string_view cDir) { cCurDir = std::string(cDir); }
    const std::string& GetCurDir() const { return cCurDir; }

    std::string cPage(int nDocument = 0, int nPage = 1, bool lFullPath = false) const;
    void WH(std::string_view cText, bool lNewLine = true);
    void WH_NAV(std::string_view cText);
    void Estilo(std::string_view cName, std::string_view cValue);
    void BeginPage(int nDocument = 0, int nPage = 1);
    void BeginHead(int nOrdinal);
    void WriteFontStyles();
    void FinishHead();
    void BeginBody(std::optional<std::string> cColour = std::nullopt);
    void BeginDato(std::string_view cClass);
    void EndDato(std::string_view cContent = "");
    void FinishBody();
    void FinishPage();
    void PreparePages(int nDocument);
    bool Navigation(int nDocument);
    bool SetUbication();
    bool SendDocumentsViaEmail();
    void Explore(std::string_view cFile);
    int CountPagesForDocument(std::optional<int> nDocument = std::nullopt);
    int CountDocuments();

    // The spool's work area.
    const std::string& SpoolAlias() const { return aHTMLDbfs.front(); }
    // The folder of a document's files (the temporary folder in single output) and a page file in it, as
    // Linux paths: files this object makes by its own names need no search for a name differing in case.
    const std::filesystem::path& FolderPath(int nDocument) const;
    std::filesystem::path PagePath(int nDocument, int nPage) const {
        return FolderPath(nDocument) / cPage(nDocument, nPage);
    }
    // A document record's member.
    rt::Value DocumentMember(int nIndex, std::string_view cMember) const;

  private:
    TKXWeb() = default;
    void openSpool();
    void writeItem(const SpoolRow& row);
    bool refuseActivate();
    std::string documentFolder(int nDocument) const;
    mutable std::map<int, std::filesystem::path> folderPaths_;
};

// The progress window of Activate and its meter.
struct HtmlProgress {
    std::shared_ptr<kit::TDialog> oDialog;
    std::shared_ptr<kit::TMeter> oMeter;
};
HtmlProgress HTMLGENERATION(double nTotal = 100);

// The running program's folder, upper case, ending in "\".
std::string CWEBPATHTMP();
rt::Value GETDOCUMENTSTRUCT();
// Colons, backslashes, slashes, quotation marks, the characters "*?<>|,;", control characters, the accented
// vowels and the enye become "_"; a name of dots only becomes "_".
std::string CVALIDNAME(std::string_view cName);
rt::Value ASTRUKXWEB();
rt::Value ASTRU2KXWEB();

}  // namespace kx::web
