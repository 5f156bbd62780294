/*
 * Checks the alert box behind the MSG* wrappers through the headless backend, which plays a script
 * of clicks, keys and timers and records each box. The tests cover line breaks, timed closing,
 * results by button, Escape and close, the icon and beep for each case, layout geometry and touch
 * mode. Each test starts from a clean foundation state and uses a manual clock, so timed boxes do
 * not really wait. The file also checks LNOTEMPTY and the hand cursor for buttons.
 */
#include "foundation/message_box.h"

#include "foundation/dialog_font.h"
#include "foundation/hand_cursor.h"
#include "foundation/messages.h"
#include "foundation/validators.h"
#include "foundation_fixture.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/icon.h"
#include "platform/kit/messages.h"
#include "platform/kit/system_metrics.h"
#include "platform/kit/window.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tests/support/manual_clock.h"

namespace kf = kx::foundation;
using kx::kit::headless::ScopedHeadless;
using kx::kit::headless::Script;
using kx::rt::Value;
using namespace kx::rt::literals;

namespace {

// Button ids start here, so the nth button is 100 + n, as the Wrappers loop clicks.
constexpr int kFirstButton = 101;

// Captions are converted to Cp1252 because the literals are UTF-8 and the box compares Cp1252
// text.
Value captions(std::initializer_list<const char*> list) {
    Value array = Value::newArray();
    for (const char* caption : list)
        array.array().push(Value::string(kx::rt::toCp1252(caption)));
    return array;
}

// The box's own font is used, so measured extents match the layout's.
std::shared_ptr<kx::kit::TFont> boxFont() {
    return kx::kit::TFont::New("Ms Sans Serif", kf::NFONTVSIZE(), kf::NFONTHSIZE());
}

bool drew(const kx::kit::headless::Recorded& box, const std::string& text) {
    return std::find(box.aTexts.begin(), box.aTexts.end(), text) != box.aTexts.end();
}

}  // namespace

class MessageBox : public kxtest::FoundationTest {
  protected:
    kxtest::ManualClock clock;
};

TEST_F(MessageBox, LineBreaks) {
    // Both ";" and "\n\r" become CRLF, and an existing CRLF is left alone.
    EXPECT_EQ(kf::AlertText("uno;dos"), "uno\r\ndos");
    EXPECT_EQ(kf::AlertText("uno\n\rdos"), "uno\r\ndos");
    EXPECT_EQ(kf::AlertText("uno\r\ndos"), "uno\r\ndos");
}

// An integer in place of buttons is a number of seconds. The timer closes the box, which answers
// 0, and the manual clock records exactly 3 seconds slept.
TEST_F(MessageBox, SecondsCloseTheBoxByItselfWithNoButtonPressed) {
    ScopedHeadless headless(Script().FireTimer());
    EXPECT_EQ(kf::_ALERT("uno;dos", Value::integer(3)), 0);
    const auto& box = headless->Recordings().at(0);
    EXPECT_EQ(box.cKind, "message box");
    EXPECT_EQ(box.cTitle, "Atención"_cp);
    EXPECT_EQ(box.nIcon, kx::kit::IDI_HAND);
    EXPECT_EQ(box.aCaptions, std::vector<std::string>{"&Aceptar"});
    EXPECT_TRUE(drew(box, "uno") && drew(box, "dos"));
    EXPECT_EQ(headless->Beeps(), std::vector<unsigned>{48});
    EXPECT_EQ(clock.slept(), std::chrono::seconds(3));
}

TEST_F(MessageBox, ResultsByHowTheBoxWasGivenItsButtonsAndClosed) {
    struct Case {
        const char* name;
        Value buttons;
        std::optional<int> icon;
        Script script;
        int result;
        int shownIcon;
        unsigned beep;
    };
    // An integer with a click answers 1. A nil or empty button list answers 0 even when clicked.
    // Escape or the close box answers 0. The expected icon and beep follow the button count and
    // the icon argument, and icon 7 matches the default for one caption.
    Case cases[] = {
        {"seconds, button pressed first", Value::integer(3), {}, Script().Click(kFirstButton), 1, 32513, 48},
        {"no buttons answer 0", Value(), {}, Script().Click(kFirstButton), 0, 32513, 48},
        {"an empty list answers 0", Value::newArray(), {}, Script().Click(kFirstButton), 0, 32513, 48},
        {"two captions: question",
         captions({"&Sí", "&No"}),
         {},
         Script().Click(kFirstButton + 1),
         2,
         32514,
         32},
        {"icon 7 is the stop icon", captions({"A"}), 7, Script().Click(kFirstButton), 1, 32513, 48},
        {"exclamation", captions({"A"}), 3, Script().Click(kFirstButton), 1, 32515, 64},
        {"information", captions({"A"}), 4, Script().Click(kFirstButton), 1, 32516, 0},
        {"Escape answers 0", captions({"A", "B"}), {}, Script().Key(kx::kit::VK_ESCAPE), 0, 32514, 32},
        {"close box answers 0", captions({"A"}), {}, Script().Close(), 0, 32513, 48},
    };
    for (Case& c : cases) {
        ScopedHeadless headless(std::move(c.script));
        EXPECT_EQ(kf::_ALERT("Mensaje", c.buttons, "Prueba", c.icon), c.result) << c.name;
        EXPECT_EQ(headless->Recordings().at(0).nIcon, c.shownIcon) << c.name;
        EXPECT_EQ(headless->Beeps(), std::vector<unsigned>{c.beep}) << c.name;
    }
}

