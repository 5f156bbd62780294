#pragma once
// TMsgBar: the message bar along the bottom of a window. It shows the message it was given (SetMsg: the
// `cMsg` of the control under the mouse or with the focus, of the lit menu item) or, without one, its
// default text; on the right, when switched on, the keyboard indicators, the date (in a settable format)
// and the clock, kept current by a one-second timer.

#include <memory>
#include <optional>
#include <string>

#include "platform/kit/control.h"

namespace kx::kit {

class TTimer;

class TMsgBar : public TControl {
  public:
    std::string cMsgDef;
    bool lCentered = false;
    bool lInset = true;
    bool lClock = false;
    bool lDate = false;
    bool lKbd = false;
    std::string cDateFormat = "dd-mm-yyyy";

    // SET MESSAGE OF oWnd TO cMsgDef [CENTERED] [CLOCK] [DATE] [KEYBOARD] [COLOR] [FONT] [NOINSET]
    TMsgBar& New(TWindow* oWnd, const std::string& cMsgDef = "", bool lCentered = false, bool lClock = false,
                 bool lDate = false, bool lKbd = false, std::optional<Colour> nClrFore = std::nullopt,
                 std::optional<Colour> nClrBack = std::nullopt, std::shared_ptr<TFont> oFont = nullptr,
                 bool lInset = true);
    ~TMsgBar() override;

    std::string ClassName() const override { return "TMSGBAR"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "TMsgBar"; }
    // Shows the text; an empty one shows the default.
    void SetMsg(const std::string& cText) override;
    // The text shown now.
    std::string GetMsg() const { return cCaption.empty() ? cMsgDef : cCaption; }
    void ClockOn();
    void ClockOff();
    void DateOn();
    void DateOff();
    void KeybOn();
    void KeybOff();
    void SetDateFormat(const std::string& cFormat);
    // What the clock, the date and the keyboard indicators show now.
    std::string ClockText() const;
    std::string DateText() const;
    std::string KeyboardText() const;
    void Paint() override;

  private:
    void switched();
    std::shared_ptr<TTimer> timer_;
};

}  // namespace kx::kit
