#pragma once
// Push buttons, check boxes, radio buttons and group boxes: the "BUTTON" class in the classic look. A push
// button runs its action when clicked (mouse, space, Enter as the default button, BM_CLICK); without an
// action it sends WM_COMMAND with its id to its parent, so IDOK and IDCANCEL buttons end a dialog.

#include <string>

#include "platform/kit/control.h"
#include "platform/rt/value.h"

namespace kx::kit {

class TButton : public TControl {
  public:
    Action bAction;
    bool lDefault = false;
    bool lPressed = false;

    // @ nRow, nCol BUTTON cCaption OF oWnd ACTION bAction SIZE nWidth, nHeight [DEFAULT] (pixels)
    TButton& New(int nRow, int nCol, const std::string& cCaption, TWindow* oWnd, Action bAction, int nWidth,
                 int nHeight, int nHelpId = 0, std::shared_ptr<TFont> oFont = nullptr, bool lDefault = false);
    TButton& ReDefine(int nId, Action bAction, TWindow* oWnd, int nHelpId = 0, const std::string& cMsg = "",
                      Predicate bWhen = nullptr);

    std::string ClassName() const override { return "TBUTTON"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "BUTTON"; }
    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override;
    LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult LButtonUp(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult KeyChar(unsigned nKey, unsigned nFlags) override;
    LResult GotFocus() override;
    LResult LostFocus() override;
    void Paint() override;
    // The caption without the "&" of its hot letter.
    std::string GetText() const;
    virtual void Click();
};

// TCheckBox: bound to a logical through a get/set block.
class TCheckBox : public TButton {
  public:
    rt::Value bSetGet;
    Action bChange;

    TCheckBox& New(int nRow, int nCol, const std::string& cCaption, rt::Value bSetGet, TWindow* oWnd,
                   int nWidth, int nHeight, Action bChange = nullptr);
    TCheckBox& ReDefine(int nId, rt::Value bSetGet, TWindow* oWnd, Action bChange = nullptr);
    std::string ClassName() const override { return "TCHECKBOX"; }
    void ListDataMembers(DataMembers& a) const override;
    bool GetCheck() const;
    void SetCheck(bool lOn);
    void Click() override;
    void Paint() override;
};

// TRadio: one option of a group sharing a numeric get/set block; checked while it holds this option's
// number.
class TRadio : public TButton {
  public:
    rt::Value bSetGet;
    int nOption = 0;
    Action bChange;

    TRadio& New(int nRow, int nCol, const std::string& cCaption, rt::Value bSetGet, int nOption,
                TWindow* oWnd, int nWidth, int nHeight, Action bChange = nullptr);
    TRadio& ReDefine(int nId, rt::Value bSetGet, int nOption, TWindow* oWnd, Action bChange = nullptr);
    std::string ClassName() const override { return "TRADIO"; }
    void ListDataMembers(DataMembers& a) const override;
    bool lChecked() const;
    void Click() override;
    void Paint() override;
};

// A group box: an etched frame with its caption.
class TGroup : public TControl {
  public:
    TGroup& New(int nTop, int nLeft, int nBottom, int nRight, const std::string& cLabel, TWindow* oWnd);
    TGroup& ReDefine(int nId, TWindow* oWnd);
    std::string ClassName() const override { return "TGROUP"; }
    std::string WinClassName() const override { return "BUTTON"; }
    void Paint() override;
};

class TDialog;

// Binds a dialog's accept and refuse buttons (accept ends it with IDOK, refuse ends it as a close does), runs
// it centred and answers whether it was accepted.
bool RunAcceptOrRefuse(TDialog& dialog, int nAcceptId, int nRefuseId);

}  // namespace kx::kit
