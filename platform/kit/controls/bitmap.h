#pragma once
// TBitmap: a picture control showing a bitmap resource or file, optionally stretched to the control and
// transparent (the colour of its top-left pixel shows the background), with a click action.

#include <string>

#include "platform/kit/control.h"

namespace kx::kit {

class Image;

class TBitmap : public TControl {
  public:
    std::string cResName;
    std::string cBmpFile;
    std::shared_ptr<Image> oImage;
    bool lStretch = false;  // lTransparent (TWindow) makes the top-left pixel's colour transparent

    TBitmap& New(int nRow, int nCol, int nWidth, int nHeight, const std::string& cResName,
                 const std::string& cBmpFile, bool lNoBorder, TWindow* oWnd, MouseAction bLClicked = nullptr,
                 bool lStretch = false, bool lTransparent = false);
    TBitmap& ReDefine(int nId, const std::string& cResName, const std::string& cBmpFile, TWindow* oWnd,
                      MouseAction bLClicked = nullptr, bool lStretch = false, bool lTransparent = false);

    std::string ClassName() const override { return "TBITMAP"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "TBITMAP"; }
    void TakeResourceItem(const DialogItem& item) override;
    // Loads the picture again from the resource or the file.
    void LoadImage();
    void Paint() override;
};

}  // namespace kx::kit
