/*
 * Tests the web report writer. Each test builds a TKXWeb, adds items through add() and calls
 * Activate() to render HTML pages. Those pages are compared with golden files or searched for
 * fragments, and End() then closes the report. KXWebPages and KXWebFragments cover single reports
 * written to the temporary folder and to a delivery folder. KXWebDocuments covers document mode,
 * with one folder and one mail composer per document, and KXWebByName drives the same object
 * through the runtime's by-name calls. Items and pages come before Activate, and files in the
 * temporary folder are read before End.
 */
#include "web/kxweb.h"

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "tests/errors/fake_desktop.h"
#include "tests/support/manual_clock.h"
#include "tests/web/kxweb_fixture.h"
#include "web/destination.h"

namespace {

using kx::kit::headless::ScopedHeadless;
using kx::rt::Value;
using kxtest::Item;
using namespace kx::web;

// Adds a font-table builder to the shared fixture, so SelectFont reads a face, height, weight and
// colour from a real table.
class KXWebPages : public kxtest::KXWebTest {
  protected:
    // A font table as the report dictionary keeps it, open under the alias FONTS.
    void fontTable() {
        // Each row is name, type, width and decimals, and the row order fixes the 1-based field
        // numbers fieldPut uses below, so NFONT is field 1 and NCOLOR is field 6.
        Value structure = Value::arrayOf({
            Value::arrayOf(
                {Value::string("NFONT"), Value::string("N"), Value::integer(3), Value::integer(0)}),
            Value::arrayOf(
                {Value::string("CFACENAME"), Value::string("C"), Value::integer(20), Value::integer(0)}),
            Value::arrayOf(
                {Value::string("NHEIGHT"), Value::string("N"), Value::integer(4), Value::integer(0)}),
            Value::arrayOf(
                {Value::string("LBOLD"), Value::string("L"), Value::integer(1), Value::integer(0)}),
            Value::arrayOf(
                {Value::string("LITALIC"), Value::string("L"), Value::integer(1), Value::integer(0)}),
            Value::arrayOf(
                {Value::string("NCOLOR"), Value::string("N"), Value::integer(10), Value::integer(0)}),
        });
        std::string file = windowsPath(root / "Fonts.dbf");
        ASSERT_TRUE(kx::db::createTable(file, structure));
        // The alias FONTS is what SelectFont("FONTS", ...) is later given, and the area lookup on
        // the next line depends on it too.
        ASSERT_TRUE(kx::db::useArea(true, file, "FONTS", false, false));
        kx::db::WorkArea* area = kx::db::workspace().area("FONTS");
        ASSERT_TRUE(kx::db::appendBlank(*area));
        kx::db::fieldPut(*area, 1, Value::integer(1));
        kx::db::fieldPut(*area, 2, Value::string("Times New Roman"));
        kx::db::fieldPut(*area, 3, Value::integer(-16));
        kx::db::fieldPut(*area, 4, Value::logical(true));
        kx::db::fieldPut(*area, 5, Value::logical(false));
        kx::db::fieldPut(*area, 6, Value::integer(255));
        // The NFONT tag is created after the row is written, so the index covers record 1.
        ASSERT_TRUE(kx::db::createTag(*area, "NFONT", "NFONT"));
    }
    std::string file(const std::filesystem::path& path) { return kxtest::fileText(path); }
};

// One page holds every item kind, including kind 9, which is none of the named kinds, and a second
// page holds only "Fin". The placeholder is checked before delivery and the real page after it.
TEST_F(KXWebPages, APageOfEveryItemKindAndItsPlaceholderMatchTheHandWrittenFiles) {
    fontTable();
    auto web = TKXWeb::New("Ventas <2011>");
    ASSERT_TRUE(web->Ok());
    // nTipo 2 is one of the two values Activate accepts; BadInputWritesNothing shows that any
    // other value writes nothing.
    web->nTipo = 2;
    // Registers font 1 of the FONTS table; the class name it returns is checked here, before any
    // page exists.
    EXPECT_EQ(web->SelectFont("FONTS", 1, 77).cClass, "FNT_7");
    // Leading, trailing and doubled spaces and a fractional top test how text and positions are
    // written out.
    add(*web, {.data = "  Total  neto  ", .top = 12.5, .left = 20, .font = 7, .colour = 255});
    // Characters that are markup in HTML; the fragment test shows that such text comes out
    // escaped.
    add(*web, {.data = "a<b & c", .top = 20, .left = 20, .font = 7});
    // The lines that follow have four shapes: horizontal, vertical two units thick, zero length,
    // and diagonal.
    add(*web, {.kind = kLine, .top = 30, .left = 10, .bottom = 30, .right = 100});
    add(*web, {.kind = kLine, .top = 30, .left = 10, .bottom = 60, .right = 10, .grosor = 2});
    add(*web, {.kind = kLine, .top = 40, .left = 50, .bottom = 40, .right = 50});
    add(*web, {.kind = kLine, .top = 40, .left = 10, .bottom = 50, .right = 20});
    add(*web, {.kind = kBox,
               .top = 70,
               .left = 10,
               .bottom = 80,
               .right = 60.25,
               .colour = 0xC0C0C0,
               .grosor = 1,
               .fill = true});
    // A picture name with a space, which the fragment test shows is percent-encoded in the URL.
    add(*web, {.kind = kPicture, .data = "logo 1.png", .top = 5, .left = 150, .height = 10, .width = 30});
    add(*web, {.kind = 9, .data = "nothing", .top = 1});
    // An item on page 2, so a second page file is expected in the delivery folder.
    add(*web, {.data = "Fin", .top = 10, .left = 10, .font = 7, .page = 2});
    web->_StartPage();
    web->_StartPage();

    // nTotalPages is set by hand so PreparePages(0) can write the placeholder page into the
    // temporary folder before any real output.
    web->nTotalPages = 1;
    web->PreparePages(0);
    EXPECT_EQ(file(temporary() / "P0000001.htm"), golden("placeholder.htm"));

    // Delivery goes to root/out/Ventas, and the index is named Ventas.htm, as the checks below
    // expect.
    deliverTo("out", "Ventas", "Ventas");
    web->Activate();
    EXPECT_EQ(file(root / "out" / "Ventas" / "P0000001.htm"), golden("page_items.htm"));
    EXPECT_TRUE(std::filesystem::exists(root / "out" / "Ventas" / "P0000002.htm"));
    EXPECT_TRUE(std::filesystem::exists(root / "out" / "Ventas" / "Ventas.htm"));
    web->End();
    EXPECT_FALSE(std::filesystem::exists(temporary())) << "the emptied temporary folder goes at End";
}

}  // namespace

