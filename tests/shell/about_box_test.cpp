/*
 * Tests the shell's about box: how product, edition and release strings become the product name
 * and title shown, the box itself run headless with a scripted click, and the adjustment that
 * hides the border of an embedded browser. The headless backend records each dialog's resource and
 * texts and each page the browser loads, and the tests inspect these afterwards.
 */
#include "shell/about_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "foundation/installation_settings.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/web_view.h"
#include "platform/kit/dialog.h"
#include "platform/os/windows_path.h"
#include "platform/rt/object.h"
#include "shell/panel_link.h"
#include "shell/product_info.h"
#include "tests/shell/app_window.h"
#include "tests/shell/shell_fixture.h"

namespace kx::shell {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;
using rt::Value;

class AboutBoxTest : public kxtest::ShellTest {};

// An installation setting is written before the cases are read. Titles join product, edition and
// release with blanks. Some cases drop the edition and shorten the product name, and three empty
// strings still give a single blank.
TEST_F(AboutBoxTest, TitleLinesDropTheEditionWhereTheProductHasNone) {
    foundation::setInstallationSetting("Productos", "SinEdicion", "PUNTO,NOMINA");
    struct Case {
        std::vector<std::string> info;
        std::string product;
        std::string title;
    };
    const std::vector<Case> cases = {
        {{"Tabrix", cp("Lúmina"), "2011, Release 3"}, "Tabrx", "Tabrx 2011, Release 3"},
        {{"Drumel", cp("Lúmina"), "2011, Release 3"}, "Drume", "Drume 2011, Release 3"},
        {{"Gastik", cp("Lúmina"), "2011, Release 3"}, "Gastik", cp("Gastik Lúmina 2011, Release 3")},
        {{"Tabrix", cp("Zénda"), "2011, Release 1"}, "Tabrix", cp("Tabrix Zénda 2011, Release 1")},
        {{"Punto de Venta", "Mirtal", "2010, Release 2"}, "Punto de Venta", "Punto de Venta 2010, Release 2"},
        {{"", "", ""}, "", " "},
    };
    for (const Case& c : cases) {
        AboutNames names = AboutNamesOf(c.info);
        EXPECT_EQ(names.cProduct, c.product);
        EXPECT_EQ(names.cTitle, c.title);
    }
}

// The product record is filled through setter messages before the box opens. While the box is up,
// the script records the application window and then clicks. The box's texts include a title with
// release 4 taken from the record. Its page is a temporary .html file that no longer exists
// afterwards.
TEST_F(AboutBoxTest, TheBoxShowsItsPageThenDeletesItAndGivesTheApplicationBack) {
    auto app = kxtest::AppWindow::Open();
    INITPRODINFO();
    Value record = _OPRODUCTINFO();
    rt::send(record, "_NLINEAPRODUCTO", {Value::integer(2)});
    rt::send(record, "_NANNO", {Value::integer(7)});
    rt::send(record, "_NRELEASE", {Value::integer(4)});
    const kit::Handle before = APPHWND();
    kit::Handle during = 0;
    ScopedHeadless headless(Script().Run([&] { during = APPHWND(); }).Click(500));
    ACERCADE();
    ASSERT_EQ(headless->Recordings().size(), 1u);
    const auto& box = headless->Recordings()[0];
    EXPECT_EQ(box.cResource, "ACERCADEEX");
    for (const std::string& text : {std::string("Tabrix"), cp("Tabrix Zénda 2011, Release 4")})
        EXPECT_NE(std::find(box.aTexts.begin(), box.aTexts.end(), text), box.aTexts.end()) << text;
    ASSERT_EQ(headless->BrowserLoads().size(), 1u);
    const std::string address = headless->BrowserLoads()[0].cUrl;
    ASSERT_TRUE(address.starts_with("file:///")) << address;
    EXPECT_TRUE(address.ends_with(".html")) << address;
    EXPECT_FALSE(std::filesystem::exists(address.substr(7)));  // deleted after the box
    // The application window differs while the box is shown and is given back after the box
    // closes.
    EXPECT_NE(during, before);
    EXPECT_EQ(APPHWND(), before);
}

// ADJUSTWEB moves the embedding window up and left by 2 and makes it 4 larger in each dimension,
// so a 200 by 100 view gets a 204 by 104 embedding at -2, -2. A null view also returns 0.
TEST_F(AboutBoxTest, AdjustWebHidesTheBorderOfTheEmbeddedBrowser) {
    auto dialog = kit::TDialog::NewInMemory(0, 0, 300, 400, "Web");
    auto view = std::make_shared<kit::TWebView>();
    view->New(10, 20, 200, 100, dialog.get());
    dialog->Activate({.lModal = false});
    EXPECT_EQ(ADJUSTWEB(view.get()), 0);
    const kit::TWindow& embedding = *view->oEmbedding;
    EXPECT_EQ(embedding.nTop, -2);
    EXPECT_EQ(embedding.nLeft, -2);
    EXPECT_EQ(embedding.nWidth(), 204);
    EXPECT_EQ(embedding.nHeight(), 104);
    EXPECT_EQ(ADJUSTWEB(nullptr), 0);
    dialog->End();
}

}  // namespace
}  // namespace kx::shell
