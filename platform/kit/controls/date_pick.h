#pragma once
// TDatePick: the date picker ("SysDateTimePick32") in its up-down form, bound through a get/set block to a
// date. It shows the date as the date format in force writes it; one of its fields (day, month, year) is
// current: Left and Right choose it, as does a click on it, Up and Down and the arrows at the right step it
// (a day or a month wraps round within its month or year, the day kept within the month), digits type it,
// and a separator key moves to the next. Every change is stored at once, then bChange runs. An empty date
// starts from today.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit/control.h"
#include "platform/rt/value.h"

namespace kx::kit {

class TDatePick : public TControl {
  public:
    rt::Value bSetGet;
    Action bChange;
    int nField = 0;  // the current field, in the order the date format writes them

    TDatePick& New(int nRow, int nCol, rt::Value bSetGet, TWindow* oWnd, int nWidth = 100, int nHeight = 21,
                   Action bChange = nullptr);
    TDatePick& ReDefine(int nId, rt::Value bSetGet, TWindow* oWnd, Action bChange = nullptr);

    std::string ClassName() const override { return "TDATEPICK"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "SysDateTimePick32"; }
    void TakeResourceItem(const DialogItem&) override {}
    unsigned GetDlgCode(unsigned nKey) override;
    LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    LResult KeyChar(unsigned nKey, unsigned nFlags) override;
    LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult GotFocus() override;
    LResult LostFocus() override;
    void Paint() override;

    // The bound date's day number (0: empty) and a new one, stored and shown.
    std::int32_t GetDate() const;
    void SetDate(std::int32_t nDay);
    // Steps the current field by nSteps.
    void Step(int nSteps);

  private:
    struct Field {
        char cKind;  // 'd', 'm' or 'y'
        int nStart;  // in the shown text
        int nLength;
    };
    std::vector<Field> fields() const;
    std::string shown() const;
    Rect spinnerArea() const;
    Rect textArea() const;
    void typeDigit(char cDigit);
    void changed(std::int32_t nDay);
    std::string typed_;  // digits typed into the current field so far
};

}  // namespace kx::kit
