#pragma once
// The list a combo box drops down: a kit window of its own (Windows class "ComboLBox", id 1000), a pop-up
// that is never activated, made once with its combo box and kept, so its handle stays the same for the
// combo's life (GetComboBoxInfo gives it). The item under the mouse becomes the selection; a click on an
// item commits it, a click elsewhere (the list holds the mouse while it is open) closes it unchanged.

#include "platform/kit/controls/list_box.h"

namespace kx::kit {

class TComboBox;

class TComboList : public TListBox {
  public:
    explicit TComboList(TComboBox& combo);

    std::string ClassName() const override { return "TCOMBOLIST"; }
    std::string WinClassName() const override { return "ComboLBox"; }
    LResult MouseMove(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult LButtonUp(int nRow, int nCol, unsigned nKeyFlags) override;

    int Current() const { return nCurSel_; }
    // Moves the selection without committing it (hover and the arrows while open).
    void Highlight(int nIndex) { setSelection(nIndex, false); }
    int ItemHeight() const { return itemHeight(); }

  protected:
    int borderWidth() const override { return 1; }
    void drawBorder(Canvas& canvas, const Rect& r) override;

  private:
    TComboBox* combo_;
};

}  // namespace kx::kit
