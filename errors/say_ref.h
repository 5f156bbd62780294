#pragma once
// TSayRef: a static text that acts as a link. A left click runs its button-up action, or else opens its
// target (a document or an address; "mailto:" put in front when lMailTo) with the desktop's opener; the hand
// cursor shows over it. A mouse move shows its message in the frame's message bar and checks its tooltip.
// A mouse handler that runs the control's action answers what the action answers: the kit's actions answer
// nothing, so the message goes on to the default handling. One that runs no action answers 0.

#include <memory>
#include <optional>
#include <string>

#include "platform/kit/controls/say.h"

namespace kx::errors {

class TSayRef : public kit::TSay {
  public:
    std::string cHRef;
    bool lMailTo = false;
    bool lWantClick = false;

    TSayRef& New(int nRow, int nCol, kit::TextBlock bText, kit::TWindow* oWnd, const std::string& cHRef = "",
                 bool lMailTo = false, std::shared_ptr<kit::TFont> oFont = nullptr, bool lCentered = false,
                 bool lRight = false, bool lPixels = true, std::optional<kit::Colour> nClrText = std::nullopt,
                 std::optional<kit::Colour> nClrBack = std::nullopt, int nWidth = 0, int nHeight = 0,
                 bool lDesign = false, bool lUpdate = false);
    TSayRef& ReDefine(int nId, kit::TextBlock bText, kit::TWindow* oWnd, const std::string& cHRef = "",
                      bool lMailTo = false, std::optional<kit::Colour> nClrText = std::nullopt,
                      std::optional<kit::Colour> nClrBack = std::nullopt, bool lUpdate = false,
                      std::shared_ptr<kit::TFont> oFont = nullptr);

    kit::LResult HandleEvent(unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam) override;
    kit::LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    kit::LResult LButtonUp(int nRow, int nCol, unsigned nKeyFlags) override;
    kit::LResult LDblClick(int nRow, int nCol, unsigned nKeyFlags) override;
    kit::LResult RButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    kit::LResult RButtonUp(int nRow, int nCol, unsigned nKeyFlags) override;
    kit::LResult MouseMove(int nRow, int nCol, unsigned nKeyFlags) override;
};

}  // namespace kx::errors
