#pragma once
// TMeter: a progress bar bound to a number through a get/set action, with a total, a text, the percentage
// and its four colours (pane, text, bar, text over the bar). Set clamps the value to 0 .. total, stores it,
// and when the total is not 0 and the value is at least one per cent of the total repaints the meter at once
// and processes pending messages; Refresh repaints at once.

#include <string>

#include "platform/kit/control.h"
#include "platform/rt/value.h"

namespace kx::kit {

class TMeter : public TControl {
  public:
    rt::Value bSetGet;  // get/set block over the number shown
    double nTotal = 0;
    double nActual = 0;
    std::string cText;
    bool lPercentage = true;
    Colour nClrBar = 0xFF0000;
    Colour nClrBText = 0xFFFFFF;

    TMeter& New(int nRow, int nCol, rt::Value bSetGet, double nTotal, TWindow* oWnd, int nWidth, int nHeight,
                std::shared_ptr<TFont> oFont = nullptr, const std::string& cText = "",
                bool lNoPercentage = false, Colour nClrPane = 0xFFFFFF, Colour nClrText = 0,
                Colour nClrBar = 0xFF0000, Colour nClrBText = 0xFFFFFF);
    TMeter& ReDefine(int nId, rt::Value bSetGet, double nTotal, TWindow* oWnd,
                     std::shared_ptr<TFont> oFont = nullptr, const std::string& cText = "",
                     bool lNoPercentage = false, Colour nClrPane = 0xFFFFFF, Colour nClrText = 0,
                     Colour nClrBar = 0xFF0000, Colour nClrBText = 0xFFFFFF);

    std::string ClassName() const override { return "TMETER"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "TMETER"; }
    void TakeResourceItem(const DialogItem&) override {}

    void Set(double nValue);
    void SetTotal(double nNewTotal);
    // Repaints now.
    void Repaint();
    void Paint() override;
    // The text drawn on the bar.
    std::string Label() const;

  private:
    // What New and ReDefine both set: the bound value and the look.
    void Configure(rt::Value bNewSetGet, double nNewTotal, std::shared_ptr<TFont> oNewFont,
                   const std::string& cNewText, bool lNoPercentage, Colour nNewClrPane, Colour nNewClrText,
                   Colour nNewClrBar, Colour nNewClrBText);
};

}  // namespace kx::kit
