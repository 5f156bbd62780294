/*
 * Checks TWebPage, which puts a browser view in its own place in a dialog. The page can be made
 * before the dialog shows, after it shows, or from a control in a dialog resource. In each case
 * the view must take over the page's rectangle, handle and position among the dialog's child
 * windows. The page, not the view, stays in the dialog's control list. A headless script runs any
 * deferred step once the dialog is on screen and then closes it.
 */
#include "shell/web_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/dialog.h"
#include "platform/kit/resource_script.h"
#include "tests/shell/shell_fixture.h"

namespace kx::shell {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;

class WebPageTest : public kxtest::ShellTest {};

// Answers the index of child among the parent's child windows, or the number of children when
// child is not among them.
std::size_t windowOrder(const kit::TWindow& parent, const kit::TWindow* child) {
    const auto& children = parent.Children();
    return static_cast<std::size_t>(
        std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == child; }) -
        children.begin());
}

// Made before the dialog shows, after it shows, and bound to a resource control: in every case the browser
// takes the control's place, rectangle and window order, and the page stands for its handle.
TEST_F(WebPageTest, TheBrowserTakesTheControlsPlaceWhicheverWayItStarts) {
    struct Case {
        std::string cName;
        std::function<std::shared_ptr<kit::TDialog>()> makeDialog;
        // Makes the page; `later` runs once the dialog is on the screen.
        std::function<void(kit::TDialog&, TWebPage&, std::function<void()>& later)> makePage;
        kit::Rect rect;
    };
    const std::string url = "file:///tmp/pagina.html";
    const std::vector<Case> cases = {
        {"before the dialog shows", [] { return kit::TDialog::NewInMemory(0, 0, 300, 400, "Pagina"); },
         [&](kit::TDialog& dlg, TWebPage& page, std::function<void()>&) {
             page.New(10, 20, 200, 150, &dlg, url);
         },
         kit::Rect::fromSize(10, 20, 200, 150)},
        {"once the dialog shows", [] { return kit::TDialog::NewInMemory(0, 0, 300, 400, "Pagina"); },
         [&](kit::TDialog& dlg, TWebPage& page, std::function<void()>& later) {
             later = [&] { page.New(10, 20, 200, 150, &dlg, url); };
         },
         kit::Rect::fromSize(10, 20, 200, 150)},
        {"from a resource",
         [] { return kit::TDialog::New(kit::ResourceName("ACERCADEEX")); },
         [&](kit::TDialog& dlg, TWebPage& page, std::function<void()>&) { page.ReDefine(101, &dlg, url); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cName);
        auto dialog = c.makeDialog();
        auto page = std::make_shared<TWebPage>();
        std::function<void()> later;
        c.makePage(*dialog, *page, later);
        // In the resource case the rectangle comes from the resource. It is read here, before the
        // view exists, and later compared with the view's rectangle.
        kit::Rect resourceRect = page->GetRect();
        std::size_t order = 0;
        bool wasInOrder = false;
        ScopedHeadless headless(Script()
                                    .Run([&] {
                                        // The deferred case makes the page here, while the dialog
                                        // is showing. The order is taken right after, before
                                        // anything else runs.
                                        if (later) later();
                                        order = windowOrder(*dialog, page.get());
                                        wasInOrder = order < dialog->Children().size();
                                    })
                                    .Close());
        dialog->Activate();
        kit::TWebView* view = page->View();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(page->hWnd, view->hWnd);
        EXPECT_EQ(kit::WindowFromHandle(page->hWnd), view);
        EXPECT_EQ(view->GetRect(), c.rect.empty() ? resourceRect : c.rect);
        EXPECT_TRUE(view->IsVisible());
        EXPECT_EQ(view->cUrl, url);
        EXPECT_FALSE(wasInOrder);  // its own window left the order at once
        // The view sits among the dialog's child windows in the page's place. It is counted in
        // aControls zero times, while the page is counted once.
        EXPECT_LT(windowOrder(*dialog, view), dialog->Children().size());
        EXPECT_EQ(std::count(dialog->aControls.begin(), dialog->aControls.end(), page), 1);
        EXPECT_EQ(std::count_if(dialog->aControls.begin(), dialog->aControls.end(),
                                [&](const auto& c) { return c.get() == view; }),
                  0);
    }
}

TEST_F(WebPageTest, SourcesGivenBeforeTheViewExistsReachIt) {
    auto dialog = kit::TDialog::NewInMemory(0, 0, 300, 400, "Pagina");
    auto page = std::make_shared<TWebPage>();
    page->New(0, 0, 300, 200, dialog.get(), "demo:///inicio");
    // The source is added before any view exists. Activate creates the view, which must then serve
    // "demo:" addresses through that source.
    page->AddSource("demo", [](const std::string& cUrl) {
        return std::optional<kit::WebContent>(kit::WebContent{"<p>" + cUrl + "</p>", "text/html"});
    });
    EXPECT_EQ(page->View(), nullptr);
    ScopedHeadless headless(Script().Close());
    dialog->Activate();
    ASSERT_NE(page->View(), nullptr);
    // Fetch answers the content the source built from the address, wrapped in <p>.
    std::optional<kit::WebContent> content = page->View()->Fetch("demo:///inicio");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->cBytes, "<p>demo:///inicio</p>");
    EXPECT_EQ(page->cUrl, "demo:///inicio");
    EXPECT_EQ(page->ClassName(), "TWEBPAGE");
}

}  // namespace
}  // namespace kx::shell
