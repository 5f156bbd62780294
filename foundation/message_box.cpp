/*
 * Builds and runs the program's alert box. _ALERT normalises its arguments and creates an
 * in-memory dialog. Its init callback sizes the dialog with LayOutAlert, installs a paint callback
 * that draws the text and icon, and adds one button per caption. A button press stores the
 * button's number and ends the dialog, while a positive number in place of a caption list starts a
 * timer that ends it with no answer. The locals result, timer and message are captured by
 * reference and read back after Activate returns.
 */
#include "foundation/message_box.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/dialog_font.h"
#include "foundation/late_calls.h"
#include "platform/kit/backend.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/icon.h"
#include "platform/kit/system_metrics.h"
#include "platform/kit/text_layout.h"
#include "platform/kit/timer.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::foundation {
namespace {

// This caps the text column in pixels; longer lines wrap within it.
constexpr int kMaxTextWidth = 375;
// captions() drops any captions beyond this count.
constexpr std::size_t kMaxButtons = 5;
// Button i has the id 100 + i (clear of IDOK and IDCANCEL, which a dialog treats as closing requests).
constexpr int kFirstButtonId = 100;

struct IconAndSound {
    int icon;
    unsigned sound;
};

// By icon number 1 to 4: stop, question, exclamation, information.
IconAndSound iconAndSound(int nIcon) {
    // Any number outside 2 to 4 gives the stop icon, although _ALERT has already clamped the
    // number to the range 1 to 4.
    switch (nIcon) {
        case 2:
            return {kit::IDI_QUESTION, 32};
        case 3:
            return {kit::IDI_EXCLAMATION, 64};
        case 4:
            return {kit::IDI_ASTERISK, 0};
        default:
            return {kit::IDI_HAND, 48};
    }
}

// True for nil, for 0 and for an empty list, in which case _ALERT answers 0 whatever is pressed.
// Any other value counts as given, negative numbers included.
bool noButtonsGiven(const rt::Value& aButtons) {
    if (aButtons.isArray()) return aButtons.array().size() == 0;
    return aButtons.isNil() || (aButtons.isNumber() && aButtons.asDouble() == 0);
}

// A value that is not a list, such as a number of seconds, gives the single default button. A list
// longer than five is cut to its first five captions.
std::vector<std::string> captions(const rt::Value& aButtons) {
    std::vector<std::string> list;
    if (aButtons.isArray()) {
        for (const rt::Value& caption : aButtons.array().items())
            list.push_back(caption.string());
    }
    if (list.empty()) list.push_back("&Aceptar");
    if (list.size() > kMaxButtons) list.resize(kMaxButtons);
    return list;
}

// Two or more captions give the question icon; anything else gives stop.
int defaultIcon(const rt::Value& aButtons) {
    return aButtons.isArray() && aButtons.array().size() > 1 ? 2 : 1;
}

}  // namespace

std::string AlertText(std::string_view cMsg) {
    return rt::strtran(rt::strtran(cMsg, "\n\r", "\r\n"), ";", "\r\n");
}

AlertLayout LayOutAlert(std::string_view text, const std::vector<std::string>& aButtons,
                        const kit::TFont& font, bool lTouch) {
    AlertLayout layout;
    // The font's height as a logical font gives it: the character height.
    layout.bh = std::abs(font.nHeight()) + (lTouch ? 21 : 3);

    // Each line as the wrap at the default 79 characters gives it, counted as lines of up to 254.
    int widest = 0;
    std::size_t lines = rt::mlCount(text, 254);
    for (std::size_t i = 1; i <= lines; ++i) {
        // Lines are trimmed before they are measured, so leading or trailing blanks do not widen
        // the box.
        std::string line(rt::alltrim(rt::memoLine(text, 79, static_cast<std::int64_t>(i))));
        widest = std::max(widest, font.TextExtent(line).cx);
    }
    // Adds 10 px of margin and caps the result: a widest line of 200 px gives tw 210, and one of
    // 500 px gives 375.
    layout.tw = std::min(widest + 10, kMaxTextWidth);

    int widestCaption = 0;
    for (const std::string& caption : aButtons)
        widestCaption = std::max(widestCaption, font.TextExtent(caption).cx);
    // Each button gets 40 px of padding around the widest caption, so captions 30 px wide give bw
    // 70.
    layout.bw = widestCaption + 40;
    // The row takes bw plus a 10 px gap for each button: two buttons with bw 70 give rw 160.
    int rw = (layout.bw + 10) * static_cast<int>(aButtons.size());
    // Takes the wider of the text column beside the icon and the button row between its margins:
    // with tw 210 and rw 160 this is max(330, 240) = 330.
    layout.cw = std::max(70 + layout.tw + 50, 50 + rw + 50 - 20);

    // DrawText with DT_CALCRECT | DT_WORDBREAK in the rectangle (1, 1, 30, tw).
    int wrapWidth = layout.tw - 1;
    auto wrapped = kit::LayOutText(text, font, wrapWidth, kit::DT_WORDBREAK);
    // The height is the number of wrapped lines times the font's line height, plus 15: three lines
    // of 16 px give 63.
    layout.th = static_cast<int>(wrapped.size()) * font.Metrics().tmHeight + 15;
    // The text starts two line heights down and the buttons sit 4 px below it, each bh + 8 tall,
    // which leaves one line height under them.
    layout.ch = 3 * layout.bh + layout.th + 4 + (layout.bh + 8);

    // The rectangle is given as top, left, bottom and right, so the text starts at x 70, to the
    // right of the icon.
    layout.textRect = {2 * layout.bh, 70, 2 * layout.bh + layout.th, 70 + layout.tw};
    layout.iconAt = {18, layout.bh};
    int top = 2 * layout.bh + layout.th + 4;
    int count = static_cast<int>(aButtons.size());
    for (int i = 1; i <= count; ++i) {
        // This right-aligns the row: with cw 330, bw 70 and two buttons, the buttons start at 170
        // and 250.
        int left = layout.cw - (layout.bw + 10) * (count - i + 1);
        layout.buttons.push_back(kit::Rect::fromSize(top, left, layout.bw, layout.bh + 8));
    }
    return layout;
}

