#include "web/kxweb.h"

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/os/windows_path.h"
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

class KXWebPages : public kxtest::KXWebTest {
  protected:
    // A font table as the report dictionary keeps it, open under the alias FONTS.
    void fontTable() {
        Value structure = Value::arrayOf({
            Value::arrayOf({Value::string("NFONT"), Value::string("N"), Value::integer(3), Value::integer(0)}),
            Value::arrayOf({Value::string("CFACENAME"), Value::string("C"), Value::integer(20), Value::integer(0)}),
            Value::arrayOf({Value::string("NHEIGHT"), Value::string("N"), Value::integer(4), Value::integer(0)}),
            Value::arrayOf({Value::string("LBOLD"), Value::string("L"), Value::integer(1), Value::integer(0)}),
            Value::arrayOf({Value::string("LITALIC"), Value::string("L"), Value::integer(1), Value::integer(0)}),
            Value::arrayOf({Value::string("NCOLOR"), Value::string("N"), Value::integer(10), Value::integer(0)}),
        });
        std::string file = windowsPath(root / "Fonts.dbf");
        ASSERT_TRUE(kx::db::createTable(file, structure));
        ASSERT_TRUE(kx::db::useArea(true, file, "FONTS", false, false));
        kx::db::WorkArea* area = kx::db::workspace().area("FONTS");
        ASSERT_TRUE(kx::db::appendBlank(*area));
        kx::db::fieldPut(*area, 1, Value::integer(1));
        kx::db::fieldPut(*area, 2, Value::string("Times New Roman"));
        kx::db::fieldPut(*area, 3, Value::integer(-16));
        kx::db::fieldPut(*area, 4, Value::logical(true));
        kx::db::fieldPut(*area, 5, Value::logical(false));
        kx::db::fieldPut(*area, 6, Value::integer(255));
        ASSERT_TRUE(kx::db::createTag(*area, "NFONT", "NFONT"));
    }
    std::string file(const std::filesystem::path& path) { return readFile(path); }
};

TEST_F(KXWebPages, APageOfEveryItemKindAndItsPlaceholderMatchTheHandWrittenFiles) {
    fontTable();
    auto web = TKXWeb::New("Ventas <2011>");
    ASSERT_TRUE(web->Ok());
    web->nTipo = 2;
    EXPECT_EQ(web->SelectFont("FONTS", 1, 77).cClass, "FNT_7");
    add(*web, {.data = "  Total  neto  ", .top = 12.5, .left = 20, .font = 7, .colour = 255});
    add(*web, {.data = "a<b & c", .top = 20, .left = 20, .font = 7});
    add(*web, {.kind = kLine, .top = 30, .left = 10, .bottom = 30, .right = 100});
    add(*web, {.kind = kLine, .top = 30, .left = 10, .bottom = 60, .right = 10, .grosor = 2});
    add(*web, {.kind = kLine, .top = 40, .left = 50, .bottom = 40, .right = 50});
    add(*web, {.kind = kLine, .top = 40, .left = 10, .bottom = 50, .right = 20});
    add(*web, {.kind = kBox, .top = 70, .left = 10, .bottom = 80, .right = 60.25, .colour = 0xC0C0C0, .grosor = 1,
               .fill = true});
    add(*web, {.kind = kPicture, .data = "logo 1.png", .top = 5, .left = 150, .height = 10, .width = 30});
    add(*web, {.kind = 9, .data = "nothing", .top = 1});
    add(*web, {.data = "Fin", .top = 10, .left = 10, .font = 7, .page = 2});
    web->_StartPage();
    web->_StartPage();

    web->nTotalPages = 1;
    web->PreparePages(0);
    EXPECT_EQ(file(temporary() / "P0000001.htm"), golden("placeholder.htm"));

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

class KXWebDocuments : public kxtest::KXWebTest {
  protected:
    KXWebDocuments() { kx::foundation::setInstallationSetting("Web", "Delivery", "desktop"); }
    // Document mode with the given pages per document; the documents' names from `names`.
    std::shared_ptr<TKXWeb> documents(const std::vector<int>& pages, const std::vector<std::string>& names) {
        auto web = TKXWeb::New("Facturas", false, true);
        EXPECT_TRUE(web->Ok());
        int page = 0;
        for (std::size_t d = 0; d < pages.size(); ++d) {
            EXPECT_TRUE(web->BeginDocument("Factura " + std::to_string(d + 1), {"a@example.com", "b@example.com"},
                                           {}, {}, "Adjunta", names[d]));
            for (int p = 0; p < pages[d]; ++p) {
                web->_StartPage();
                ++page;
                add(*web, {.data = "Pagina", .top = 10, .left = 10, .page = page, .document = web->nDocument});
            }
            web->EndDocument();
        }
        return web;
    }
    std::filesystem::path documentFolder(TKXWeb& web, int n) {
        return temporary() / std::string(kx::rt::alltrim(web.DocumentMember(n, "CTEMPDIR").text()));
    }
};

TEST_F(KXWebDocuments, TheNavigationPageOfDocumentFiveMatchesTheHandWrittenFile) {
    FakeDesktop desktop;
    auto web = documents({1, 1, 1, 1, 3}, {"Uno", "Dos", "Tres", "Cuatro", "Informe"});
    web->Activate();
    std::filesystem::path folder = documentFolder(*web, 5);
    EXPECT_EQ(readFile(folder / "Informe.htm"), golden("navigation_document5.htm"));
    EXPECT_EQ(web->cPage(5, 3, true), windowsPath(folder) + "\\P0500003.htm");
    for (const char* page : {"P0500001.htm", "P0500002.htm", "P0500003.htm"})
        EXPECT_TRUE(std::filesystem::exists(folder / page)) << page;
    EXPECT_EQ(desktop.calls("xdg-email").size(), 5u) << "a composer per document";
    web->End();
}

}  // namespace
