// A message box laid out the way the library's alert box is: icon, word-wrapped text measured with
// DT_CALCRECT, a right-aligned row of buttons, an optional self-closing timer, answered through the script.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/icon.h"
#include "platform/kit/image.h"
#include "platform/kit/system_metrics.h"
#include "platform/kit/timer.h"
#include "platform/rt/clock.h"
#include "tests/support/manual_clock.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

struct Box {
    std::shared_ptr<TDialog> dialog;
    Rect textRect;
    int result = 0;
};

// Builds and runs the box; returns the button pressed (1-based) or 0.
int alert(const std::string& message, std::vector<std::string> captions, const std::string& title, int icon,
          int seconds = 0, Rect* textRect = nullptr) {
    auto font = TFont::New("Ms Sans Serif", 0, GETDEFAULTFONTHEIGHT());
    auto dialog = TDialog::NewInMemory(0, 0, 100, 100, title, font);
    dialog->cKind = "message box";
    dialog->oIcon = TIcon::System(icon);
    int result = 0;
    std::shared_ptr<TTimer> timer;
    Rect text;
    // bInit runs when Activate starts the dialog, so every size below comes from the font before
    // the box is shown. The lambdas capture the locals by reference, and alert reads result and
    // text only after Activate has returned.
    dialog->bInit = [&] {
        CurrentBackend().MessageBeep(48);
        // The button unit is the font's line height plus 3. Buttons are bh + 8 tall, and the
        // vertical layout is counted in multiples of bh.
        int bh = font->Metrics().tmHeight + 3;
        // The text width is the one-line extent plus 10, capped at 375, so a long message wraps at
        // 375 pixels.
        int tw = std::min(375, font->TextExtent(message).cx + 10);
        int bw = 0;
        for (auto& c : captions)
            bw = std::max(bw, font->TextExtent(c).cx + 40);
        // Each button is as wide as the widest caption plus 40, and each slot adds 10 pixels
        // between buttons.
        int rw = (bw + 10) * static_cast<int>(captions.size());
        // The client must fit either the icon margin plus the text (tw + 120) or the button row
        // (rw + 80), whichever is wider. With two captions and bw 60, rw is 140 and cw is max(tw +
        // 120, 220).
        int cw = std::max(70 + tw + 50, 50 + rw + 50 - 20);
        Rect calc{1, 1, 30, tw};
        // This 1 x 1 surface only gives the measuring canvas a cairo context. The canvas block
        // closes before the context and surface are destroyed.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* cr = cairo_create(s);
        int th;
        {
            Canvas measure(cr);
            measure.SelectFont(font);
            // With DT_CALCRECT nothing is drawn, and the return value is the height of the wrapped
            // text. The extra 15 leaves room below it.
            th = measure.DrawText(message, calc, DT_CALCRECT | DT_WORDBREAK) + 15;
        }
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        // The client height is three button units, the text, a 4-pixel gap and one button row. The
        // caption height is added when the window is sized.
        int ch = 3 * bh + th + 4 + (bh + 8);
        dialog->Move(0, 0, cw + 8, ch + GetSystemMetrics(SM_CYCAPTION));
        dialog->Center();
        // Rectangles run top, left, bottom, right. The text starts 2 * bh down and 70 across,
        // which leaves room for the icon.
        text = {2 * bh, 70, 2 * bh + th, 70 + tw};
        for (std::size_t i = 0; i < captions.size(); ++i) {
            // Slots are counted back from the right edge. With two buttons and bw 60, the first
            // starts at cw - 140 and the second at cw - 70, so the row ends 10 pixels short of cw.
            int left = cw - (bw + 10) * static_cast<int>(captions.size() - i);
            std::make_shared<TButton>()->New(
                2 * bh + th + 4, left, captions[i], dialog.get(),
                [&, i] {
                    // The result is 1-based so that 0 can mean that no button was pressed. The
                    // timer is ended as well as the dialog.
                    result = static_cast<int>(i) + 1;
                    if (timer) timer->End();
                    dialog->End();
                },
                bw, bh + 8, 0, font);
        }
        // The paint handler draws the message with DT_WORDBREAK into a copy of the measured
        // rectangle, so text itself stays as measured.
        dialog->bPainted = [&, bh](Canvas& hDC) {
            hDC.SetBkMode(TRANSPARENT);
            hDC.SelectFont(font);
            Rect r = text;
            hDC.DrawText(message, r, DT_WORDBREAK);
            dialog->oIcon->Draw(hDC, bh, 18);
        };
        if (seconds) {
            // The period is given in milliseconds. When the timer fires it ends itself and the
            // dialog, which leaves result at 0.
            timer = TTimer::New(
                static_cast<unsigned>(seconds) * 1000,
                [&] {
                    timer->End();
                    dialog->End();
                },
                dialog.get());
            timer->Activate();
        }
    };
    dialog->Activate();
    if (textRect) *textRect = text;
    return result;
}

