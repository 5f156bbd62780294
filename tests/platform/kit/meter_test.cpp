/*
 * Checks TMeter, a bar bound to a value that shows progress against a total. Setting clamps the
 * value into 0..total and writes it back through the block. A setting of one per cent of the total
 * or more repaints and serves pending messages. The meter paints its bar, pane and label in the
 * colours given to New, and each test gets a fresh in-memory dialog and a meter with a total of
 * 1000.
 */
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/message_loop.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;

class Meter : public ::testing::Test {
  protected:
    void SetUp() override {
        dialog = TDialog::NewInMemory(0, 0, 100, 300, "Progreso");
        meter = std::make_shared<TMeter>();
        // The total is 1000; the drawing test checks 0xC0C0C0 as the pane colour and 0xFF0000 as
        // the bar colour.
        meter->New(10, 10, SetGetBlock(value), 1000, dialog.get(), 200, 16, nullptr, "PROCESO", false,
                   0xC0C0C0, 0x808080, 0xFF0000, 0x00FFFF);
    }
    ScopedHeadless headless;
    rt::Value value = rt::Value::integer(0);
    std::shared_ptr<TDialog> dialog;
    std::shared_ptr<TMeter> meter;
};

TEST_F(Meter, SettingClampsToTheTotalAndStoresThroughItsBlock) {
    struct Case {
        double set, total, expected;
    };
    // Worked cases: -5 clamps to 0, 1500 clamps to the total of 1000, and with a total of 0 even 7
    // becomes 0.
    for (Case c : {Case{-5, 1000, 0}, Case{1500, 1000, 1000}, Case{250, 1000, 250}, Case{7, 0, 0}}) {
        meter->nTotal = c.total;
        meter->Set(c.set);
        EXPECT_EQ(meter->nActual, c.expected) << c.set << " of " << c.total;
        EXPECT_EQ(value.asDouble(), c.expected);
    }
}

TEST_F(Meter, FromOnePerCentOnEverySettingRepaintsAndProcessesPendingMessages) {
    struct Case {
        double total, set;
        bool processes;
    };
    // 9 of 1000 is 0.9 per cent and does not process; 10 of 1000 is exactly one per cent and does;
    // a total of 0 never does; 1 of 50 is two per cent and does.
    for (Case c : {Case{1000, 9, false}, Case{1000, 10, true}, Case{1000, 500, true}, Case{0, 5, false},
                   Case{50, 1, true}}) {
        meter->nTotal = c.total;
        int handled = 0;
        dialog->bKeyDown = [&](unsigned, unsigned) {
            ++handled;
            return true;
        };
        dialog->PostMsg(WM_KEYDOWN, VK_F1);
        meter->Set(c.set);
        EXPECT_EQ(handled, c.processes ? 1 : 0) << c.set << " of " << c.total;
        // Drains the key press when Set left it, so the next case starts with an empty queue.
        SysRefresh();
        dialog->bKeyDown = nullptr;
    }
}

TEST_F(Meter, DrawsItsBarTextAndPercentageInItsColours) {
    dialog->bStart = [&] {
        meter->Set(500);
        auto shot = headless->Snapshot(*dialog);
        Point origin = dialog->ClientOrigin();
        // Half of 1000 fills the left half: two pixels into the meter is bar colour, while 197 of
        // its 200 pixels is still pane.
        int y = origin.y + 10 + 2;
        EXPECT_EQ(shot->PixelAt(origin.x + 10 + 2, y), 0xFF0000u);    // bar
        EXPECT_EQ(shot->PixelAt(origin.x + 10 + 197, y), 0xC0C0C0u);  // pane
        dialog->End();
    };
    dialog->Activate();
    EXPECT_EQ(meter->Label(), "PROCESO  50%");
    meter->lPercentage = false;
    EXPECT_EQ(meter->Label(), "PROCESO");
    const auto& texts = headless->Recordings().at(0).aTexts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "PROCESO  50%"), texts.end());
}

}  // namespace
}  // namespace kx::kit
