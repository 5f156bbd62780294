// TKXWeb's Activate: the walk over the spool that writes every page, and the progress window it shows.

#include <cstdio>
#include <map>

#include "foundation/late_calls.h"
#include "platform/db/engine.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "web/debug_log.h"
#include "web/kxweb.h"
#include "web/spool_row.h"

namespace kx::web {
namespace {

using rt::literals::operator""_cp;
using rt::Value;

// The pages of each document, as the spool holds them.
std::map<std::int64_t, int> pagesPerDocument(db::WorkArea& area) {
    // Counts a page whenever a row's document and page pair differs from the row before, so it
    // relies on the spool being grouped by document and then page. Rows (1,1),(1,1),(1,2),(2,1)
    // give {1: 2, 2: 1}. It leaves the area at its end.
    std::map<std::int64_t, int> pages;
    db::goTop(area);
    std::optional<std::pair<std::int64_t, std::int64_t>> last;
    while (!area.eof()) {
        std::pair current = spoolPlace(area);
        if (!last || *last != current) ++pages[current.first];
        last = current;
        db::skip(area);
    }
    return pages;
}

// Whether the spool fits the file names: at most 99 documents and 99,999 pages in each.
bool fitsTheFileNames(const std::map<std::int64_t, int>& pages) {
    // Documents are numbered 0 to 99, and a document may have up to 99,999 pages. A spool with
    // document 100, or with 100,000 pages in any one document, is refused.
    if (pages.size() > static_cast<std::size_t>(kMaxDocuments)) return false;
    for (const auto& [document, count] : pages)
        if (document < 0 || document > kMaxDocuments || count > kMaxPagesPerDocument) return false;
    return true;
}

}  // namespace

// The dialog is not modal, so Activate keeps running while it shows. The meter runs from 0 to
// nTotal, and the caller must End the dialog.
HtmlProgress HTMLGENERATION(double nTotal) {
    HtmlProgress progress;
    progress.oDialog = kit::TDialog::NewInMemory(0, 0, 75, 200, "", tables::dialogFont(), true,
                                                 kit::WS_POPUP | kit::DS_MODALFRAME);
    auto say = std::make_shared<kit::TSay>();
    say->New(5, 1, kit::Text("Generando páginas..."_cp), progress.oDialog.get(), "", nullptr, false, false,
             false, true, std::nullopt, std::nullopt, 100, 8);
    progress.oMeter = std::make_shared<kit::TMeter>();
    progress.oMeter->New(15, 1, Value(), nTotal, progress.oDialog.get(), 95, 6, nullptr, "", true);
    progress.oDialog->Activate({.lCentered = true, .lModal = false});
    return progress;
}

bool TKXWeb::refuseActivate() {
    // Returns true, after a line on stderr, when Activate must write nothing. Writers of kinds
    // other than 1 and 2 are accepted only in document mode.
    const char* why = nullptr;
    if (!lOk) {
        why = "the temporary folder or the spool could not be opened";
    } else if (!lDocumentBased && nTipo != 1 && nTipo != 2) {
        why = "the writer's kind is neither 1 nor 2";
    }
    if (!why) return false;
    std::fprintf(stderr, "TKXWeb: no HTML written: %s\n", why);
    return true;
}

void TKXWeb::Activate(std::optional<bool> lIsNarrow) {
    if (lDebug) {
        debugLog({Value::string("Dentro del TKXWeb:Activate() )")});
        debugLog({Value::string("nDestinoListado ="),
                  foundation::callIfRegistered("NDESTINOLISTADO", {}, Value::integer(0))});
    }
    if (refuseActivate()) return;
    db::WorkArea* area = db::workspace().area(SpoolAlias());
    if (!area) return;
    // One walk counts every document's pages, for the check and for each document's navigation page.
    std::map<std::int64_t, int> pages = pagesPerDocument(*area);
    if (!fitsTheFileNames(pages)) {
        tables::showStop(
            "El informe tiene más de 99 documentos o más de 99999 páginas en un documento: no se "
            "puede generar en HTML."_cp,
            "Atención"_cp);
        return;
    }
    // The landscape flag is taken only from a kind-2 writer that passes one. Otherwise lApaisado
    // keeps its value.
    if (nTipo == 2 && lIsNarrow) lApaisado = *lIsNarrow;
    if (lDocumentBased) {
        db::goTop(*area);
        nTotalPages = CountPagesForDocument();
        nTotalDocuments = CountDocuments();
    } else if (nTipo == 1) {
        // NPAGINAL's answer is used when it is a number. When it is not registered or gives no
        // number, the total falls back to nPage, which _StartPage has been counting.
        Value pages = foundation::callIfRegistered("NPAGINAL", {}, Value::integer(nPage));
        nTotalPages = pages.isNumber() ? static_cast<int>(pages.asInteger()) : nPage;
    } else {
        nTotalPages = nPage;
    }
    HtmlProgress progress = HTMLGENERATION(nTotalPages);

    nStyleID = 0;
    db::goTop(*area);
    // The -1 values match no spool place, so the first row always opens a document and a page.
    std::int64_t document = -1;
    std::int64_t page = -1;
    int ordinal = 0;
    bool written = false;
    while (!area->eof()) {
        auto [rowDocument, rowPage] = spoolPlace(*area);
        // Each new document resets the page, writes placeholders for all of its pages, writes its
        // navigation page, and starts page files again at 1.
        if (rowDocument != document) {
            document = rowDocument;
            page = -1;
            nPagesForThisDocument = pages[document];
            PreparePages(static_cast<int>(document));
            Navigation(static_cast<int>(document));
            ordinal = 0;
        }
        if (rowPage != page) {
            page = rowPage;
            // Page files are numbered by their order in the document, not by the spool's page
            // number. Spool pages 3 and 7 become files 1 and 2.
            ++ordinal;
            BeginPage(static_cast<int>(document), ordinal);
            BeginHead(ordinal);
            WriteFontStyles();
            FinishHead();
            BeginBody();
        }
        ++nStyleID;
        // Read after the placeholders, which count the pages of a document by moving through the spool.
        writeItem(readSpoolRow(*area));
        db::skip(*area);
        // The end of the spool, and another document, end the page as well.
        bool pageEnds = area->eof() || spoolPlace(*area) != std::pair(document, page);
        if (pageEnds) {
            FinishBody();
            FinishPage();
            written = true;
            // The meter is set to the spool's page number, not to the file's ordinal.
            progress.oMeter->Set(static_cast<double>(page));
            progress.oMeter->Repaint();
            kit::SysRefresh();
        }
    }
    // Delivery happens only when at least one page was finished. Document mode mails each
    // document; single output asks where the files go.
    if (written) {
        if (lDocumentBased) {
            SendDocumentsViaEmail();
        } else {
            SetUbication();
        }
    } else {
        std::fprintf(stderr, "TKXWeb: the spool holds no item: nothing to deliver\n");
    }
    progress.oDialog->End();
}

}  // namespace kx::web
