#pragma once
// TGet: a single-line edit ("EDIT") bound through a get/set block to a text, number, date or logical value
// (shown by its picture as Transform shows it, read back by the value's type), with an xBase picture
// ("@!" capitals; template characters 9 # X ! A N, others fixed), password style, valid and when actions.
// A get with a picture or a bound value of fixed width types over its buffer, as xBase gets do; the value
// is stored back when the get loses the focus after an edit (an untouched date keeps its century), and a
// valid action that says no keeps the focus there. The text has a selection (mouse, Shift with the arrows,
// Home and End, select all) and the clipboard keys (Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Insert, Shift+Insert,
// Shift+Delete; a password is never copied); bChange sees every key that would change the text first and may
// refuse it; a right click runs bRClicked, else the edit-menu hook a later layer installs. A number get may
// have a spinner.
// TMultiGet: the multi-line edit, optionally read-only, with scroll bars.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/kit/control.h"
#include "platform/rt/value.h"

namespace kx::kit {

class TGet : public TControl {
  public:
    rt::Value bSetGet;
    std::string cPicture;
    std::string cBuffer;  // what the edit shows, CP1252
    int nPos = 0;         // caret, 0-based
    int nAnchor = 0;      // the other end of the selection (equal to nPos: nothing selected)
    // Called with each key that would change the text (a character, backspace, VK_DELETE, Ctrl+V 22, Ctrl+X
    // 24) before it does; false refuses the key.
    KeyAction bChange;
    bool lChanged = false;  // edited since the value was read
    bool lUpdate = false;   // read again when its dialog is updated
    // A number get with a spinner: arrows at its right and the Up and Down keys step the value by one
    // within nSpinMin..nSpinMax, store it at once and then call bChange with key 0 (get_spinner.cpp).
    bool lSpinner = false;
    double nSpinMin = 0;
    double nSpinMax = 0;

    // @ nRow, nCol GET ... with every clause, by position (pixels when lPixel, else text rows and columns
    // of the font); empty colours keep the control's defaults.
    TGet& New(int nRow, int nCol, rt::Value bSetGet, TWindow* oWnd, int nWidth, int nHeight,
              const std::string& cPict = "", Predicate bValid = nullptr,
              std::optional<Colour> nClrFore = std::nullopt, std::optional<Colour> nClrBack = std::nullopt,
              std::shared_ptr<TFont> oFont = nullptr, bool lDesign = false,
              std::shared_ptr<TCursor> oCursor = nullptr, bool lPixel = true, const std::string& cMsg = "",
              bool lUpdate = false, Predicate bWhen = nullptr, bool lCenter = false, bool lRight = false,
              KeyAction bChanged = nullptr, bool lReadOnly = false, bool lPassword = false);
    // REDEFINE GET nId ... with every clause, by position.
    TGet& ReDefine(int nId, rt::Value bSetGet, TWindow* oWnd, int nHelpId = 0, const std::string& cPict = "",
                   Predicate bValid = nullptr, std::optional<Colour> nClrFore = std::nullopt,
                   std::optional<Colour> nClrBack = std::nullopt, std::shared_ptr<TFont> oFont = nullptr,
                   std::shared_ptr<TCursor> oCursor = nullptr, const std::string& cMsg = "",
                   bool lUpdate = false, Predicate bWhen = nullptr, KeyAction bChanged = nullptr);

    std::string ClassName() const override { return "TGET"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "EDIT"; }
    void TakeResourceItem(const DialogItem&) override {}
    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override;
    LResult KeyChar(unsigned nKey, unsigned nFlags) override;
    LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult MouseMove(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult RButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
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
    // Stores a value into the bound variable and shows it.
    void VarPut(rt::Value value);

    // The selection: from nAnchor to nPos, 0-based, the end excluded.
    void SelectAll();
    void SetSel(int nStart, int nEnd);
    std::pair<int, int> GetSel() const;
    std::string GetSelText() const;
    // The caret at character nNewPos (1-based, as the class library counts), nothing selected.
    void SetPos(int nNewPos);
    void Copy();
    void Cut();
    void Paste();
    // Gives the get a spinner over nMin..nMax.
    void Spinner(double nMin, double nMax);
    void Inc() { spin(1); }
    void Dec() { spin(-1); }

    // The largest number of characters the buffer holds (0: no limit).
    std::size_t maxLength() const;

  protected:
    void loadBuffer();
    virtual void drawText(Canvas& canvas, const Rect& area);
    // The selected text shown inverted while the get has the focus.
    void drawSelection(Canvas& canvas, const Rect& area);
    // Types c at the caret: over the buffer (xBase), or shifting the rest right when lInsert.
    void insertChar(unsigned char c, bool lInsert = false);
    // Removes the selected text (blanks in a picture's slots, the rest of a fixed-width buffer moves left);
    // false when nothing was selected.
    bool deleteSelection();
    bool asksChange(unsigned nKey, unsigned nFlags);
    // The character under a point of the text (the caret position a click gives).
    int charAt(int nCol) const;
    // Where the text is drawn in the client area, and where its first character starts there.
    Rect textArea() const;
    int textStart(const TFont& font, const Rect& area) const;
    void moveCaret(int nNewPos, bool lExtend);
    // The spinner's arrows, at the right inside the border; empty without a spinner.
    Rect spinnerArea() const;
    void paintSpinner(Canvas& canvas) const;
    void spin(int nStep);
};

// The sunken edge and fill of an edit field (gets, date pickers).
void DrawSunkenField(Canvas& canvas, const Rect& r, Colour fill);

// What a right click on a get does when it has no bRClicked action (an edit menu): installed by the layer
// that owns menus; nothing happens without one.
using EditMenuHook = std::function<void(TGet& oGet, int nRow, int nCol)>;
void SetEditMenuHook(EditMenuHook bHook);

class TMultiGet : public TGet {
  public:
    int nFirstLine = 0;  // the first line shown

    TMultiGet& New(int nRow, int nCol, rt::Value bSetGet, TWindow* oWnd, int nWidth, int nHeight,
                   std::shared_ptr<TFont> oFont = nullptr, bool lHScroll = false, bool lReadOnly = false,
                   Colour nClrFore = 0, std::optional<Colour> nClrBack = std::nullopt);
    TMultiGet& ReDefine(int nId, rt::Value bSetGet, TWindow* oWnd, std::shared_ptr<TFont> oFont = nullptr,
                        bool lReadOnly = false);

    std::string ClassName() const override { return "TMULTIGET"; }
    void ListDataMembers(DataMembers& a) const override;
    unsigned GetDlgCode(unsigned nKey) override;
    LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    LResult KeyChar(unsigned nKey, unsigned nFlags) override;

  protected:
    void drawText(Canvas& canvas, const Rect& area) override;
};

}  // namespace kx::kit
