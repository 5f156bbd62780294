#pragma once
// TColumn: one column of a cell browse (TCBrowse): its heading, its data (a get/set block: called without an
// argument it reads the cell, with one it stores it), its picture, colours, alignment, footer, order tag and
// what editing it allows.

#include <functional>
#include <memory>
#include <string>

#include "platform/kit/actions.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/rt/value.h"

namespace kx::kit {

class TControl;
class TGet;

class TColumn {
  public:
    // The class library's column constructor: heading, data block, picture, colours, alignment (0 left,
    // 1 right, 2 centre), width in pixels (0: from the heading), bitmap column, editable, message.
    static std::shared_ptr<TColumn> New(const std::string& cHeading, rt::Value bData,
                                        const std::string& cPicture = "", CellColour bClrFore = nullptr,
                                        CellColour bClrBack = nullptr, int nAlign = 0, int nWidth = 0,
                                        bool lBitmap = false, bool lEdit = false,
                                        const std::string& cMsg = "");

    std::string cHeading;
    rt::Value bData;
    std::string cPicture;
    std::function<std::string()> bPicture;  // when set, wins over cPicture
    bool lBitmap = false;
    CellColour bClrFore;
    CellColour bClrBack;
    int nAlign = 0;
    int nWidth = 0;
    std::string cFooting;
    bool lNoLite = false;   // drawn in its own colours in the selected row
    bool lFixLite = false;  // stays unlit when another cell is selected
    bool lEdit = false;
    Predicate bWhen;
    Action bPrevEdit;
    Action bPostEdit;
    Predicate bValid;
    std::string cMsg;
    std::string cError;
    int nEditMove = 0;  // after an edit: 1 right, 2 down, 3 left, 4 up
    // The edit field's change action (each key that would change the text, with the field); called with 43
    // ("+") it opens the column's lookup. False refuses the key.
    std::function<bool(unsigned nKey, unsigned nFlags, TGet& oGet)> bChange;
    std::function<void(TControl&)> bPostGet;  // adjusts the editor's control before the editor opens
    std::string cOrder;                       // the order tag that sorts by this column

    std::string ClassName() const { return "TCOLUMN"; }
    // The cell's value now (through bData), and its text by the picture.
    rt::Value Value() const;
    std::string Text(const rt::Value& value) const;
};

// A colour that does not depend on the cell.
CellColour FixedColour(Colour nColour);

}  // namespace kx::kit
