#pragma once
// TComboBox: a field with a button that drops down a list of texts ("COMBOBOX"), as a drop-down list
// (CBS_DROPDOWNLIST: the field shows the selected item) or editable (CBS_DROPDOWN: the field is typed into).
// It is bound through a get/set block to the selected text (or its number when the bound value is a number).
// A click, F4 or Alt+Down drops the list (TComboList): the combo first sends itself the registered message
// "FM_OPENUP", then tells its parent CBN_DROPDOWN. While the list is open the item under the mouse and the
// arrows move its selection, shown in the field; a click on an item, Enter or Tab commit it, Escape or a
// click elsewhere close the list and restore the field. A commit that changes the selection stores the bound
// value, runs bChange once and tells the parent CBN_SELCHANGE; a closed drop-down list takes the arrows as
// commits of the item before or after.

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/control.h"
#include "platform/rt/value.h"

namespace kx::kit {

class TComboList;

// Combo-box messages, notifications and styles (Windows values). Texts travel as pointers, as for lists.
inline constexpr unsigned CB_ADDSTRING = 0x0143;
inline constexpr unsigned CB_DELETESTRING = 0x0144;
inline constexpr unsigned CB_GETCOUNT = 0x0146;
inline constexpr unsigned CB_GETCURSEL = 0x0147;
inline constexpr unsigned CB_GETLBTEXT = 0x0148;
inline constexpr unsigned CB_GETLBTEXTLEN = 0x0149;
inline constexpr unsigned CB_INSERTSTRING = 0x014A;
inline constexpr unsigned CB_RESETCONTENT = 0x014B;
inline constexpr unsigned CB_SETCURSEL = 0x014E;
inline constexpr unsigned CB_SHOWDROPDOWN = 0x014F;
inline constexpr unsigned CB_GETDROPPEDCONTROLRECT = 0x0152;
inline constexpr unsigned CB_GETDROPPEDSTATE = 0x0157;
inline constexpr unsigned CB_FINDSTRINGEXACT = 0x0158;
inline constexpr unsigned CB_GETCOMBOBOXINFO = 0x0164;
inline constexpr int CB_ERR = -1;
inline constexpr unsigned CBN_SELCHANGE = 1;
inline constexpr unsigned CBN_EDITCHANGE = 5;
inline constexpr unsigned CBN_DROPDOWN = 7;
inline constexpr unsigned CBN_CLOSEUP = 8;
inline constexpr unsigned CBN_SELENDOK = 9;
inline constexpr unsigned CBN_SELENDCANCEL = 10;
inline constexpr std::uint32_t CBS_SIMPLE = 0x0001;
inline constexpr std::uint32_t CBS_DROPDOWN = 0x0002;
inline constexpr std::uint32_t CBS_DROPDOWNLIST = 0x0003;
inline constexpr std::uint32_t CBS_TYPEMASK = 0x0003;

// What GetComboBoxInfo answers (Windows' COMBOBOXINFO; 52 bytes as a record).
struct ComboBoxInfo {
    Rect rcItem;                    // the field, in the combo's client area
    Rect rcButton;                  // the button
    std::uint32_t stateButton = 0;  // STATE_SYSTEM_PRESSED (8) while the list is open
    std::uint32_t hwndCombo = 0;
    std::uint32_t hwndItem = 0;  // the field: the combo itself, which edits its own text
    std::uint32_t hwndList = 0;
};

class TComboBox : public TControl {
  public:
    TComboBox();
    ~TComboBox() override;

    rt::Value bSetGet;
    std::vector<std::string> aItems;  // CP1252
    Action bChange;
    int nDropHeight = 0;  // the height of field and open list together, as the resource gives it

    TComboBox& New(int nRow, int nCol, rt::Value bSetGet, std::vector<std::string> aItems, TWindow* oWnd,
                   int nWidth, int nHeight, Action bChange = nullptr,
                   std::uint32_t nComboStyle = CBS_DROPDOWNLIST, std::shared_ptr<TFont> oFont = nullptr,
                   const std::string& cMsg = "");
    TComboBox& ReDefine(int nId, rt::Value bSetGet, std::vector<std::string> aItems, TWindow* oWnd,
                        Action bChange = nullptr, std::shared_ptr<TFont> oFont = nullptr,
                        const std::string& cMsg = "");

    std::string ClassName() const override { return "TCOMBOBOX"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "COMBOBOX"; }
    void TakeResourceItem(const DialogItem& item) override;
    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override;
    LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    LResult KeyChar(unsigned nKey, unsigned nFlags) override;
    LResult MouseWheel(unsigned nKeys, int nDelta, int nXPos, int nYPos) override;
    LResult LostFocus() override;
    LResult Destroy() override;
    unsigned GetDlgCode(unsigned nKey) override;
    void Paint() override;

    bool lEditable() const { return (nStyle & CBS_TYPEMASK) == CBS_DROPDOWN; }
    bool IsDropped() const { return dropped_; }
    // Drops the list down (FM_OPENUP first) or closes it.
    void ShowDropDown(bool lShow);
    // Closes the open list, committing its selection or restoring the field.
    void CloseUp(bool lCommit);
    // Selects an item (0: none) as a commit does.
    void Select(int nPos);
    int GetPos() const { return nCurSel_ + 1; }
    std::string GetText() const { return cCaption; }
    void Add(const std::string& cItem);
    void Del(int nPos);
    void SetItems(std::vector<std::string> aNewItems);
    // Reads the bound value into the field again.
    void Refresh();
    // The window handle of the drop-down list: the same for the combo's whole life.
    Handle ListHandle() const;
    ComboBoxInfo GetInfo() const;

  private:
    std::shared_ptr<TComboList> list_;
    int nCurSel_ = -1;
    bool dropped_ = false;
    bool edited_ = false;  // the field was typed into since the value was stored
    int fieldHeight() const;
    Rect buttonRect() const;
    void placeList();
    void syncList();
    // The selection becomes nIndex by the user: the field, the bound value, bChange and CBN_SELCHANGE.
    void choose(int nIndex);
    void readBound();
    void writeBound();
    void notifyParent(unsigned nCode);
    int findExact(const std::string& cText) const;
};

}  // namespace kx::kit
