// In real windows under Xvfb: the agenda opened from its option shows its bar and its cards in the host's
// main window, and the card dialog opens over it; their pictures are kept in artifacts/.

#include <wx/app.h>

#include <cstdlib>
#include <filesystem>

#include "agenda/agenda_session.h"
#include "agenda/agenda_window.h"
#include "agenda/card_dialog.h"
#include "agenda/registration.h"
#include "menus/option_registry.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/kit/timer.h"
#include "platform/rt/clock.h"
#include "platform/rt/text.h"
#include "tests/agenda/agenda_fixture.h"
#include "tests/support/xvfb.h"

namespace kx::agenda {
namespace {

// Runs the agenda in real wx windows on an Xvfb display instead of the headless backend, building
// the options, fonts, frame and hooks by hand as AgendaTest does.
class AgendaRealWindow : public kxtest::LooksTest {
  protected:
    void SetUp() override {
        KXTEST_REQUIRE_XVFB(xvfb);
        // KX_HEADLESS is unset before the display backend is installed, and the backend must turn
        // out to be the wx one.
        unsetenv("KX_HEADLESS");
        ASSERT_TRUE(kit::wx::InstallDisplayBackend());
        backend = dynamic_cast<kit::wx::WxBackend*>(&kit::CurrentBackend());
        ASSERT_NE(backend, nullptr);
        // The fixture's clock is taken out of use for the run and put back by TearDown.
        rt::setClock(nullptr);
        registerFunctions();
        db::registerEngineFunctions();
        resetSession();
        makeFonts({{1, "Arial"}});
        menus::OptionTables tables;
        item = std::make_shared<kit::TMenuItem>();
        tables.Record(1, item, "Agenda", "2");
        menus::InstallOptions(tables, nullptr);
        frame = std::make_shared<kit::TMdiFrame>();
        frame->New(20, 20, 580, 820, "kxdemo");
        hooks.mainWindow = frame.get();
        host::SetHooks(&hooks);
    }
    void TearDown() override {
        // Hooks and options are removed first, and the frame is released before the backend is
        // cleared, so no window outlives its backend.
        host::SetHooks(nullptr);
        menus::EmptyOptions();
        resetSession();
        frame.reset();
        kit::SetBackend(nullptr);
        rt::setClock(&clock);
    }
    void keep(const std::shared_ptr<kit::Image>& picture, const char* name) {
        // A null capture fails the test; otherwise the picture is written as a PNG under
        // artifacts/ in the working folder, which is made if missing.
        ASSERT_NE(picture, nullptr);
        const auto folder = std::filesystem::current_path() / "artifacts";
        std::filesystem::create_directories(folder);
        picture->SavePng(folder / name);
    }

    kxtest::XvfbSession xvfb;  // first made, last gone: the windows go while the display is there
    kit::wx::WxBackend* backend = nullptr;
    kxtest::AgendaHooks hooks;
    std::shared_ptr<kit::TMdiFrame> frame;
    std::shared_ptr<kit::TMenuItem> item;
};

// The checks run inside timers because frame->Activate() does not return until the frame ends.
// After 300 ms the outer timer opens the agenda and arms a second timer, and that second timer
// captures and ends the card dialog.
TEST_F(AgendaRealWindow, TheAgendaAndItsCardOpenInTheMainWindow) {
    std::shared_ptr<kit::Image> agendaPicture, cardPicture;
    std::size_t buttons = 0;
    std::int64_t rows = 0;
    std::string cardTitle;
    std::shared_ptr<kit::TTimer> start, card;
    start = kit::TTimer::New(300, [&] {
        // Deactivating first keeps the timer from firing again while its handler is still running.
        start->DeActivate();
        AGENDA();
        auto window = session().oWnd.lock();
        ASSERT_NE(window, nullptr);
        buttons = window->oBar ? window->oBar->aControls.size() : 0;
        auto l = session().oBrw.lock();
        rows = l->nLen;
        // The 500 ms timer fires while ADDFICHA's dialog is up and ends every top-level dialog
        // that has not ended yet, recording its caption and picture.
        card = kit::TTimer::New(500, [&] {
            card->DeActivate();
            for (kit::TWindow* w : kit::TopLevelWindows())
                if (auto* dialog = dynamic_cast<kit::TDialog*>(w); dialog && !dialog->lEnded()) {
                    cardTitle = dialog->cCaption;
                    cardPicture = backend->CaptureClient(*dialog);
                    dialog->End();
                }
        });
        card->Activate();
        for (int n = 0; n < 20; ++n)
            wxYield();
        agendaPicture = backend->CaptureClient(*frame);
        // Returns once the card timer has ended the dialog; the agenda window and the frame are
        // then ended, which makes frame->Activate() return.
        ADDFICHA(*session().oBrw.lock(), false);
        window->End();
        frame->End();
    });
    start->Activate();
    frame->Activate();
    // Nine bar buttons, and one row, which is the seed example card.
    EXPECT_EQ(buttons, 9u);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(cardTitle, rt::toCp1252(" Añadir ficha"));
    // The option's check mark is cleared again once the agenda window has ended.
    EXPECT_FALSE(item->lChecked);
    keep(agendaPicture, "agenda.png");
    keep(cardPicture, "agenda_ficha.png");
}

}  // namespace
}  // namespace kx::agenda
