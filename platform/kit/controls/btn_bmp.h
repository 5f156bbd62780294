#pragma once
// TBtnBmp: a picture button, in a button bar or in a window or dialog. Up to three pictures (normal,
// pressed, disabled), each from a resource name (cResName1..3) or a file (cBmpFile1..3), through the button
// picture store (button_pictures.h); without its own pressed or disabled picture the normal one is drawn
// shifted or greyed. A caption (the window text) in nClrText below the picture, a latched pressed state
// (lPressed), the action with its kept source text (cAction), the when-condition (asked at creation and
// before each click), tooltips, the message-bar text, a group start in a bar, and an optional pop-up menu
// shown under the button instead of the action. Alt and the caption's hot letter click it. In a bar in the
// house look the button is flat until pressed.

#include <memory>
#include <optional>
#include <string>

#include "platform/kit/control.h"

namespace kx::kit {

class TBar;
class TMenu;

// What a picture button is made with (every clause of the class library's commands).
struct BtnBmpSpec {
    std::string cResName1{};
    std::string cResName2{};
    std::string cResName3{};
    std::string cBmpFile1{};
    std::string cBmpFile2{};
    std::string cBmpFile3{};
    Action bAction{};
    std::string cAction{};
    Predicate bWhen{};
    std::string cMsg{};
    std::string cToolTip{};
    std::string cToolTipEx{};
    std::string cPrompt{};
    bool lGroup = false;
    bool lPressed = false;
    bool lBorder = true;
    bool lAdjust = false;  // the picture stretched to the button
    std::shared_ptr<TMenu> oPopup{};
    std::shared_ptr<TFont> oFont{};
    std::optional<Colour> nClrText{};
};

class TBtnBmp : public TControl {
  public:
    std::string cResName1, cResName2, cResName3;
    std::string cBmpFile1, cBmpFile2, cBmpFile3;
    int nPicture1 = 0, nPicture2 = 0, nPicture3 = 0;  // numbers in the picture store, 0 for none
    Action bAction;
    std::string cAction;
    std::string cToolTipEx;
    bool lGroup = false;
    bool lPressed = false;
    bool lBorder = true;
    bool lAdjust = false;
    std::shared_ptr<TMenu> oPopup;

    // A button at the end of a bar.
    TBtnBmp& NewBar(TBar& oBar, BtnBmpSpec desc);
    // @ nTop, nLeft BTNBMP ... SIZE nWidth, nHeight OF oWnd (pixels).
    TBtnBmp& New(int nTop, int nLeft, int nWidth, int nHeight, TWindow* oWnd, BtnBmpSpec desc);
    TBtnBmp& ReDefine(int nId, TWindow* oDlg, BtnBmpSpec desc);

    std::string ClassName() const override { return "TBTNBMP"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "TBtnBmp"; }
    // Loads the pictures again from the names.
    void LoadBitmaps();
    // What a click does: nothing when disabled or the when-condition says no; else the pop-up or the action.
    virtual void Click();
    // Latches the button down or lets it up.
    void SetPressed(bool lOnOff);
    // Shown pushed in now (latched, or held under the mouse).
    bool lDrawnPressed() const { return lPressed || (down_ && inside_); }

    LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult LButtonUp(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult MouseMove(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult KeyChar(unsigned nKey, unsigned nFlags) override;
    LResult SysCommand(unsigned nType, unsigned nLoWord) override;
    void Paint() override;

  private:
    void take(BtnBmpSpec desc);
    bool down_ = false;
    bool inside_ = false;
};

}  // namespace kx::kit
