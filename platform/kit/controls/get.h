#pragma once
// TGet: a single-line edit ("EDIT") bound through a get/set block to a text, number, date or logical value
// (shown by its picture as Transform shows it, read back by the value's type), with an xBase picture
// ("@!" capitals; template characters 9 # X ! A N, others fixed), password style, valid and when actions.
// A get with a picture or a bound value of fixed width types over its buffer, as xBase gets do; the value
// is stored back when the get loses the focus after an edit (an untouched date keeps its century), and a
// valid action that says no keeps the focus there.
// TMultiGet: the multi-line edit, optionally read-only, with scroll bars.

#include <optional>
#include <string>

#include "platform/kit/control.h"
#include "platform/rt/value.h"

namespace kx::kit {

class TGet : public TControl {
  public:
    rt::Value bSetGet;
    std::string cPicture;
    std::string cBuffer;  // what the edit shows, CP1252
    int nPos = 0;         // caret, 0-based
    Action bChange;
    bool lChanged = false;  // edited since the value was read
    bool lUpdate = false;   // read again when its dialog is updated

    // @ nRow, nCol GET ... with every clause, by position (pixels when lPixel, else text rows and columns
    // of the font); empty colours keep the control's defaults.
    TGet& New(int nRow, int nCol, rt::Value bSetGet, TWindow* oWnd, int nWidth, int nHeight,
              const std::string& cPict = "", Predicate bValid = nullptr,
              std::optional<Colour> nClrFore = std::nullopt, std::optional<Colour> nClrBack = std::nullopt,
              std::shared_ptr<TFont> oFont = nullptr, bool lDesign = false,
              std::shared_ptr<TCursor> oCursor = nullptr, bool lPixel = true, const std::string& cMsg = "",
              bool lUpdate = false, Predicate bWhen = nullptr, bool lCenter = false, bool lRight = false,
              Action bChanged = nullptr, bool lReadOnly = false, bool lPassword = false);
    // REDEFINE GET nId ... with every clause, by position.
    TGet& ReDefine(int nId, rt::Value bSetGet, TWindow* oWnd, int nHelpId = 0, const std::string& cPict = "",
                   Predicate bValid = nullptr, std::optional<Colour> nClrFore = std::nullopt,
                   std::optional<Colour> nClrBack = std::nullopt, std::shared_ptr<TFont> oFont = nullptr,
                   std::shared_ptr<TCursor> oCursor = nullptr, const std::string& cMsg = "",
                   bool lUpdate = false, Predicate bWhen = nullptr, Action bChanged = nullptr);

    std::string ClassName() const override { return "TGET"; }
    std::string WinClassName() const override { return "EDIT"; }
    void TakeResourceItem(const DialogItem&) override {}
    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override;
    LResult KeyChar(unsigned nKey, unsigned nFlags) override;
    LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    LResult GotFocus() override;
    LResult LostFocus() override;
    void Paint() override;

    bool lPassword() const { return (nStyle & ES_PASSWORD) != 0; }
    bool lReadOnly() const { return (nStyle & ES_READONLY) != 0; }
    // Reads the bound value into the buffer again and repaints.
    void Refresh();
    // Stores the buffer through the get/set action.
    void Assign();
    // The buffer as a value of the bound value's type.
    rt::Value Value() const;
    void SetText(const std::string& cText) override;
    std::string cText() const { return cBuffer; }

  protected:
    void loadBuffer();
    // The largest number of characters the buffer holds (0: no limit).
    std::size_t maxLength() const;
    virtual void drawText(Canvas& canvas, const Rect& area);
    void insertChar(unsigned char c);
};

class TMultiGet : public TGet {
  public:
    int nFirstLine = 0;  // the first line shown

    TMultiGet& New(int nRow, int nCol, rt::Value bSetGet, TWindow* oWnd, int nWidth, int nHeight,
                   std::shared_ptr<TFont> oFont = nullptr, bool lHScroll = false, bool lReadOnly = false,
                   Colour nClrFore = 0, std::optional<Colour> nClrBack = std::nullopt);
    TMultiGet& ReDefine(int nId, rt::Value bSetGet, TWindow* oWnd, std::shared_ptr<TFont> oFont = nullptr,
                        bool lReadOnly = false);

    std::string ClassName() const override { return "TMULTIGET"; }
    unsigned GetDlgCode(unsigned nKey) override;
    LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    LResult KeyChar(unsigned nKey, unsigned nFlags) override;

  protected:
    void drawText(Canvas& canvas, const Rect& area) override;
};

}  // namespace kx::kit