namespace {

// In document mode each document gets its own folder under the temporary folder, named by the
// document's CTEMPDIR member.
class KXWebDocuments : public kxtest::KXWebTest {
  protected:
    // Desktop delivery is what makes Activate open a mail composer for each document, which
    // FakeDesktop counts.
    KXWebDocuments() { kx::foundation::setInstallationSetting("Web", "Delivery", "desktop"); }
    // Document mode with the given pages per document; the documents' names from `names`.
    std::shared_ptr<TKXWeb> documents(const std::vector<int>& pages, const std::vector<std::string>& names) {
        // The same constructor arguments MoreThanNinetyNineDocuments uses to build a report made
        // of documents.
        auto web = TKXWeb::New("Facturas", false, true);
        EXPECT_TRUE(web->Ok());
        // Pages are numbered across the whole report, not per document: with {1,1,1,1,3}, document
        // 5 holds report pages 5 to 7, yet its files are P0500001 to P0500003.
        int page = 0;
        for (std::size_t d = 0; d < pages.size(); ++d) {
            // Each document gets a title, two recipients and a file name taken from names, so
            // names needs at least as many entries as pages.
            EXPECT_TRUE(web->BeginDocument("Factura " + std::to_string(d + 1),
                                           {"a@example.com", "b@example.com"}, {}, {}, "Adjunta", names[d]));
            for (int p = 0; p < pages[d]; ++p) {
                web->_StartPage();
                ++page;
                // The item is tied through nDocument to the document that BeginDocument just
                // opened.
                add(*web,
                    {.data = "Pagina", .top = 10, .left = 10, .page = page, .document = web->nDocument});
            }
            web->EndDocument();
        }
        return web;
    }
    std::filesystem::path documentFolder(TKXWeb& web, int n) {
        // The member is trimmed before it is joined to the temporary folder, since its text may
        // carry spaces.
        return temporary() / std::string(kx::rt::alltrim(web.DocumentMember(n, "CTEMPDIR").text()));
    }
};

TEST_F(KXWebDocuments, TheNavigationPageOfDocumentFiveMatchesTheHandWrittenFile) {
    FakeDesktop desktop;
    // Five documents; the fifth has three pages and the file name Informe, so its navigation page
    // is Informe.htm.
    auto web = documents({1, 1, 1, 1, 3}, {"Uno", "Dos", "Tres", "Cuatro", "Informe"});
    web->Activate();
    std::filesystem::path folder = documentFolder(*web, 5);
    EXPECT_EQ(kxtest::fileText(folder / "Informe.htm"), golden("navigation_document5.htm"));
    // With a true third argument cPage returns the full Windows path inside the document's folder;
    // document 5, page 3 gives P0500003.htm.
    EXPECT_EQ(web->cPage(5, 3, true), windowsPath(folder) + "\\P0500003.htm");
    for (const char* page : {"P0500001.htm", "P0500002.htm", "P0500003.htm"})
        EXPECT_TRUE(std::filesystem::exists(folder / page)) << page;
    EXPECT_EQ(desktop.calls("xdg-email").size(), 5u) << "a composer per document";
    web->End();
}

}  // namespace

