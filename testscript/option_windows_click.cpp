// "D2", "D3", "D4": whether the script clicks a picture, a picture button or a push button, and for the
// buttons where: the point of the mouse on a copy of the button (X the row, Y the column).

#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/image.h"
#include "testscript/bitmap_copy.h"
#include "testscript/option_windows.h"

namespace kx::testscript {
namespace {

using rt::Value;

constexpr int kClick = 101, kPicture = 102, kX = 103, kY = 104;
constexpr int kAccept = 106, kClose1 = 107, kClose2 = 108;
constexpr char kTakePoint[] = "Pulse para tomar coordenadas";

// A picture of the item's bitmap, the window showing its own copy, which goes when the window closes.
bool pictureOptions(TTPItem& oItem, kit::Point at) {
    Value lClickear = Value::logical(oItem.lClickear);
    auto oDlg = kit::TDialog::New("D2");
    std::make_shared<kit::TCheckBox>()->ReDefine(kClick, kit::SetGetBlock(lClickear), oDlg.get());
    auto picture = std::make_shared<kit::TBitmap>();
    picture->ReDefine(kPicture, "", "", oDlg.get());
    kit::HGdi hCopy = 0;
    if (auto* source = dynamic_cast<kit::TBitmap*>(oItem.KitObject()); source && source->oImage) {
        hCopy = DUPLICATEBMP(kit::BitmapHandle(source->oImage));
        picture->oImage = kit::BitmapOf(hCopy);
    }
    bool lAccepted = RunOptionsDialog(*oDlg, at, kAccept, {kClose1, kClose2}, nullptr);
    if (hCopy != 0) kit::DeleteObject(hCopy);
    if (lAccepted) oItem.lClickear = lClickear.asLogical();
    return lAccepted;
}

// A button standing for the item's: pressing it ticks the click box, the mouse on it gives the point.
bool buttonOptions(TTPItem& oItem, kit::Point at, bool lPicture) {
    Value lClickear = Value::logical(oItem.lClickear);
    Value nX = Value::integer(oItem.nXClick);
    Value nY = Value::integer(oItem.nYClick);
    kit::TWindow* control = oItem.KitObject();
    auto oDlg = kit::TDialog::New(lPicture ? "D3" : "D4");
    auto click = std::make_shared<kit::TCheckBox>();
    click->ReDefine(kClick, kit::SetGetBlock(lClickear), oDlg.get());
    auto x = std::make_shared<kit::TGet>();
    x->ReDefine(kX, kit::SetGetBlock(nX), oDlg.get(), 0, "9999");
    auto y = std::make_shared<kit::TGet>();
    y->ReDefine(kY, kit::SetGetBlock(nY), oDlg.get(), 0, "9999");
    auto tick = [click] { click->SetCheck(true); };
    auto takePoint = [x, y](int nRow, int nCol, unsigned) {
        x->VarPut(Value::integer(nRow));
        y->VarPut(Value::integer(nCol));
    };
    std::shared_ptr<kit::TControl> copy;
    if (lPicture) {
        auto* source = dynamic_cast<kit::TBtnBmp*>(control);
        auto button = std::make_shared<kit::TBtnBmp>();
        // The pictures are shared by name, so the button shows the item's first picture as it is.
        button->ReDefine(kPicture, oDlg.get(),
                         {.cResName1 = source ? source->cResName1 : "",
                          .cBmpFile1 = source ? source->cBmpFile1 : "",
                          .bAction = tick,
                          .cToolTip = kTakePoint});
        // The button has the mouse while it is held: a release elsewhere gives no point.
        button->bLButtonUp = [takePoint, pButton = button.get()](int nRow, int nCol, unsigned nFlags) {
            if (nRow >= 0 && nCol >= 0 && nRow < pButton->nHeight() && nCol < pButton->nWidth())
                takePoint(nRow, nCol, nFlags);
        };
        copy = button;
    } else {
        auto button = std::make_shared<kit::TButton>();
        button->ReDefine(kPicture, tick, oDlg.get());
        button->cToolTip = kTakePoint;
        button->bLClicked = takePoint;
        copy = button;
    }
    bool lAccepted = RunOptionsDialog(*oDlg, at, kAccept, {kClose1, kClose2}, nullptr, [&] {
        if (control == nullptr) return;
        if (!lPicture) copy->SetText(control->GetText());
        if (lPicture) copy->Move(copy->nTop, copy->nLeft, control->nWidth(), control->nHeight());
    });
    if (!lAccepted) return false;
    oItem.lClickear = lClickear.asLogical();
    oItem.nXClick = static_cast<int>(nX.asInteger());
    oItem.nYClick = static_cast<int>(nY.asInteger());
    return true;
}

}  // namespace

bool EditClickOptions(TTPItem& oItem, kit::Point at) {
    if (oItem.cxClassName == "TBITMAP") return pictureOptions(oItem, at);
    return buttonOptions(oItem, at, oItem.cxClassName == "TBTNBMP");
}

}  // namespace kx::testscript
