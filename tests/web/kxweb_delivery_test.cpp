// Delivery of HTML reports: the destination dialog, single output moved, mailed or opened, and document mode
// mailed per document with its files erased by the answer.

#include <set>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/object.h"
#include "platform/rt/strings.h"
#include "tests/errors/fake_desktop.h"
#include "tests/web/kxweb_fixture.h"
#include "web/document_mail.h"

namespace {

using kx::kit::headless::ScopedHeadless;
using kx::kit::headless::Script;
using kx::rt::Value;
using kxtest::Item;
using namespace kx::web;
namespace fs = std::filesystem;

// Builds reports and inspects the destination dialog. destinationDialog finds the open dialog
// built from template 20180, and box and field reach its controls by id, so they work only inside
// a script step while that dialog is open.
class KXWebDelivery : public kxtest::KXWebTest {
  protected:
    // A report of `pages` pages with a picture on the first.
    std::shared_ptr<TKXWeb> report(const std::string& title, int pages, bool documents = false) {
        auto web = TKXWeb::New(title, false, documents);
        web->nTipo = 2;
        // The image file holds only the text "PNG". AddImage registers it as logo.png, the name
        // the picture row refers to and the one the delivered files are expected to include.
        std::ofstream(root / "logo.png") << "PNG";
        web->AddImage(windowsPath(root / "logo.png"), "logo.png");
        // Each page gets one _StartPage and one text row tagged with page number p.
        for (int p = 1; p <= pages; ++p) {
            web->_StartPage();
            add(*web, {.data = "Linea", .top = 10, .left = 10, .page = p});
        }
        // The picture row keeps the default page 1.
        add(*web, {.kind = kPicture, .data = "logo.png", .height = 5, .width = 5});
        return web;
    }
    static std::vector<std::string> htmFiles(const fs::path& folder) {
        std::vector<std::string> names;
        if (!fs::exists(folder)) return names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Sorted, so comparisons do not depend on the order the directory lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    static kx::kit::TDialog* destinationDialog() {
        for (kx::kit::TWindow* window : kx::kit::TopLevelWindows()) {
            auto* dialog = dynamic_cast<kx::kit::TDialog*>(window);
            if (dialog && dialog->Template() && dialog->Template()->name.nNumber == 20180) return dialog;
        }
        return nullptr;
    }
    static kx::kit::TCheckBox* box(int id) {
        return dynamic_cast<kx::kit::TCheckBox*>(destinationDialog()->ControlById(id));
    }
    static std::string field(int id) {
        auto* get = dynamic_cast<kx::kit::TGet*>(destinationDialog()->ControlById(id));
        // The buffer may carry padding, so it is trimmed before comparing.
        return std::string(kx::rt::alltrim(get->cBuffer));
    }
};

TEST_F(KXWebDelivery, TheDestinationDialogChecksEveryChoiceBeforeItMovesTheFiles) {
    // With 128 from NDESTINOLISTADO, the test expects box 301 to start ticked.
    kx::rt::registerFunction("NDESTINOLISTADO", [](kx::rt::Args) { return Value::integer(128); });
    auto web = report("Ventas", 2);
    bool mailTicked = false, openEnabled = true, mailEnabled = true;
    std::string dated, undated;
    // Steps run in order while the dialog is open. The first reads the initial state. Clicking 300
    // twice captures field 101 each time. Boxes 301 and 302 are then ticked and unticked. Five
    // clicks on 400 follow, the first four rejected with a stop box each and the last accepted.
    ScopedHeadless headless(Script()
                                .Run([&] {
                                    mailTicked = box(301)->GetCheck();
                                    openEnabled = box(302)->IsEnabled();
                                })
                                .Click(300)
                                .Run([&] { dated = field(101); })
                                .Click(300)
                                .Run([&] { undated = field(101); })
                                .Click(301)
                                .Click(302)
                                .Run([&] { mailEnabled = box(301)->IsEnabled(); })
                                .Click(302)
                                .Click(400)  // HTML\ is missing
                                .Run([&] { fs::create_directories(root / "HTML" / "Ventas"); })
                                .Click(400)  // HTML\Ventas exists
                                .Type(101, "Nuevas")
                                .Type(102, "      ")
                                .Click(400)  // no page name
                                .Type(102, "P0000002")
                                .Click(400)  // a page's name
                                .Type(102, "Resumen ")
                                .Click(400));
    // Activate returns once the dialog has closed and the files have been delivered.
    web->Activate();
    EXPECT_TRUE(mailTicked) << "the report goes to e-mail (128)";
    EXPECT_FALSE(openEnabled) << "mail and browser exclude each other";
    EXPECT_FALSE(mailEnabled);
    // The dated name is "Ventas_" plus more than 8 characters, with no ':', '/' or '\'.
    EXPECT_TRUE(dated.starts_with("Ventas_")) << dated;
    EXPECT_GT(dated.size(), std::string("Ventas_").size() + 8) << dated;
    EXPECT_EQ(dated.find_first_of(":/\\"), std::string::npos) << dated;
    EXPECT_EQ(undated, "Ventas") << "the name typed before ticking comes back";
    // One stop per rejected click on 400, in order: missing folder, existing folder, blank page
    // name, and a page name equal to P0000002.
    EXPECT_EQ(stops, (std::vector<std::string>{cp("Directorio No válido, por favor seleccione otro"),
                                               "El directorio ya existe, por favor, seleccione otro",
                                               cp("Nombre de página no válido, por favor escriba otro"),
                                               cp("Nombre de página no válido, por favor escriba otro")}));
    // Both pages, the navigation page named as typed without its trailing blank, and the picture.
    EXPECT_EQ(htmFiles(root / "HTML" / "Nuevas"),
              (std::vector<std::string>{"P0000001.htm", "P0000002.htm", "Resumen.htm", "logo.png"}));
    EXPECT_TRUE(htmFiles(root / "HTML" / "Ventas").empty()) << "an existing folder is left alone";
    // The destination is kept with a trailing backslash.
    EXPECT_EQ(web->cHTMLDirDestino, windowsPath(root / "HTML" / "Nuevas") + "\\");
    web->End();
    // End removes the temporary folder.
    EXPECT_FALSE(fs::exists(temporary()));
}

TEST_F(KXWebDelivery, CancellingTheDialogErasesEverything) {
    auto web = report("Ventas", 2);
    // A script that only clicks 401 closes the dialog without accepting.
    ScopedHeadless headless(Script().Click(401));
    web->Activate();
    // No page and no picture are left in the temporary folder, although the folder itself stays
    // until End.
    std::vector<std::string> left = htmFiles(temporary());
    EXPECT_TRUE(
        std::none_of(left.begin(), left.end(), [](const std::string& n) { return n.ends_with(".htm"); }));
    EXPECT_EQ(std::count(left.begin(), left.end(), "logo.png"), 0);
    web->End();
    EXPECT_FALSE(fs::exists(temporary()));
}

TEST_F(KXWebDelivery, SingleOutputMailsEveryFileAsItsOwnAttachmentOrOpensThePage) {
    FakeDesktop desktop;
    // Sends delivery to the desktop, whose commands FakeDesktop records.
    kx::foundation::setInstallationSetting("Web", "Delivery", "desktop");
    auto web = report(cp("Año"), 2);
    // The preset asks for mail, so no dialog appears.
    deliverTo("out", "S", "Resumen", true);
    web->Activate();
    kx::kit::SysRefresh();  // the composer's answer reaches the reply action
    auto calls = desktop.calls("xdg-email");
    ASSERT_EQ(calls.size(), 1u);
    std::vector<std::string> attached;
    // Collects the file name following each "--attach"; i + 1 < size makes sure the flag has an
    // argument.
    for (std::size_t i = 0; i + 1 < calls[0].size(); ++i)
        if (calls[0][i] == "--attach") attached.push_back(fs::path(calls[0][i + 1]).filename().string());
    // The navigation page comes first, then the pages in order, then the picture, each as its own
    // attachment.
    EXPECT_EQ(attached,
              (std::vector<std::string>{"Resumen.htm", "P0000001.htm", "P0000002.htm", "logo.png"}));
    EXPECT_NE(std::find(calls[0].begin(), calls[0].end(), "Año"), calls[0].end()) << "the subject";
    EXPECT_TRUE(desktop.calls("xdg-open").empty());
    web->End();

    auto shown = report("Ver", 1);
    // With open and not mail, the navigation page goes to xdg-open.
    deliverTo("out", "V", "Ver", false, true);
    shown->Activate();
    auto opened = desktop.calls("xdg-open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].back(), (root / "out" / "V" / "Ver.htm").string());
    shown->End();
}

// The shell library's mail spool as the panel road reaches it by name: requests recorded, ids handed out,
// some dropped as a spool refusing them would.
struct FakeMailSpool {
    // Each NEWMSG call's arguments, in order, as one array; request n gets id 1000 + n.
    std::vector<Value> requests;
    // Ids for which GETMSGFROMID answers with an empty Value, even though the request was
    // recorded.
    std::set<std::int64_t> dropped;
    Value object;

    // The class and its captureless methods are static, so methods are added once per process.
    // `current` is repointed at each new spool, so they always act on the latest one.
    FakeMailSpool() {
        static kx::rt::Class cls("FAKEMAILSPOOL");
        static FakeMailSpool* current = nullptr;
        static bool made = false;
        current = this;
        if (!made) {
            made = true;
            cls.addMethod("NEWMSG", [](Value&, kx::rt::Args args) {
                Value request = Value::newArray();
                for (Value& arg : args)
                    request.array().push(arg);
                current->requests.push_back(request);
                return Value::integer(1000 + static_cast<std::int64_t>(current->requests.size()));
            });
            cls.addMethod("GETMSGFROMID", [](Value&, kx::rt::Args args) {
                std::int64_t id = args[0].asInteger();
                // Ids 1001 through 1000 + size map to requests[id - 1001]; any other id, or a
                // dropped one, gives an empty Value.
                bool known = id > 1000 && id <= 1000 + static_cast<std::int64_t>(current->requests.size());
                return known && !current->dropped.count(id) ? current->requests[id - 1001] : Value();
            });
        }
        object = cls.instantiate();
        // OMAILSPOOL returns this spool's instance, and KXCCHWND returns a fixed nonzero handle.
        kx::rt::registerFunction("OMAILSPOOL", [this](kx::rt::Args) { return object; });
        kx::rt::registerFunction("KXCCHWND", [](kx::rt::Args) { return Value::integer(0x2001); });
    }
    // The panel's answer to request n (1-based).
    void answer(std::size_t n, std::int64_t result = 0) {
        // The element at 7 of the request is the block the caller passed. Evaluating it with the
        // request's id and the result delivers the answer.
        Value block = requests[n - 1].array().at(7);
        kx::rt::eval(block, {Value::integer(1000 + static_cast<std::int64_t>(n)), Value::integer(result)});
    }
};

class KXWebDocumentMail : public KXWebDelivery {
  protected:
    std::shared_ptr<TKXWeb> twoDocuments(const std::string& secondName = "Segundo") {
        // Two documents: "Factura 1" has one page, two "to" addresses, one copy and navigation
        // page Primero; "Factura 2" has two pages and navigation page secondName.
        auto web = TKXWeb::New("Facturas", false, true);
        web->BeginDocument("Factura 1", {"a@example.com", "b@example.com"}, {"c@example.com"}, {}, "Texto 1",
                           "Primero");
        web->_StartPage();
        add(*web, {.data = "Uno", .page = 1, .document = 1});
        web->BeginDocument("Factura 2", {"d@example.com"}, {}, {}, "Texto 2", secondName);
        web->_StartPage();
        add(*web, {.data = "Dos", .page = 2, .document = 2});
        web->_StartPage();
        add(*web, {.data = "Tres", .page = 3, .document = 2});
        return web;
    }
    fs::path folderOf(TKXWeb& web, int n) {
        // Each document's CTEMPDIR, trimmed, names its folder under the temporary folder.
        return temporary() / std::string(kx::rt::alltrim(web.DocumentMember(n, "CTEMPDIR").text()));
    }
};

TEST_F(KXWebDocumentMail, EachAnswerErasesOnlyItsOwnDocument) {
    FakeMailSpool spool;
    auto web = twoDocuments();
    web->Activate();
    web->End();  // the answers may come after End
    ASSERT_EQ(spool.requests.size(), 2u);
    const kx::rt::Array& first = spool.requests[0].array();
    // The "to" list is joined with ';' into a single text.
    EXPECT_EQ(first.at(1).array().at(1).string(), "a@example.com;b@example.com") << "the whole list, not cut";
    EXPECT_EQ(first.at(2).array().at(1).string(), "c@example.com");
    EXPECT_EQ(first.at(4).string(), "Factura 1");
    // The body is a fixed note, then CRLF, then the document's text.
    EXPECT_EQ(
        first.at(5).string(),
        cp("Nota : Guarde todos los archivos adjuntos para una visualización correcta.") + "\r\nTexto 1");
    EXPECT_EQ(first.at(6).array().size(), 2u) << "the navigation page and the page, each an item";
    EXPECT_TRUE(first.at(6).array().at(1).string().ends_with("\\Primero.htm"));
    EXPECT_FALSE(first.at(8).asLogical()) << "no mail dialog";
    EXPECT_TRUE(first.at(9).asLogical()) << "sent at once";

    fs::path one = folderOf(*web, 1), two = folderOf(*web, 2);
    // Answering request 1 erases only the first document's folder, while the second keeps its two
    // pages and navigation page.
    spool.answer(1);
    EXPECT_FALSE(fs::exists(one));
    EXPECT_EQ(htmFiles(two), (std::vector<std::string>{"P0200001.htm", "P0200002.htm", "Segundo.htm"}));
    // 4711 matches no request.
    DELETETHISDOCUMENT(4711, 0, web);
    EXPECT_TRUE(fs::exists(two)) << "an unknown id changes nothing";
    spool.answer(2, 3);
    // Result 3 still erases the folder.
    EXPECT_FALSE(fs::exists(two)) << "the result is not looked at";
}

TEST_F(KXWebDocumentMail, InDebugModeOrWhenTheSpoolDropsTheMailTheFilesStay) {
    FakeMailSpool spool;
    auto web = twoDocuments();
    // With lDebug set, answers leave both folders in place.
    web->lDebug = true;
    web->Activate();
    spool.answer(1);
    spool.answer(2);
    EXPECT_TRUE(fs::exists(folderOf(*web, 1)));
    EXPECT_TRUE(fs::exists(folderOf(*web, 2)));
    web->End();

    // The spool keeps counting, so this object's requests get ids 1003 and 1004. Dropping 1004
    // leaves document 2 with NIDMAIL 0, so no answer can erase its folder.
    spool.dropped = {1004};
    auto dropped = twoDocuments();
    dropped->Activate();
    EXPECT_EQ(dropped->DocumentMember(1, "NIDMAIL").asInteger(), 1003);
    EXPECT_EQ(dropped->DocumentMember(2, "NIDMAIL").asInteger(), 0) << "a dropped mail keeps its files";
    spool.answer(3);
    EXPECT_FALSE(fs::exists(folderOf(*dropped, 1)));
    EXPECT_TRUE(fs::exists(folderOf(*dropped, 2)));
}

TEST_F(KXWebDocumentMail, ANameInUseTakesTheCounterAfterIt) {
    FakeMailSpool spool;
    auto web = twoDocuments("Informe");
    // The second document's folder already exists before Activate, so files can be planted in it.
    fs::path folder = folderOf(*web, 2);
    std::ofstream(folder / "Informe.htm") << "x";
    std::ofstream(folder / "Informe1.htm") << "x";
    web->Activate();
    // With Informe.htm and Informe1.htm present, the navigation page is written and mailed as
    // Informe12.htm.
    EXPECT_TRUE(spool.requests[1].array().at(6).array().at(1).string().ends_with("\\Informe12.htm"));
    EXPECT_TRUE(fs::exists(folder / "Informe12.htm"));
}

TEST_F(KXWebDocumentMail, TheDesktopsComposerGetsADocumentAndKeepsItsFilesForADay) {
    FakeDesktop desktop;
    kx::foundation::setInstallationSetting("Web", "Delivery", "desktop");
    auto web = twoDocuments();
    web->Activate();
    kx::kit::SysRefresh();
    auto calls = desktop.calls("xdg-email");
    // One xdg-email per document, with each address passed as its own argument.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(std::find(calls[0].begin(), calls[0].end(), "a@example.com"), calls[0].end());
    EXPECT_NE(std::find(calls[0].begin(), calls[0].end(), "b@example.com"), calls[0].end());
    fs::path kept = folderOf(*web, 2);
    // The composer route leaves the document's files in place.
    EXPECT_TRUE(fs::exists(kept / "Segundo.htm"));
    web->End();
    // A folder a day old goes when the next object starts; a new one stays.
    fs::last_write_time(kept, fs::file_time_type::clock::now() - std::chrono::hours(25));
    // Creating and ending a fresh object clears folders older than a day. The 25-hour-old folder
    // goes, while the first document's folder stays.
    TKXWeb::New()->End();
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(folderOf(*web, 1)));
}

}  // namespace