TEST(AlertBox, IsRecordedWithItsTitleTextCaptionsAndIconAndAnswersTheButtonPressed) {
    // Control 101 is the second button, since the buttons get ids 100 and 101, so the answer is 2.
    ScopedHeadless headless(Script().Click(101).In("Pregunta"));
    EXPECT_EQ(alert("Primera línea\r\nsegunda", {"&Sí", "&No"}, "Pregunta", IDI_QUESTION), 2);
    const auto& record = headless->Recordings().at(0);
    EXPECT_EQ(record.cKind, "message box");
    EXPECT_EQ(record.nIcon, IDI_QUESTION);
    EXPECT_EQ(record.aCaptions, (std::vector<std::string>{"&Sí", "&No"}));
    EXPECT_EQ(record.aControlIds, (std::vector<int>{100, 101}));
    // The \r\n in the message splits it into two recorded lines.
    EXPECT_EQ(std::count(record.aTexts.begin(), record.aTexts.end(), "Primera línea"), 1);
    EXPECT_EQ(std::count(record.aTexts.begin(), record.aTexts.end(), "segunda"), 1);
    EXPECT_EQ(headless->Beeps(), std::vector<unsigned>{48});
}

TEST(AlertBox, ClosesItselfWhenItsTimerFiresAndEscapeLeavesNoResult) {
    kxtest::ManualClock clock;
    {
        ScopedHeadless headless(
            Script().Advance(2999).Run([] {}).Advance(1).Run([] { ADD_FAILURE() << "still open"; }));
        EXPECT_EQ(alert("Se cierra sola", {"&Aceptar"}, "Aviso", IDI_HAND, 3), 0);
        // The step that never ran is the one left in the script.
        EXPECT_EQ(headless->GetScript().Size(), 1u);
    }
    ScopedHeadless headless(Script().Key(VK_ESCAPE));
    // Escape closes the box without pressing a button, so result stays 0.
    EXPECT_EQ(alert("Escape", {"&Aceptar"}, "Aviso", IDI_HAND), 0);
}

TEST(AlertBox, LongTextWrapsInsideTheMeasuredWidth) {
    ScopedHeadless headless(Script().Click(100));
    std::string words;
    // Thirty words are much wider than 375 pixels, so the text width is capped and the text must
    // wrap.
    for (int i = 0; i < 30; ++i)
        words += "palabra" + std::to_string(i) + " ";
    Rect text;
    EXPECT_EQ(alert(words, {"&Aceptar"}, "Largo", IDI_ASTERISK, 0, &text), 1);
    EXPECT_EQ(text.width(), 375);
    auto font = TFont::New("Ms Sans Serif", 0, GETDEFAULTFONTHEIGHT());
    int lines = 0;
    for (auto& t : headless->Recordings().at(0).aTexts) {
        if (t.find("palabra") == std::string::npos) continue;
        ++lines;
        EXPECT_LE(font->TextExtent(t).cx, 375) << t;
    }
    EXPECT_GE(lines, 3);
    // Taking away the 15 pixels that alert adds gives the measured height, which must hold every
    // recorded line.
    EXPECT_GE(text.height() - 15, lines * font->Metrics().tmHeight);
}

}  // namespace
}  // namespace kx::kit
