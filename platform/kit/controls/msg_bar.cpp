/*
 * Draws a status strip along the bottom of its owner window. On the right it shows boxes for the
 * clock, the date and the keyboard indicators, and the message fills the rest. New sizes the strip
 * from the font, registers it with the owner and lets the owner lay out again. Every switch on or
 * off goes through switched, which starts or stops a one-second timer that repaints the strip. The
 * destructor ends that timer.
 */
#include "platform/kit/controls/msg_bar.h"

#include "platform/kit/canvas.h"
#include "platform/kit/font.h"
#include "platform/kit/input.h"
#include "platform/kit/timer.h"
#include "platform/rt/dates.h"

namespace kx::kit {
namespace {

constexpr int kBoxPadding = 6;
constexpr int kGap = 2;

void sunken(Canvas& canvas, const Rect& r) {
    canvas.Edge(r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

}  // namespace

TMsgBar& TMsgBar::New(TWindow* oWnd, const std::string& cNewMsgDef, bool lNewCentered, bool lNewClock,
                      bool lNewDate, bool lNewKbd, std::optional<Colour> nClrFore,
                      std::optional<Colour> nClrBack, std::shared_ptr<TFont> oNewFont, bool lNewInset) {
    cMsgDef = cNewMsgDef;
    lCentered = lNewCentered;
    lClock = lNewClock;
    lDate = lNewDate;
    lKbd = lNewKbd;
    lInset = lNewInset;
    nClrText = nClrFore.value_or(GetSysColor(COLOR_BTNTEXT));
    nClrPane = nClrBack.value_or(GetSysColor(COLOR_BTNFACE));
    oFont = std::move(oNewFont);
    // The bar is one text line tall plus 8 pixels, and it is placed at the owner's client bottom
    // across the full width.
    int height = Font()->Metrics().tmHeight + 8;
    Rect client = oWnd ? oWnd->GetCliRect() : Rect{};
    CreateIn(oWnd, client.bottom - height, 0, client.width(), height, WS_VISIBLE);
    if (oWnd) {
        // shared_from_this needs the bar to be held by a shared pointer already when New is
        // called.
        oWnd->oMsgBar = std::static_pointer_cast<TMsgBar>(shared_from_this());
        oWnd->Resize();
    }
    // This starts the timer when New was asked for a clock, date or keyboard indicators.
    switched();
    return *this;
}

TMsgBar::~TMsgBar() {
    if (timer_) timer_->End();
}

void TMsgBar::SetMsg(const std::string& cText) {
    // Setting the text already shown does nothing, which avoids a repaint each time the mouse
    // moves over the same control.
    if (cText == cCaption) return;
    cCaption = cText;
    Refresh();
}

void TMsgBar::ClockOn() {
    lClock = true;
    switched();
}
void TMsgBar::ClockOff() {
    lClock = false;
    switched();
}
void TMsgBar::DateOn() {
    lDate = true;
    switched();
}
void TMsgBar::DateOff() {
    lDate = false;
    switched();
}
void TMsgBar::KeybOn() {
    lKbd = true;
    switched();
}
void TMsgBar::KeybOff() {
    lKbd = false;
    switched();
}

void TMsgBar::SetDateFormat(const std::string& cFormat) {
    cDateFormat = cFormat;
    Refresh();
}

void TMsgBar::switched() {
    // The clock and the indicators change by themselves: a timer repaints them every second.
    bool ticking = lClock || lKbd || lDate;
    if (ticking && !timer_) {
        // The timer is created only once while any indicator is on. Its action holds this, which
        // is why the destructor ends it.
        timer_ = TTimer::New(
            1000, [this] { Refresh(); }, this);
        timer_->Activate();
    } else if (!ticking && timer_) {
        timer_->End();
        timer_ = nullptr;
    }
    Refresh();
}

std::string TMsgBar::ClockText() const {
    return rt::timeOfDay();
}

std::string TMsgBar::DateText() const {
    return rt::dtoc(rt::today(), cDateFormat);
}

std::string TMsgBar::KeyboardText() const {
    std::string text;
    auto indicator = [&text](bool on, const char* name) {
        if (!text.empty()) text += ' ';
        // An indicator that is off becomes three spaces, so the box keeps its width. With only
        // Caps Lock on, the text is "CAP" followed by two runs of three spaces.
        text += on ? name : "   ";
    };
    indicator(IsKeyToggled(VK_CAPITAL), "CAP");
    indicator(IsKeyToggled(VK_NUMLOCK), "NUM");
    indicator(IsKeyToggled(VK_INSERT), "INS");
    return text;
}

void TMsgBar::Paint() {
    Canvas& canvas = *hDC;
    Rect client = GetCliRect();
    canvas.SetBkMode(TRANSPARENT);
    canvas.SetTextColor(nClrText);
    int right = client.right - kGap;
    // Boxes are laid from the right edge leftward, each as wide as its text plus 12 pixels. After
    // each box, right moves past it and a 2-pixel gap, so the clock sits rightmost, then the date,
    // then the keyboard.
    auto box = [&](const std::string& text) {
        int width = canvas.GetTextExtent(text).cx + 2 * kBoxPadding;
        Rect r{client.top + kGap, right - width, client.bottom - kGap, right};
        sunken(canvas, r);
        canvas.DrawText(text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        right = r.left - kGap;
    };
    if (lClock) box(ClockText());
    if (lDate) box(DateText());
    if (lKbd) box(KeyboardText());
    // The message takes whatever room the boxes leave. A message that is too long is cut with an
    // ellipsis.
    Rect message{client.top + kGap, client.left + kGap, client.bottom - kGap, right};
    if (lInset) sunken(canvas, message);
    Rect text{message.top, message.left + kBoxPadding, message.bottom, message.right - kBoxPadding};
    canvas.DrawText(
        GetMsg(), text,
        (lCentered ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void TMsgBar::ListDataMembers(DataMembers& a) const {
    TControl::ListDataMembers(a);
    a.Add("cMsgDef", cMsgDef);
    a.Add("lCentered", lCentered);
    a.Add("lInset", lInset);
    a.Add("lClock", lClock);
    a.Add("lDate", lDate);
    a.Add("lKbd", lKbd);
    a.Add("cDateFormat", cDateFormat);
}

}  // namespace kx::kit
