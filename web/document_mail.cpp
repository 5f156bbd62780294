// Document mode's delivery: every document mailed to its own recipients; its files go when the answer to its
// mail arrives (through the panel). Handed to the desktop's composer, a document keeps its files for it.

#include "web/document_mail.h"

#include "platform/os/file_functions.h"
#include "platform/rt/array.h"
#include "platform/rt/object.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "web/debug_log.h"
#include "web/delivery.h"
#include "web/kernel32_calls.h"
#include "web/kxweb.h"

namespace kx::web {
namespace {

using rt::literals::operator""_cp;
using rt::Value;

// A navigation page's new name tries the name, then the counter's numbers appended one after the other
// (Informe, Informe1, Informe12, ...), this many times at most.
constexpr int kNameTries = 1000;

std::string trimmed(const Value& text) {
    // A non-text value, such as nil from a missing field, gives "".
    return text.isString() ? std::string(rt::alltrim(text.text())) : std::string();
}

std::vector<std::string> items(const Value& list) {
    std::vector<std::string> out;
    if (!list.isArray()) return out;
    // Reads the run-time array from 1 and trims each element; an element that is not text becomes
    // "".
    for (std::size_t n = 1; n <= list.array().size(); ++n)
        out.push_back(trimmed(list.array().at(n)));
    return out;
}

}  // namespace

// Handles each document record in order. It stores the page count in the record, gives the
// navigation page an unused name in the document's temporary folder and moves it there, then
// builds and sends the mail. The mail id goes into the record as NIDMAIL so that
// DELETETHISDOCUMENT can match the spool's answer to it. The method always returns true, whatever
// happened to each mail.
bool TKXWeb::SendDocumentsViaEmail() {
    for (std::size_t i = 1; i <= aDocuments.size(); ++i) {
        int index = static_cast<int>(i);
        Value record = aDocuments[i - 1];
        int number = static_cast<int>(rt::send(record, "NDOCUMENT").asInteger());
        int pages = CountPagesForDocument(number);
        rt::send(record, "_NPAGES", {Value::integer(pages)});

        std::string folder = cHTMLDir + trimmed(rt::send(record, "CTEMPDIR")) + "\\";
        std::string base = folder + trimmed(rt::send(record, "CDOCNAME"));
        // Each try appends the next counter value to the name: with "Informe.htm" and
        // "Informe1.htm" taken, the page becomes "Informe12.htm". After kNameTries attempts the
        // last name is used whether or not that file exists.
        for (int counter = 1; counter <= kNameTries && os::fileExists(base + ".htm"); ++counter)
            base += std::to_string(counter);
        std::string navigation = base + ".htm";
        std::string old = rt::send(record, "CNAVEGA").string();
        if (lDebug) {
            debugLog({Value::string("cNewNavegaName = "), Value::string(base), Value::string(" cDocName ="),
                      rt::send(record, "CDOCNAME"), Value::string("cHtmlDir = "), Value::string(cHTMLDir),
                      Value::string("cDocDir ="), Value::string(folder)});
            debugLog({Value::string("Source = "), Value::string(old)});
            debugLog({Value::string("Target = "), Value::string(navigation)});
        }
        MOVEFILE(old, navigation);
        // The record must hold the new path, because DELETETHISDOCUMENT later deletes the file
        // through CNAVEGA.
        rt::send(record, "_CNAVEGA", {Value::string(navigation)});

        MailRequest mail;
        mail.aFiles.push_back(navigation);
        for (int n = 1; n <= pages; ++n)
            mail.aFiles.push_back(cPage(index, n, true));
        for (const std::string& image : items(rt::send(record, "AIMAGES")))
            mail.aFiles.push_back(folder + image);
        if (lDebug) {
            std::string files;
            for (const std::string& file : mail.aFiles)
                files += (files.empty() ? "" : ",") + file;
            debugLog({Value::string("Files to send = "), Value::string(files)});
        }
        mail.aTo = items(rt::send(record, "ATO"));
        mail.aCc = items(rt::send(record, "ACC"));
        mail.aBcc = items(rt::send(record, "ABCC"));
        mail.cSubject = rt::send(record, "CTITLE").string();
        mail.cText = "Nota : Guarde todos los archivos adjuntos para una visualización correcta."_cp +
                     "\r\n" + rt::send(record, "CTEXTO").string();
        // Document mails go out without the spool's dialog.
        mail.lShowDialog = false;
        // Through the panel the answer erases the document's files; the desktop's composer still needs them.
        ReplyAction reply;
        // On the desktop road reply stays empty, and sendThroughDesktop skips the callback when no
        // action is given, so the files are kept.
        if (panelRoad()) {
            std::shared_ptr<TKXWeb> self = shared_from_this();
            reply = [self](std::int64_t nId, std::int64_t nResult) {
                DELETETHISDOCUMENT(nId, nResult, self);
            };
        }
        std::optional<std::int64_t> id = sendMail(mail, reply);
        // Stores 0 when the mail was not queued; DELETETHISDOCUMENT never matches 0, so that
        // document's files stay.
        rt::send(record, "_NIDMAIL", {Value::integer(id.value_or(0))});
    }
    return true;
}

// Runs as the spool's answer. It finds the one record whose NIDMAIL equals nId and deletes that
// document's navigation page, pages, images and folder. nResult is only logged, so the files go
// whatever the outcome.
void DELETETHISDOCUMENT(std::int64_t nId, std::int64_t nResult, const std::shared_ptr<TKXWeb>& oWeb) {
    if (!oWeb) return;
    if (oWeb->lDebug)
        debugLog({Value::string("nId = "), Value::integer(nId), Value::string("nResult = "),
                  Value::integer(nResult)});
    for (std::size_t i = 1; i <= oWeb->aDocuments.size(); ++i) {
        Value record = oWeb->aDocuments[i - 1];
        std::int64_t nIdMail = rt::send(record, "NIDMAIL").asInteger();
        if (oWeb->lDebug)
            debugLog({Value::string("nId = "), Value::integer(nId), Value::string("nIdMail = "),
                      Value::integer(nIdMail)});
        // A zero id never matches, so an answer carrying id 0 deletes nothing.
        if (nIdMail == 0 || nIdMail != nId) continue;
        if (oWeb->lDebug) {
            debugLog({Value::string("oKXWeb:aDocuments[ nId ]:cNavega ="), rt::send(record, "CNAVEGA")});
            // In debug mode the matching document's files are logged and kept.
            return;
        }
        int number = static_cast<int>(rt::send(record, "NDOCUMENT").asInteger());
        std::string folder = oWeb->cHTMLDir + trimmed(rt::send(record, "CTEMPDIR")) + "\\";
        DELETEFILE(trimmed(rt::send(record, "CNAVEGA")));
        std::int64_t pages = rt::send(record, "NPAGES").asInteger();
        // These paths use the record's NDOCUMENT number, while the sending side named the pages by
        // the document's position.
        for (int n = 1; n <= pages; ++n)
            DELETEFILE(oWeb->cPage(number, n, true));
        for (const std::string& image : items(rt::send(record, "AIMAGES")))
            DELETEFILE(folder + image);
        // The folder is removed last, after the files in it have been deleted.
        os::removeFolder(folder);
        return;
    }
}

}  // namespace kx::web