namespace {

// What the first page file of a one-item report holds.
class KXWebFragments : public kxtest::KXWebTest {
  protected:
    // Builds a fresh one-page report around a single item and delivers it to a new out<n> folder,
    // so no run sees another's files. It returns the text of page 1.
    std::string pageOf(const Item& item, bool landscape = false) {
        auto web = TKXWeb::New("T", landscape);
        web->nTipo = 2;
        web->_StartPage();
        add(*web, item);
        // reports_ is increased before use, so the first call writes under out1 and the read below
        // uses the same number.
        deliverTo("out" + std::to_string(++reports_), "S", "N");
        web->Activate();
        web->End();
        return kxtest::fileText(root / ("out" + std::to_string(reports_)) / "S" / "P0000001.htm");
    }
    int reports_ = 0;
};

TEST_F(KXWebFragments, TheLiteralPiecesOfThePages) {
    // Among the cases, a line at top 12.5 is written at 13.5mm, one millimetre lower than text. A
    // grosor of 0 still gives a 1px border, and landscape swaps the 19.75cm and 28.70cm page
    // sizes.
    struct Case {
        const char* what;
        Item item;
        std::string fragment;
        bool landscape = false;
    } cases[] = {
        {"TOP 12.5", {.data = "x", .top = 12.5}, "top:12.500000mm;"},
        {"a line one millimetre lower",
         {.kind = kLine, .top = 12.5, .bottom = 12.5, .right = 5},
         "top:13.500000mm;"},
        {"pure red", {.data = "x", .colour = 255}, "color:RGB( 255,0,0);"},
        {"GROSOR 0", {.kind = kBox, .bottom = 5, .right = 5}, "border-width:1px;"},
        {"GROSOR 3", {.kind = kBox, .bottom = 5, .right = 5, .grosor = 3}, "border-width:3px;"},
        {"a hollow box",
         {.kind = kBox, .bottom = 5, .right = 5, .colour = 255},
         "color:RGB( 255,0,0);border-color"},
        {"portrait", {.data = "x"}, " width: 19.75cm; \r\n height: 28.70cm; "},
        {"landscape", {.data = "x"}, " width: 28.70cm; \r\n height: 19.75cm; ", true},
        {"script in data is text",
         {.data = "<script>alert(1)</script>"},
         ">&lt;script&gt;alert(1)&lt;/script&gt;</P>"},
        {"a picture's name as a URL",
         {.kind = kPicture, .data = "año 'x'.png"},
         "Url('a%C3%B1o%20%27x%27.png')"},
    };
    for (const Case& c : cases) {
        // Each case's item is copied, so cp is applied to the copy's data and the table stays
        // unchanged.
        Item item = c.item;
        item.data = cp(item.data);
        std::string page = pageOf(item, c.landscape);
        EXPECT_NE(page.find(c.fragment), std::string::npos) << c.what << "\n" << page;
    }
}

TEST_F(KXWebFragments, NamesOfSpoolsDocumentsAndPages) {
    // ManualClock lets the test set the tick count that cHTMLDbf is made from.
    kxtest::ManualClock clock;
    clock.setTickCount(123456789);
    // 123456789 gives T12345 and 1234 gives T01234 below: five digits after T, zero-padded on the
    // left.
    EXPECT_EQ(TKXWeb::New()->cHTMLDbf, "T12345");
    clock.setTickCount(1234);
    auto web = TKXWeb::New();
    EXPECT_EQ(web->cHTMLDbf, "T01234");
    EXPECT_EQ(TKXWeb::New()->cHTMLDbf, "T01235") << "a name in use is never taken: the next one";
    // The document is padded to two digits and the page to five; document 123 keeps only its first
    // two digits, 12.
    EXPECT_EQ(web->cPage(5, 3), "P0500003.htm");
    EXPECT_EQ(web->cPage(123, 7), "P1200007.htm");
    // Each refused character, including each accented one, the colon and the slash, becomes one
    // underscore, while spaces stay.
    EXPECT_EQ(CVALIDNAME(cp("Cañón: año/2")), "Ca__n_ a_o_2");
    EXPECT_EQ(CVALIDNAME("a*b?c\"d<e>f|g,h;i\tj"), "a_b_c_d_e_f_g_h_i_j");
    // The name ".." gives a single underscore, not two.
    EXPECT_EQ(CVALIDNAME(".."), "_");
    // PARSEDIR turns the colon, the backslash and the slash each into an underscore and, unlike
    // CVALIDNAME, leaves accented letters alone.
    EXPECT_EQ(PARSEDIR("C:\\Datos/2011"), "C__Datos_2011");
    EXPECT_EQ(PARSEDIR(cp("Ventas año")), cp("Ventas año"));
    // Structure arrays are 1-based: entry 24 of ASTRUKXWEB is the field named LINESPACING, and
    // column 1 of an entry holds its name.
    EXPECT_EQ(ASTRUKXWEB().array().at(24).array().at(1).string(), "LINESPACING");
    EXPECT_EQ(ASTRU2KXWEB().array().at(4).array().at(3).asInteger(), 255);
}

TEST_F(KXWebFragments, FontsAreRegisteredAsTheWriterAsksForThem) {
    auto web = TKXWeb::New();
    EXPECT_EQ(web->GetFont(3).cFaceName, "Arial") << "no font yet: a default entry";
    EXPECT_EQ(web->GetFont(3).nId, 0);
    // The same font number twice: two entries, as the list has fewer than seven.
    web->SelectFont("NOTABLE", 0, 100);
    web->SelectFont("NOTABLE", 0, 101);
    EXPECT_EQ(web->acFonts.size(), 2u);
    for (int n = 1; n <= 5; ++n)
        web->SelectFont("NOTABLE", n, 101 + n);
    // From the seventh entry on an id is not added twice; the first six are not looked at.
    web->SelectFont("NOTABLE", 5, 110);
    EXPECT_EQ(web->acFonts.size(), 7u);
    web->SelectFont("NOTABLE", 0, 111);
    web->SelectFont("NOTABLE", 0, 112);
    EXPECT_EQ(web->acFonts.size(), 8u);
    EXPECT_EQ(web->GetFont(6).hFont, 111u) << "the last entry with the id";
    EXPECT_EQ(web->GetFont(99).hFont, 100u) << "an unknown id: the first entry";
    EXPECT_EQ(web->GetFont(6).cFaceName, "Arial") << "no font table: Arial";

    // A font object built directly rather than read from a table, which Select2Font registers.
    auto font = kx::kit::TFont::New("Arial", 0, -83, true);
    WebFont first = web->Select2Font(font, 0xFF);
    // Eight entries exist, so the new one gets id 9, its position in acFonts.
    EXPECT_EQ(first.nId, 9);
    EXPECT_EQ(first.nSize.asInteger(), 13) << "-83 at 600 pixels an inch is -13 at 96";
    EXPECT_TRUE(first.lBold);
    EXPECT_EQ(web->Select2Font(font, 0).nId, 9) << "the same font object: the same entry";
    EXPECT_EQ(web->acFonts.size(), 9u);
}

TEST_F(KXWebFragments, BadInputWritesNothing) {
    auto web = TKXWeb::New("Nada");
    web->_StartPage();
    add(*web, {.data = "x"});
    deliverTo("out", "S", "N");
    testing::internal::CaptureStderr();
    web->Activate();  // nTipo neither 1 nor 2
    // Activate reports the refusal on stderr and creates neither the delivery folder nor a page in
    // the temporary folder.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no HTML written"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(root / "out" / "S"));
    EXPECT_FALSE(std::filesystem::exists(temporary() / "P0000001.htm"));

    // A two-byte file is enough for AddImage to accept it, so only the target names below are
    // under test.
    std::ofstream(root / "logo.bmp") << "BM";
    // An empty name, "..", and names with a backslash, a drive colon or a slash are each refused.
    for (const char* name : {"", "..", "a\\b.bmp", "c:b.bmp", "sub/x.bmp"})
        EXPECT_FALSE(web->AddImage(windowsPath(root / "logo.bmp"), name)) << name;
    // A missing source file is refused even when its name is valid.
    EXPECT_FALSE(web->AddImage(windowsPath(root / "missing.bmp"), "x.bmp"));
    EXPECT_TRUE(web->AddImage(windowsPath(root / "logo.bmp"), "logo.bmp"));
    // Only the one accepted image is recorded in aImages.
    EXPECT_EQ(web->aImages, std::vector<std::string>{"logo.bmp"});
    web->End();
}

TEST_F(KXWebFragments, MoreThanNinetyNineDocumentsAreRefusedBeforeAnyFile) {
    auto web = TKXWeb::New("Muchos", false, true);
    // No BeginDocument is called; the items' document numbers alone reach 100.
    for (int d = 1; d <= 100; ++d)
        add(*web, {.data = "x", .page = d, .document = d});
    web->nTipo = 2;
    web->Activate();
    // The fixture collects stops, and exactly one is expected, naming the 99 limit.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NE(stops[0].find("99"), std::string::npos);
    // The scan covers every subfolder of the temporary folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temporary()))
        EXPECT_FALSE(entry.path().extension() == ".htm") << entry.path();
    web->End();
}

TEST_F(KXWebFragments, InDebugModeTheSpoolStaysAndTheLogTellsTheSteps) {
    auto web = TKXWeb::New("Depurar");
    // lDebug keeps the spool table after End and makes Activate write Deb.log in root.
    web->lDebug = true;
    web->nTipo = 2;
    web->_StartPage();
    add(*web, {.data = "x"});
    deliverTo("out", "S", "N");
    web->Activate();
    // The spool name is read before End, since End is the step checked to leave the file in place.
    std::string spool = web->cHTMLDbf + ".Dbf";
    web->End();
    EXPECT_TRUE(std::filesystem::exists(temporary() / spool));
    std::string log = kxtest::fileText(root / "Deb.log");
    // Log lines end in a tab followed by CR LF, so the match includes them.
    EXPECT_NE(log.find("Dentro del TKXWeb:Activate() )\t\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("nDestinoListado =\t0\t\r\n"), std::string::npos) << log;
}

}  // namespace

namespace {

// No helpers of its own: the test reaches the report only through the runtime's callFunction and
// send.
class KXWebByName : public kxtest::KXWebTest {};

TEST_F(KXWebByName, TheObjectAndItsFunctionsAnswerByName) {
    // Arguments are passed by position, as the runtime would pass them, with the third left nil.
    Value web = kx::rt::callFunction(
        "TKXWEB", {Value::string("Informe"), Value::logical(false), Value(), Value::logical(true)});
    ASSERT_TRUE(web.isObject());
    EXPECT_TRUE(kx::rt::send(web, "OK").asLogical());
    EXPECT_EQ(kx::rt::send(web, "CPAGE", {Value::integer(5), Value::integer(3)}).string(), "P0500003.htm");
    // BEGINDOCUMENT is given only a title and a recipient list; the remaining arguments are left
    // out.
    EXPECT_TRUE(kx::rt::send(web, "BEGINDOCUMENT",
                             {Value::string("Factura"), Value::arrayOf({Value::string("a@b.es")})})
                    .asLogical());
    Value documents = kx::rt::send(web, "ADOCUMENTS");
    ASSERT_EQ(documents.array().size(), 1u);
    // Runtime arrays are 1-based, and the first document's number comes back as the two-digit
    // string 01, with the navigation page Navega01.
    EXPECT_EQ(kx::rt::send(documents.array().at(1), "CDOCUMENT").string(), "01");
    EXPECT_EQ(kx::rt::send(documents.array().at(1), "CDOCNAME").string(), "Navega01");
    // An answer for a mail nobody sent changes nothing.
    kx::rt::callFunction("DELETETHISDOCUMENT", {Value::integer(77), Value::integer(0), web});
    // The document's temporary folder still exists after the unmatched answer.
    EXPECT_TRUE(std::filesystem::exists(
        temporary() /
        std::string(kx::rt::alltrim(kx::rt::send(documents.array().at(1), "CTEMPDIR").text()))));
    EXPECT_EQ(kx::rt::callFunction("PARSEDIR", {Value::string("a:b/c")}).string(), "a_b_c");
    // With these arguments DOEXPLORE returns its second argument, 9.
    EXPECT_EQ(
        kx::rt::callFunction("DOEXPLORE", {Value::integer(1), Value::integer(9), Value::logical(false), web})
            .asInteger(),
        9);
    kx::rt::send(web, "END");

    // The progress window: its dialog and meter by their handles, the meter's total the one asked for.
    ScopedHeadless headless;
    // HTMLGENERATION returns the dialog's and the meter's handles as integers, and windowAt turns
    // each back into a window.
    const Value progress = kx::rt::callFunction("HTMLGENERATION", {Value::integer(40)});
    ASSERT_EQ(progress.array().size(), 2u);
    const auto windowAt = [&progress](std::size_t n) {
        return kx::kit::WindowFromHandle(kx::kit::Handle(progress.array().at(n).asInteger()));
    };
    auto* dialog = dynamic_cast<kx::kit::TDialog*>(windowAt(1));
    auto* meter = dynamic_cast<kx::kit::TMeter*>(windowAt(2));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->oWnd, dialog);
    EXPECT_EQ(meter->nTotal, 40);
    // The dialog is closed while the headless backend is still in scope.
    dialog->End();
}

}  // namespace
