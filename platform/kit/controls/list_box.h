#pragma once
// TListBox: a list of texts ("LISTBOX") with one selected item, bound through a get/set block to the
// selected text (or to its number when the bound value is a number). The items scroll under a vertical bar
// (WS_VSCROLL) when they do not fit; the mouse, the arrows, Home, End, the page keys, the wheel and a first
// letter move the selection; a change by the user stores the bound value, runs bChange and, with
// LBS_NOTIFY, tells the parent (LBN_SELCHANGE). The operations go through the LB_ messages of the list's
// handle, so an object that adopted another list's handle (Link) works that list.
// Positions are 1-based, as the class library counts; the LB_ messages count from 0.

#include <string>
#include <vector>

#include "platform/kit/control.h"
#include "platform/kit/scroll_track.h"
#include "platform/rt/value.h"

namespace kx::kit {

// List-box messages and notifications (Windows values). Texts travel as pointers: LB_ADDSTRING,
// LB_INSERTSTRING and LB_FINDSTRINGEXACT take a const std::string*, LB_GETTEXT fills a std::string*,
// LB_GETITEMRECT fills a Rect*.
inline constexpr unsigned LB_ADDSTRING = 0x0180;
inline constexpr unsigned LB_INSERTSTRING = 0x0181;
inline constexpr unsigned LB_DELETESTRING = 0x0182;
inline constexpr unsigned LB_RESETCONTENT = 0x0184;
inline constexpr unsigned LB_SETCURSEL = 0x0186;
inline constexpr unsigned LB_GETCURSEL = 0x0188;
inline constexpr unsigned LB_GETTEXT = 0x0189;
inline constexpr unsigned LB_GETTEXTLEN = 0x018A;
inline constexpr unsigned LB_GETCOUNT = 0x018B;
inline constexpr unsigned LB_GETTOPINDEX = 0x018E;
inline constexpr unsigned LB_SETTOPINDEX = 0x0197;
inline constexpr unsigned LB_GETITEMRECT = 0x0198;
inline constexpr unsigned LB_GETITEMHEIGHT = 0x01A1;
inline constexpr unsigned LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr unsigned LB_ITEMFROMPOINT = 0x01A9;
inline constexpr int LB_ERR = -1;
inline constexpr unsigned LBN_SELCHANGE = 1;
inline constexpr unsigned LBN_DBLCLK = 2;
inline constexpr std::uint32_t LBS_NOTIFY = 0x0001;
inline constexpr std::uint32_t LBS_SORT = 0x0002;

class TListBox : public TControl {
  public:
    rt::Value bSetGet;
    std::vector<std::string> aItems;  // CP1252
    Action bChange;

    TListBox& New(int nRow, int nCol, rt::Value bSetGet, std::vector<std::string> aItems, TWindow* oWnd,
                  int nWidth, int nHeight, Action bChange = nullptr, MouseAction bLDblClick = nullptr,
                  std::shared_ptr<TFont> oFont = nullptr, const std::string& cMsg = "");
    TListBox& ReDefine(int nId, rt::Value bSetGet, std::vector<std::string> aItems, TWindow* oWnd,
                       Action bChange = nullptr, MouseAction bLDblClick = nullptr,
                       std::shared_ptr<TFont> oFont = nullptr, const std::string& cMsg = "");

    std::string ClassName() const override { return "TLISTBOX"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "LISTBOX"; }
    void TakeResourceItem(const DialogItem&) override {}
    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override;
    LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult LDblClick(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    LResult KeyChar(unsigned nKey, unsigned nFlags) override;
    LResult MouseWheel(unsigned nKeys, int nDelta, int nXPos, int nYPos) override;
    unsigned GetDlgCode(unsigned nKey) override;
    void Paint() override;

    // Through the list's messages.
    void Add(const std::string& cItem, int nPos = 0);  // nPos > 0: before that item
    void Insert(const std::string& cItem, int nPos);
    void Del(int nPos = 0);  // 0: the selected item
    void Modify(const std::string& cItem, int nPos);
    void MoveItem(int nFrom, int nTo);
    void Reset();
    void SetItems(std::vector<std::string> aNewItems);
    // Selects an item (0: none), stores the bound value and runs bChange.
    void Select(int nPos);
    int GetPos();  // 0: none
    std::string GetItem(int nPos);
    std::string GetSelText() { return GetItem(GetPos()); }
    int Len();
    // The item's rectangle in the list's client area; empty for a position outside the list.
    Rect GetItemRect(int nPos);

  protected:
    int nCurSel_ = -1;   // 0-based, -1: none
    int nTopIndex_ = 0;  // the first item shown
    int itemHeight() const;
    // The frame drawn inside the rectangle: the sunken edge of a list in a dialog, none without WS_BORDER.
    virtual int borderWidth() const { return (nStyle & WS_BORDER) ? 2 : 0; }
    virtual void drawBorder(Canvas& canvas, const Rect& r);
    Rect itemsArea() const;
    int visibleCount() const;
    bool hasBar() const;
    Rect barRect() const;
    ScrollState scrollState() const;
    // The item under a point of the client area, -1 for none.
    int itemAt(Point at) const;
    void scrollTo(int nTop);
    void ensureVisible(int nIndex);
    // The selection moved to nIndex; by the user: store, run bChange and notify.
    void setSelection(int nIndex, bool lByUser);
    void notifyParent(unsigned nCode);
    void readBound();
    void writeBound();
};

}  // namespace kx::kit
