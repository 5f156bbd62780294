#pragma once
// TFolder ("TFOLDER", Windows class "SysTabControl32"): a row of tabs (aPrompts, "&" marks a hot letter)
// over page dialogs (aDialogs): child dialogs from resources by name, or empty ones, placed in the area
// below the tabs, one shown at a time. A click on a tab, the arrows while the folder has the focus, or Alt
// with a tab's hot letter choose a page (SetOption), which then has the focus; bAction hears of it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/control.h"

namespace kx::kit {

class TDialog;

class TFolder : public TControl {
  public:
    std::vector<std::string> aPrompts;
    std::vector<std::shared_ptr<TDialog>> aDialogs;
    int nOption = 1;
    std::function<void(int nOption)> bAction;

    // aDialogNames names each page's resource ("" for an empty page); a resource that is missing is a
    // ResourceError.
    TFolder& New(int nRow, int nCol, std::vector<std::string> aPrompts, std::vector<std::string> aDialogNames,
                 TWindow* oWnd, int nWidth, int nHeight, int nOption = 1,
                 std::shared_ptr<TFont> oFont = nullptr);
    TFolder& ReDefine(int nId, std::vector<std::string> aPrompts, std::vector<std::string> aDialogNames,
                      TWindow* oWnd, int nOption = 1);

    std::string ClassName() const override { return "TFOLDER"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "SysTabControl32"; }
    void TakeResourceItem(const DialogItem&) override {}
    LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    LResult SysCommand(unsigned nType, unsigned nLoWord) override;
    LResult ReSize(int nSizeType, int nWidth, int nHeight) override;
    unsigned GetDlgCode(unsigned nKey) override;
    void Paint() override;

    void SetOption(int nNewOption);
    // The tab (1-based) whose hot letter is the character, 0 for none.
    int GetHotPos(unsigned nChar) const;
    // The area the pages take, in the folder's client area.
    Rect PageArea() const;

  private:
    void makePages(const std::vector<std::string>& aDialogNames);
    void placePages();
    int tabHeight() const;
    std::vector<Rect> tabRects() const;
};

}  // namespace kx::kit
