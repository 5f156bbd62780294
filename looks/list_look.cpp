/*
 * Moves list looks between three places: the look settings, a sample list bound to control 300 of
 * a dialog, and a caller's list. LOADBROW copies a list into the settings. CHGBROW copies one
 * list's look into another and repaints it. RESTBROWSE and REFRESHBROWSE put solid lines back on a
 * sample.
 */
#include "looks/list_look.h"

#include <string>

#include "looks/look_settings.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/look.h"
#include "platform/rt/array.h"

namespace kx::looks {
namespace {

constexpr int kSampleRows = 7;

// Builds kSampleRows rows, each holding the same three texts, one per column.
rt::Value sampleRows() {
    rt::Value rows = rt::Value::newArray();
    for (int i = 0; i < kSampleRows; ++i)
        rows.array().push(rt::textArray({"Dato1", "Dato2", "Dato3"}));
    return rows;
}

}  // namespace

std::shared_ptr<kit::TWBrowse> SampleList(kit::TWindow& oDlg, int nWidth, std::shared_ptr<kit::TFont> oFont) {
    auto list = std::make_shared<kit::TWBrowse>();
    // Binds control 300 with three columns of nWidth pixels each, backed by an array. It passes
    // along the font handed in.
    list->ReDefine(300, nullptr, &oDlg, {"Campo1", "Campo2", "Campo3"}, {nWidth, nWidth, nWidth}, "", {}, {},
                   nullptr, nullptr, nullptr, std::move(oFont), nullptr, std::nullopt, std::nullopt, "",
                   false, "ARRAY");
    list->SetArray(sampleRows());
    return list;
}

void LOADBROW(const kit::TWBrowse& oList) {
    // Each setter writes its own setting, so these calls can run in any order.
    NLINESTYLE(oList.nLineStyle);
    LALTERCLR(oList.lAlterClr);
    NXCLRLINE(oList.nClrLine);
    NCLRFHDR(oList.nClrForeHead);
    NCLRBHDR(oList.nClrBackHead);
    NCLRBACKFOCUS(oList.nClrBackFocus);
    NCLRFOREFOCUS(oList.nClrForeFocus);
    NCLRPANE(oList.nClrPane);
    NCLRTEXT(oList.nClrText);
    NCLRTROW1(oList.nClrTRow1);
    NCLRPROW1(oList.nClrPRow1);
    NCLRTROW2(oList.nClrTRow2);
    NCLRPROW2(oList.nClrPRow2);
    NHLINE(oList.nHLine);
}

void CHGBROW(const kit::TWBrowse& oSample, kit::TWBrowse& oList) {
    oList.nLineStyle = oSample.nLineStyle;
    oList.lAlterClr = oSample.lAlterClr;
    oList.nClrForeHead = oSample.nClrForeHead;
    oList.nClrBackHead = oSample.nClrBackHead;
    oList.nClrBackFocus = oSample.nClrBackFocus;
    oList.nClrForeFocus = oSample.nClrForeFocus;
    // Text and pane are set through SetColor, while the other fields are assigned directly.
    oList.SetColor(oSample.nClrText, oSample.nClrPane);
    oList.nClrTRow1 = oSample.nClrTRow1;
    oList.nClrPRow1 = oSample.nClrPRow1;
    oList.nClrTRow2 = oSample.nClrTRow2;
    oList.nClrPRow2 = oSample.nClrPRow2;
    oList.nHLine = oSample.nHLine;
    oList.nClrLine = oSample.nClrLine;
    // The repaint comes after every field is set, so the list is drawn once with the whole new
    // look.
    oList.Refresh();
}

bool RESTBROWSE(kit::TWBrowse& oSample) {
    oSample.nLineStyle = kit::kLineSolid;
    // Unlike REFRESHBROWSE, this also sets the grid colour, using the house grid value.
    oSample.nClrLine = kHouseGrid;
    oSample.Refresh();
    return true;
}

bool REFRESHBROWSE(kit::TWBrowse& oSample) {
    oSample.nLineStyle = kit::kLineSolid;
    // Writes the same solid style into the settings, so the sample and the stored line style
    // agree.
    NLINESTYLE(kit::kLineSolid);
    oSample.Refresh();
    return true;
}

}  // namespace kx::looks
