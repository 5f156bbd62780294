#pragma once
// TTabs: an owner-drawn strip of tabs, one row high, placed above a list; choosing a tab calls bAction with
// its number. The house look draws rounded tabs in the per-user list colours and scrolls them with two small
// buttons when they do not fit; the classic look draws slanted tabs in the system colours.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/control.h"
#include "ui/kx_scroll_bar.h"

namespace kx::ui {

class TTabs : public kit::TControl {
  public:
    static const std::vector<std::string> aProperties;

    std::vector<std::string> aPrompts;
    std::vector<int> aSizes;
    int nOption = 1;
    std::function<void(int nOption)> bAction;
    int nLineStyle = 0;  // 0 house look, 1 classic look
    std::shared_ptr<kit::TFont> oFont2;
    std::shared_ptr<TKXScrllBar> oBtns;
    int nFirst = 0;  // the first tab shown in the house look (0 until the first layout)
    int nMargen = 4;
    bool lBottom = false;  // the last tab is shown

    TTabs& New(int nTop = 0, int nLeft = 0, std::vector<std::string> aPrompts = {"&One", "&Two", "T&hree"},
               std::function<void(int)> bAction = nullptr, kit::TWindow* oWnd = nullptr, int nOption = 1,
               std::optional<kit::Colour> nClrFore = std::nullopt,
               std::optional<kit::Colour> nClrBack = std::nullopt, bool lPixel = false, bool lDesign = false,
               int nWidth = 200, int nHeight = 21, const std::string& cMsg = "");
    TTabs& ReDefine(int nId, std::vector<std::string> aPrompts, std::function<void(int)> bAction,
                    kit::TWindow* oWnd, int nOption = 1, std::optional<kit::Colour> nClrFore = std::nullopt,
                    std::optional<kit::Colour> nClrBack = std::nullopt);

    std::string ClassName() const override { return "TTABS"; }
    void ListDataMembers(kit::DataMembers& a) const override;
    std::string WinClassName() const override { return "TTabs"; }
    void TakeResourceItem(const kit::DialogItem&) override {}
    // Repaints the strip; 0.
    int Display();
    void Paint() override;
    void PaintClassic();
    void PaintKX();
    void Initiate(kit::Handle hDlg) override;
    kit::LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    // The layout: caption widths, the scroll buttons and whether they show.
    void Default();
    void AddItem(const std::string& cPrompt);
    void DelItem();
    void SetOption(int nNewOption);
    void SetTabs(std::vector<std::string> aNewPrompts = {"&One", "&Two", "T&hree"}, int nNewOption = 1);
    // The tab whose caption's hot letter, in small letters, is nChar; 0 when none.
    int GetHotPos(unsigned nChar) const;
    // The keyboard menu command (61696) with a tab's hot letter selects that tab: 0; else nothing.
    kit::LResult SysCommand(unsigned nType, unsigned nLoWord) override;
    kit::Action Inspect(const std::string& cData) override;
    void EditPrompts();
    kit::LResult Destroy() override;
    kit::LResult ReSize(int nSizeType, int nWidth, int nHeight) override;
    std::vector<std::string> PropertyNames() const override { return aProperties; }
    std::string PropertyText(const std::string& cName) const override;

    // Where each tab lies as the look draws it (the tabs drawn, left to right), for painting and clicks.
    struct Placed {
        int nTab;
        kit::Rect rect;
    };
    std::vector<Placed> PlacedTabs();

  private:
    void takeColours(std::optional<kit::Colour> nClrFore, std::optional<kit::Colour> nClrBack);
    void measure();
    // Shows the scroll buttons when the tabs do not fit in nWidth, else hides them and shows the first tab.
    void placeButtons(int nWidth);
    void changed();
};

}  // namespace kx::ui
