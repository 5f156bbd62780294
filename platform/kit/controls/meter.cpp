/*
 * Keeps a progress meter's value in step with a bound number and draws it as a filled bar with a
 * centred label. Configure is shared by New, which then creates the window, and by ReDefine, which
 * first binds a dialog-resource control. Set clamps the value, writes it back through the binding
 * and repaints at once, while Paint and Label read nTotal and nActual. Repaint pushes the change
 * to the screen and to the backend without waiting for the message loop.
 */
#include "platform/kit/controls/meter.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/backend.h"
#include "platform/kit/binding.h"
#include "platform/kit/canvas.h"
#include "platform/kit/message_loop.h"

namespace kx::kit {
namespace {

// A bound value that is not a number counts as 0, so a meter over an empty or text value starts
// empty.
double boundNumber(const rt::Value& bSetGet) {
    rt::Value value = ReadBound(bSetGet);
    return value.isNumber() ? value.asDouble() : 0;
}

}  // namespace

void TMeter::Configure(rt::Value bNewSetGet, double nNewTotal, std::shared_ptr<TFont> oNewFont,
                       const std::string& cNewText, bool lNoPercentage, Colour nNewClrPane,
                       Colour nNewClrText, Colour nNewClrBar, Colour nNewClrBText) {
    bSetGet = std::move(bNewSetGet);
    nTotal = nNewTotal;
    // The starting value is read from the binding, so the bar shows whatever the bound variable
    // already holds.
    nActual = boundNumber(bSetGet);
    oFont = std::move(oNewFont);
    cText = cNewText;
    lPercentage = !lNoPercentage;
    nClrPane = nNewClrPane;
    nClrText = nNewClrText;
    nClrBar = nNewClrBar;
    nClrBText = nNewClrBText;
}

TMeter& TMeter::New(int nRow, int nCol, rt::Value bNewSetGet, double nNewTotal, TWindow* oWnd, int nNewWidth,
                    int nNewHeight, std::shared_ptr<TFont> oNewFont, const std::string& cNewText,
                    bool lNoPercentage, Colour nNewClrPane, Colour nNewClrText, Colour nNewClrBar,
                    Colour nNewClrBText) {
    Configure(std::move(bNewSetGet), nNewTotal, std::move(oNewFont), cNewText, lNoPercentage, nNewClrPane,
              nNewClrText, nNewClrBar, nNewClrBText);
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight, WS_VISIBLE);
    return *this;
}

TMeter& TMeter::ReDefine(int nCtlId, rt::Value bNewSetGet, double nNewTotal, TWindow* oWnd,
                         std::shared_ptr<TFont> oNewFont, const std::string& cNewText, bool lNoPercentage,
                         Colour nNewClrPane, Colour nNewClrText, Colour nNewClrBar, Colour nNewClrBText) {
    // The resource control is bound before the setup, so the setup applies to the control taken
    // from the dialog.
    BindResource(nCtlId, oWnd);
    Configure(std::move(bNewSetGet), nNewTotal, std::move(oNewFont), cNewText, lNoPercentage, nNewClrPane,
              nNewClrText, nNewClrBar, nNewClrBText);
    return *this;
}

void TMeter::Set(double nValue) {
    // With a negative total the upper limit becomes 0, so every value is pinned to 0.
    nActual = std::clamp(nValue, 0.0, std::max(0.0, nTotal));
    // Whole values are written back as integers and others as decimals with two places, e.g. 40.0
    // stores 40 and 37.5 stores a decimal.
    WriteBound(bSetGet, nActual == std::floor(nActual)
                            ? rt::Value::integer(static_cast<std::int64_t>(nActual))
                            : rt::Value::decimal(nActual, 2));
    // The immediate repaint and message pump are skipped below one per cent of the total: with a
    // total of 500, values under 5 are stored but not shown at once.
    if (nTotal != 0 && nActual >= nTotal / 100.0) {
        Repaint();
        SysRefresh();
    }
}

void TMeter::SetTotal(double nNewTotal) {
    nTotal = nNewTotal;
    Repaint();
}

void TMeter::Repaint() {
    Refresh();
    TWindow* top = TopLevel();
    // Updating the top-level window paints the meter now instead of at the next paint cycle; this
    // is skipped until that window exists.
    if (top && top->lCreated) CurrentBackend().Update(*top);
    CurrentBackend().MeterChanged(*this);
}

std::string TMeter::Label() const {
    std::string label = cText;
    if (lPercentage) {
        // The percentage is truncated, not rounded: 2 of 3 gives 66.66, shown as "66%". A total of
        // 0 or less shows 0%.
        int percent = nTotal > 0 ? static_cast<int>(std::clamp(nActual * 100.0 / nTotal, 0.0, 100.0)) : 0;
        if (!label.empty()) label += "  ";
        label += std::to_string(percent) + "%";
    }
    return label;
}

void TMeter::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    int filled =
        nTotal > 0 ? static_cast<int>(std::lround(r.width() * std::clamp(nActual / nTotal, 0.0, 1.0))) : 0;
    // Rect takes top, left, bottom, right. With a width of 200 and 2 of 3 done, filled is
    // lround(133.3) = 133, so the bar covers 133 pixels and the rest 67.
    Rect bar{r.top, r.left, r.bottom, r.left + filled};
    Rect rest{r.top, r.left + filled, r.bottom, r.right};
    canvas.FillRect(bar, nClrBar);
    canvas.FillRect(rest, nClrPane);
    std::string label = Label();
    canvas.SetBkMode(TRANSPARENT);
    // The part of the text over the bar in the bar-text colour, the rest in the text colour.
    for (auto [part, colour] : {std::pair{bar, nClrBText}, std::pair{rest, nClrText}}) {
        canvas.Save();
        canvas.IntersectClip(part);
        canvas.SetTextColor(colour);
        Rect text = r;
        // The same label is drawn twice over the whole client rectangle, and each clip keeps only
        // its half. A label that crosses the bar's edge therefore changes colour exactly at that
        // edge.
        canvas.DrawText(label, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        canvas.Restore();
    }
}

void TMeter::ListDataMembers(DataMembers& a) const {
    TControl::ListDataMembers(a);
    a.Add("bSetGet", bSetGet);
    a.Add("nTotal", nTotal);
    a.Add("nActual", nActual);
    a.Add("cText", cText);
    a.Add("lPercentage", lPercentage);
    a.Add("nClrBar", nClrBar);
    a.Add("nClrBText", nClrBText);
}

}  // namespace kx::kit