// The layout formulas are as follows. bh is |font height| + 3. bw is the width of "&Reintentar" +
// 40. tw is the text width + 10. cw is the larger of 70 + tw + 50 and 50 + 2(bw + 10) + 30. ch is
// 3bh + th + 4 + bh + 8. Buttons sit right-aligned, each bw + 10 to the left of the next. For
// example, with bw 80 the buttons need 260 pixels.
TEST_F(MessageBox, LayoutOfAShortMessageWithTwoButtons) {
    auto font = boxFont();
    std::vector<std::string> buttons{"&Reintentar", "Cancelar"};
    kf::AlertLayout layout = kf::LayOutAlert("Hola", buttons, *font, false);
    int bh = std::abs(kf::NFONTHSIZE()) + 3;
    int bw = font->TextExtent("&Reintentar").cx + 40;
    EXPECT_EQ(layout.bh, bh);
    EXPECT_EQ(layout.tw, font->TextExtent("Hola").cx + 10);
    EXPECT_EQ(layout.bw, bw);
    EXPECT_EQ(layout.cw, std::max(70 + layout.tw + 50, 50 + 2 * (bw + 10) + 30));
    EXPECT_EQ(layout.th, font->Metrics().tmHeight + 15);
    EXPECT_EQ(layout.ch, 3 * bh + layout.th + 4 + bh + 8);
    EXPECT_EQ(layout.textRect, (kx::kit::Rect{2 * bh, 70, 2 * bh + layout.th, 70 + layout.tw}));
    EXPECT_EQ(layout.iconAt, (kx::kit::Point{18, bh}));
    ASSERT_EQ(layout.buttons.size(), 2u);
    EXPECT_EQ(layout.buttons[1],
              kx::kit::Rect::fromSize(2 * bh + layout.th + 4, layout.cw - (bw + 10), bw, bh + 8));
    EXPECT_EQ(layout.buttons[0].left, layout.buttons[1].left - (bw + 10));
    EXPECT_EQ(kf::LayOutAlert("Hola", buttons, *font, true).bh, bh + 18);
}

// The width comes from the first 79-character memo line, trimmed, plus 10, and is capped at 375.
// Seventy-nine W characters hit that cap.
TEST_F(MessageBox, OneLongLineIsMeasuredByItsFirstWrappedPieceAndWrapsWithin375Pixels) {
    auto font = boxFont();
    std::string words = kx::rt::replicate("palabra ", 25);  // 200 characters: one line under 254
    kf::AlertLayout layout = kf::LayOutAlert(words, {"&Aceptar"}, *font, false);
    std::string firstPiece(kx::rt::alltrim(kx::rt::memoLine(words, 79, 1)));
    EXPECT_EQ(layout.tw, std::min(font->TextExtent(firstPiece).cx + 10, 375));
    EXPECT_LE(layout.tw, 375);
    EXPECT_GT(layout.th, 2 * font->Metrics().tmHeight + 15);  // wraps onto several lines

    std::string wide = kx::rt::replicate("W", 79);
    EXPECT_EQ(kf::LayOutAlert(wide, {"&Aceptar"}, *font, false).tw, 375);
}

// LISTACTIL switches touch mode. The box's height is read while it is shown, and the function is
// set back to false before the layout is measured.
TEST_F(MessageBox, TouchModeMakesTallerLinesAndTheBoxFitsItsLayout) {
    auto shownHeight = [](bool touch) {
        kx::rt::registerFunction("LISTACTIL", [touch](kx::rt::Args) { return Value::logical(touch); });
        int height = 0;
        ScopedHeadless headless(
            Script().Run([&] { height = kx::kit::TopLevelWindows().back()->nHeight(); }).Click(kFirstButton));
        EXPECT_EQ(kf::_ALERT("Hola", captions({"A"})), 1);
        return height;
    };
    int plain = shownHeight(false);
    int touch = shownHeight(true);
    kx::rt::registerFunction("LISTACTIL", [](kx::rt::Args) { return Value::logical(false); });
    auto layout = kf::LayOutAlert("Hola", {"A"}, *boxFont(), false);
    EXPECT_EQ(plain, layout.ch + kx::kit::GetSystemMetrics(kx::kit::SM_CYCAPTION));
    // bh appears four times in ch (3bh + bh), so touch's extra 18 per bh adds 72.
    EXPECT_EQ(touch - plain, 4 * 18);  // three lines and the buttons' height
}

