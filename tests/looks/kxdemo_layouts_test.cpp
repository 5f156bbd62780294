// kxdemo's list windows go through the user's stored layout: closed somewhere else they open there again,
// and "Entorno", called by name as its menu calls it, sends them back to their own place.

#include "host/kxdemo/demo_windows.h"
#include "host/kxdemo/main_window.h"
#include "host/kxdemo/session.h"
#include "looks/layout_reading.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/rt/registry.h"
#include "tests/looks/looks_fixture.h"

namespace kx::looks {
namespace {

class KxdemoLayouts : public kxtest::LooksTest {
  protected:
    // Layout reading is reset on both sides so that layouts cached by other tests cannot place
    // these windows.
    KxdemoLayouts() {
        resetLayoutReading();
        kxdemo::MakeMainWindow();
    }
    ~KxdemoLayouts() override {
        kxdemo::ForgetMainWindow();
        resetLayoutReading();
    }
};

TEST_F(KxdemoLayouts, AListWindowComesBackWhereItWasClosedUntilEntornoErasesTheLayouts) {
    makeColorW();
    makeFonts({});
    kit::TMdiChild& first = kxdemo::OpenHooksWindow();
    const kit::Rect own = first.GetRect();
    // The window is moved down 40 and right 30 and shrunk, so the stored layout differs from its
    // own place.
    first.Move(own.top + 40, own.left + 30, own.width() - 100, own.height() - 60);
    const kit::Rect moved = first.GetRect();
    ASSERT_TRUE(first.End());
    EXPECT_NE(dbfread("CnfBrw07.dbf").find("CTITULO=\"Ganchos\""), std::string::npos);

    kit::TMdiChild& again = kxdemo::OpenHooksWindow();
    EXPECT_EQ(again.GetRect(), moved);
    ASSERT_TRUE(again.End());

    {
        // Click 552 answers Entorno's dialog. Afterwards CnfBrw07.dbf must be gone and the window
        // must open at its own rectangle again.
        kit::headless::ScopedHeadless headless(kit::headless::Script().Click(552));
        rt::callFunction("ENTORNO", {});
    }
    EXPECT_FALSE(std::filesystem::exists(startFile("CnfBrw07.dbf")));
    EXPECT_EQ(kxdemo::OpenHooksWindow().GetRect(), own);
}

TEST_F(KxdemoLayouts, AListWindowStillOpenWhenTheSessionEndsKeepsItsLayout) {
    makeColorW();
    makeFonts({});
    kit::TMdiChild& open = kxdemo::OpenHooksWindow();
    const kit::Rect own = open.GetRect();
    open.Move(own.top + 20, own.left + 10, own.width() - 50, own.height() - 30);
    const kit::Rect moved = open.GetRect();

    // Ending the session with the window still open must store its layout just as closing it does.
    ASSERT_TRUE(kxdemo::EndSession(false));
    EXPECT_NE(dbfread("CnfBrw07.dbf").find("CTITULO=\"Ganchos\""), std::string::npos);
    EXPECT_EQ(kxdemo::OpenHooksWindow().GetRect(), moved);
}

}  // namespace
}  // namespace kx::looks
