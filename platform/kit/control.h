#pragma once
// TControl: the base of the controls. A control is created in memory inside a window (pixels in its parent's
// client area) or bound by id to a control of a dialog resource (ReDefine); binding an id that the resource
// lacks is a ResourceError.

#include <string>

#include "platform/kit/resource_script.h"
#include "platform/kit/window.h"

namespace kx::kit {

class TControl : public TWindow {
  public:
    TControl();

    bool lBare = false;     // a control of a resource that no code bound: a handle without a kit object
    std::string cWinClass;  // the Windows class of a bare control

    std::string ClassName() const override { return "TCONTROL"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return cWinClass.empty() ? "TCONTROL" : cWinClass; }
    unsigned GetDlgCode(unsigned nKey) override;

    bool IsTabStop() const { return (nStyle & WS_TABSTOP) != 0; }
    // A position given in text rows and columns of `font` (a control made without PIXEL), in pixels.
    static Point TextCellToPixels(int nRow, int nCol, const TFont& font);
    // Places the control in `oParent` at (nRow, nCol) with the given size, in pixels; a control without an
    // id gets 100 + the number of children before it.
    void CreateIn(TWindow* oParent, int nRow, int nCol, int nWidth, int nHeight, std::uint32_t nNewStyle);
    // Binds the control to the resource control `nCtlId` of the dialog `oDlg`, taking its rectangle, style
    // and text.
    void BindResource(int nCtlId, TWindow* oDlg);
    // What a control takes from its resource item besides geometry and style; the default takes the text.
    virtual void TakeResourceItem(const DialogItem& item);
    // WM_INITDIALOG of the dialog the control lives in, after the dialog's resource controls are placed.
    virtual void Initiate(Handle hDlg);
    // Puts another child window of the same parent (hNew) where this control's own window was: the control's
    // window leaves the parent's window order, the other takes its place there, and this object adopts the
    // other's handle (Link) and stays among the parent's controls in its stead. False when hNew is no other
    // child of the parent.
    bool ReplaceWindow(Handle hNew);
};

}  // namespace kx::kit