// A pressed number n clicks id 100 + n, and 0 sends Escape. Wrappers that return nothing are given
// a result of 0 by a comma expression, while boolean ones are widened with int{}.
TEST_F(MessageBox, Wrappers) {
    struct Case {
        const char* name;
        std::function<int()> show;
        int pressed;  // button number, 0 for Escape
        int result;
        std::string title;
        std::vector<std::string> captions;
        int icon;
    };
    const std::string info = "Información"_cp, attention = "Atención"_cp;
    const Case cases[] = {
        {"info", [] { return kf::MSGINFO(Value::integer(5)), 0; }, 1, 0, info, {"Aceptar"}, 32516},
        {"stop", [] { return kf::MSGSTOP(Value::string("x")); }, 1, 1, info, {"Aceptar"}, 32513},
        {"stop closed", [] { return kf::MSGSTOP(Value::string("x")); }, 0, 0, info, {"Aceptar"}, 32513},
        {"alert",
         [] { return kf::MSGALERT(Value::string("x"), "Aviso"); },
         1,
         1,
         "Aviso",
         {"Aceptar"},
         32515},
        {"yes", [] { return int{kf::MSGYESNO(Value::string("x"))}; }, 1, 1, info, {"&Sí"_cp, "&No"}, 32514},
        {"no", [] { return int{kf::MSGYESNO(Value::string("x"))}; }, 2, 0, info, {"&Sí"_cp, "&No"}, 32514},
        {"retry",
         [] { return int{kf::MSGRETRYCANCEL(Value())}; },
         1,
         1,
         attention,
         {"&Reintentar", "Cancelar"},
         32514},
        {"cancel",
         [] { return int{kf::MSGRETRYCANCEL(Value())}; },
         0,
         0,
         attention,
         {"&Reintentar", "Cancelar"},
         32514},
        {"no first", [] { return int{kf::MSGNOYES(Value())}; }, 1, 1, attention, {"&No", "&Sí"_cp}, 32514},
        {"yes second", [] { return int{kf::MSGNOYES(Value())}; }, 2, 0, attention, {"&No", "&Sí"_cp}, 32514},
        {"debug", [] { return kf::MSGDEBUG(), 0; }, 1, 0, ".", {"Aceptar"}, 32516},
    };
    for (const Case& c : cases) {
        Script script;
        if (c.pressed == 0)
            script.Key(kx::kit::VK_ESCAPE);
        else
            script.Click(100 + c.pressed);
        ScopedHeadless headless(std::move(script));
        EXPECT_EQ(c.show(), c.result) << c.name;
        const auto& box = headless->Recordings().at(0);
        EXPECT_EQ(box.cTitle, c.title) << c.name;
        EXPECT_EQ(box.aCaptions, c.captions) << c.name;
        EXPECT_EQ(box.nIcon, c.icon) << c.name;
    }
}

// A non-text value such as the integer 5 is drawn as its text "5".
TEST_F(MessageBox, AnyValueIsShownAsText) {
    ScopedHeadless headless(Script().Click(kFirstButton));
    kf::MSGINFO(Value::integer(5));
    EXPECT_TRUE(drew(headless->Recordings().at(0), "5"));
}

// Each kind of empty value shows the "Valor no Aceptado" box and answers false. A non-blank text
// answers true without any box.
TEST_F(MessageBox, NotEmptyFailsWithItsMessageOnEmptyValuesOnly) {
    const Value empties[] = {Value::string("   "),  Value::integer(0), Value::emptyDate(),
                             Value::logical(false), Value(),           Value::newArray()};
    for (const Value& empty : empties) {
        ScopedHeadless headless(Script().Click(kFirstButton));
        EXPECT_FALSE(kf::LNOTEMPTY(empty));
        const auto& box = headless->Recordings().at(0);
        EXPECT_EQ(box.cTitle, "Valor no Aceptado");
        EXPECT_TRUE(drew(box, "Este valor no puede quedar vacío"_cp));
    }
    ScopedHeadless silent;
    EXPECT_TRUE(kf::LNOTEMPTY(Value::string(" x")));
    EXPECT_TRUE(silent->Recordings().empty());
}

// OCURSORHAND gives the hand cursor only to buttons, leaving the label alone and skipping nullptr.
// Passing true as the second argument clears it again.
TEST_F(MessageBox, HandCursorGoesToButtonsOnly) {
    kf::loadHandCursor();
    auto dialog = kx::kit::TDialog::NewInMemory(0, 0, 100, 100, "Prueba");
    auto button = std::make_shared<kx::kit::TButton>();
    button->New(1, 1, "A", dialog.get(), nullptr, 10, 10);
    auto label = std::make_shared<kx::kit::TSay>();
    EXPECT_TRUE(kf::OCURSORHAND({button.get(), label.get(), nullptr}));
    EXPECT_EQ(button->oCursor, kf::OHAND());
    EXPECT_EQ(label->oCursor, nullptr);
    kf::OCURSORHAND({button.get()}, true);
    EXPECT_EQ(button->oCursor, nullptr);
}