int _ALERT(std::optional<std::string> cMsg, const rt::Value& aButtons, std::optional<std::string> cTitle,
           std::optional<int> nIcon) {
    bool answersNothing = noButtonsGiven(aButtons);
    // The default title is the Spanish "Atención", passed through toCp1252 like every caption.
    std::string title = cTitle ? *cTitle : rt::toCp1252("Atención");
    std::vector<std::string> buttons = captions(aButtons);
    // A missing message is shown as a single blank.
    std::string message = AlertText(cMsg ? *cMsg : " ");
    int icon = nIcon.value_or(defaultIcon(aButtons));
    // An icon number outside 1 to 4 falls back to 1, the stop icon.
    if (icon < 1 || icon > 4) icon = 1;
    IconAndSound look = iconAndSound(icon);
    auto font = kit::TFont::New("Ms Sans Serif", NFONTVSIZE(), NFONTHSIZE());

    // The size given here is replaced in bInit, once the font can be measured.
    auto dialog = kit::TDialog::NewInMemory(0, 0, 100, 100, title, font);
    dialog->cKind = "message box";
    dialog->oIcon = kit::TIcon::System(look.icon);
    int result = 0;
    std::shared_ptr<kit::TTimer> timer;
    kit::TDialog* box = dialog.get();

    dialog->bInit = [&] {
        kit::CurrentBackend().MessageBeep(look.sound);
        // LISTACTIL answers only when some subsystem has registered it; otherwise the flag is
        // false, giving 3 px of extra line height instead of 21.
        bool touch = callIfRegistered("LISTACTIL", {}, rt::Value::logical(false)).asLogical();
        AlertLayout layout = LayOutAlert(message, buttons, *font, touch);
        // The window is the client size plus 8 px of width and the height of the caption bar.
        box->Move(box->nTop, box->nLeft, layout.cw + 8, layout.ch + kit::GetSystemMetrics(kit::SM_CYCAPTION));
        box->Center();
        // The callback copies the layout, font and icon, but it reads the message by reference
        // from _ALERT's frame.
        box->bPainted = [layout, &message, font, iconImage = box->oIcon](kit::Canvas& hDC) {
            hDC.SetBkMode(kit::TRANSPARENT);
            hDC.SelectFont(font);
            kit::Rect area = layout.textRect;
            hDC.DrawText(message, area, kit::DT_WORDBREAK);
            if (iconImage) iconImage->Draw(hDC, layout.iconAt.y, layout.iconAt.x);
        };
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const kit::Rect& r = layout.buttons[i];
            int number = static_cast<int>(i) + 1;
            auto button = std::make_shared<kit::TButton>();
            button->New(
                r.top, r.left, buttons[i], box,
                [&result, &timer, box, number] {
                    result = number;
                    box->End(number);
                    if (timer) timer->End();
                },
                r.width(), r.height(), 0, font);
            button->nId = kFirstButtonId + number;
        }
        // A lone button gets the focus; it is the last control added.
        if (buttons.size() == 1) box->aControls.back()->SetFocus();
        // A positive number means seconds: 2.5 gives a 2500 ms timer whose tick ends the box while
        // the result is still 0.
        if (aButtons.isNumber() && aButtons.asDouble() > 0) {
            timer = kit::TTimer::New(static_cast<unsigned>(aButtons.asDouble() * 1000), nullptr, box);
            timer->bAction = [&timer, box] {
                timer->End();
                box->End();
            };
            timer->Activate();
        }
    };
    dialog->Activate();
    // Stopped again once the dialog has closed, whichever way it closed.
    if (timer) timer->End();
    // When no buttons were given the answer is 0, even if the default button was pressed.
    return answersNothing ? 0 : result;
}

}  // namespace kx::foundation
