// The about box and the help window in real windows: the browser renders their pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/kit/backend/wx/browser_view.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/controls/web_view.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/timer.h"
#include "shell/about_box.h"
#include "shell/help.h"
#include "shell/help_window.h"
#include "shell/product_info.h"
#include "shell/web_page.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/xvfb.h"
#include "tools/mkchm/chm_writer.h"

namespace kx::shell {
namespace {

// Finds a top-level window by its exact caption and answers it as a dialog. Answers nullptr when
// no window has that caption or the match is not a dialog.
kit::TDialog* shownDialog(const std::string& cTitle) {
    for (kit::TWindow* window : kit::TopLevelWindows())
        if (window->cCaption == cTitle) return dynamic_cast<kit::TDialog*>(window);
    return nullptr;
}

class ShellOnADisplay : public kxtest::ShellTest {
  protected:
    ShellOnADisplay() : testFolder(std::filesystem::current_path()) {}
    // Skips the test when no Xvfb display can be had. Otherwise it clears KX_HEADLESS before
    // installing the wx back end and the browser views the pages need.
    void SetUp() override {
        KXTEST_REQUIRE_XVFB(xvfb);
        unsetenv("KX_HEADLESS");
        ASSERT_TRUE(kit::wx::InstallDisplayBackend()) << "wx did not start on " << xvfb.display();
        kit::wx::InstallBrowserViews();
        backend = dynamic_cast<kit::wx::WxBackend*>(&kit::CurrentBackend());
        ASSERT_NE(backend, nullptr);
        ASSERT_TRUE(kit::BrowsersAvailable()) << "no browser view on this display";
    }
    void TearDown() override {
        // Closes the help window while the wx back end is still installed, then drops that back
        // end.
        CloseHelpWindow();
        kit::SetBackend(nullptr);
    }
    // Serves the display until bDone answers true or fifteen seconds have passed.
    static bool serveUntil(const std::function<bool()>& bDone) {
        // Runs at most 150 rounds of up to 100 ms each. Wait is handed *HelpWindow(), so this may
        // only be called once the help window exists.
        for (int i = 0; i < 150 && !bDone(); ++i) {
            kit::SysRefresh();
            kit::CurrentBackend().Wait(100, *HelpWindow());
        }
        return bDone();
    }

    std::filesystem::path testFolder;
    kxtest::XvfbSession xvfb;
    kit::wx::WxBackend* backend = nullptr;
};

TEST_F(ShellOnADisplay, TheAboutBoxRendersItsPage) {
    INITPRODINFO();
    std::string text;
    std::shared_ptr<kit::Image> screenshot;
    int tries = 0;
    // ACERCADE returns only once the box ends, so the check runs from a timer every 300 ms. It
    // waits for the box and reads the page from control 101. After 40 tries (about 12 seconds) it
    // captures the box anyway and ends it, letting ACERCADE return.
    auto user = kit::TTimer::New(300, [&] {
        kit::TDialog* box = shownDialog(" Acerca de");
        if (!box) return;
        auto* view = dynamic_cast<kit::TWebView*>(box->ControlById(101));
        text = view ? view->PageText() : std::string();
        if (text.find("Gracias por usar") == std::string::npos && ++tries < 40) return;
        screenshot = backend->CaptureClient(*box);
        box->End();
    });
    user->Activate();
    ACERCADE();
    user->End();
    EXPECT_NE(text.find("Gracias por usar nuestros programas"), std::string::npos) << text;
    ASSERT_NE(screenshot, nullptr);
    screenshot->SavePng(testFolder / "about_box.png");
}

TEST_F(ShellOnADisplay, TheHelpWindowShowsTheTopicAndItsContents) {
    std::ofstream(root / "Ayuda.chm", std::ios::binary) << mkchm::ChmBytes({
        {"/Ayuda.hhc",
         "<OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Primeros pasos\">"
         "<param name=\"Local\" value=\"html/inicio.htm\"></OBJECT>"},
        {"/html/inicio.htm", "<html><body><p>Bienvenido a la ayuda</p></body></html>"},
    });
    // The topic "inicio" is found as html/inicio.htm inside the help file written above.
    SETHELPFILE("Ayuda.chm");
    HELPTOPIC(rt::Value::string("inicio"));
    ASSERT_NE(HelpBrowser(), nullptr);
    EXPECT_TRUE(serveUntil([] {
        return HelpBrowser()->PageText().find("Bienvenido a la ayuda") != std::string::npos;
    })) << HelpBrowser()->PageText();
    // The "@contenido" address asks for the contents page, which is built from the file's
    // Ayuda.hhc entries.
    HelpBrowser()->Navigate("kxhelp:///@contenido");
    EXPECT_TRUE(serveUntil([] {
        return HelpBrowser()->PageText().find("Primeros pasos") != std::string::npos;
    })) << HelpBrowser()->PageText();
    std::shared_ptr<kit::Image> screenshot = backend->CaptureClient(*HelpWindow());
    ASSERT_NE(screenshot, nullptr);
    screenshot->SavePng(testFolder / "help_window.png");
}

TEST_F(ShellOnADisplay, AWebPageShowsItsPageInPlaceOfItsControl) {
    std::filesystem::path file = root / "pagina.html";
    std::ofstream(file) << "<html><body><p>Una pagina en su sitio</p></body></html>";
    auto dialog = kit::TDialog::NewInMemory(60, 60, 60 + 300, 60 + 400, "Pagina");
    auto page = std::make_shared<TWebPage>();
    page->New(10, 10, 380, 250, dialog.get(), "file://" + file.string());
    std::string text;
    std::shared_ptr<kit::Image> screenshot;
    int tries = 0;
    // Uses the same polling as the about box. The page's view may not exist yet, so an empty text
    // counts as not yet loaded.
    auto user = kit::TTimer::New(300, [&] {
        text = page->View() ? page->View()->PageText() : std::string();
        if (text.find("Una pagina en su sitio") == std::string::npos && ++tries < 40) return;
        screenshot = backend->CaptureClient(*dialog);
        dialog->End();
    });
    user->Activate();
    dialog->Activate({.lCentered = true});
    user->End();
    EXPECT_NE(text.find("Una pagina en su sitio"), std::string::npos) << text;
    ASSERT_NE(page->View(), nullptr);
    // The view takes exactly the rectangle given to New.
    EXPECT_EQ(page->View()->GetRect(), kit::Rect::fromSize(10, 10, 380, 250));
    ASSERT_NE(screenshot, nullptr);
    screenshot->SavePng(testFolder / "web_page.png");
}

}  // namespace
}  // namespace kx::shell
