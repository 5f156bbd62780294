#pragma once
// TSay: a static text ("STATIC"): left, centred or right, word-wrapped unless SS_LEFTNOWORDWRAP, and the
// static frames and rectangles of resource scripts (SS_WHITEFRAME, SS_ETCHEDHORZ, ...).

#include <functional>
#include <optional>
#include <string>

#include "platform/kit/control.h"

namespace kx::kit {

using TextBlock = std::function<std::string()>;

class TSay : public TControl {
  public:
    TextBlock bGet;  // the text block; evaluated again by Refresh when lUpdate
    bool lUpdate = false;
    std::string cPicture;
    bool lFondo = true;  // in the house look the dialog's background shows through; false: own colours

    // @ nRow, nCol SAY bText OF oWnd ... (pixels when lPixels, else text rows and columns of the font)
    TSay& New(int nRow, int nCol, TextBlock bText, TWindow* oWnd, const std::string& cPicture = "",
              std::shared_ptr<TFont> oFont = nullptr, bool lCentered = false, bool lRight = false,
              bool lBorder = false, bool lPixels = true, std::optional<Colour> nClrText = std::nullopt,
              std::optional<Colour> nClrBack = std::nullopt, int nWidth = 0, int nHeight = 0,
              bool lDesign = false, bool lUpdate = false);
    TSay& ReDefine(int nId, TextBlock bText, TWindow* oWnd, const std::string& cPicture = "",
                   std::optional<Colour> nClrText = std::nullopt,
                   std::optional<Colour> nClrBack = std::nullopt, bool lUpdate = false,
                   std::shared_ptr<TFont> oFont = nullptr);

    std::string ClassName() const override { return "TSAY"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "STATIC"; }
    void Paint() override;
    void EraseBackground(Canvas& hDC) override;
    // Evaluates the text block again (when lUpdate) and repaints.
    void Update();
};

// A text block that always gives the same text.
TextBlock Text(std::string cText);

}  // namespace kx::kit
