/*
 * Builds the design-mode inspector from TWindow's reflection. ListDataMembers names each data
 * member with its value, PropertyText finds a property's text in that list (nWidth and nHeight
 * excepted), and propertyRows turns each property name into a name and value row. InspectObject
 * shows the rows in a two-column browse inside a dialog, and on a double click runs the window's
 * Inspect editor, if any, and then rebuilds the rows.
 */
#include "platform/kit/object_viewer.h"

#include <memory>
#include <string>

#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/msg_bar.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/rt/array.h"

namespace kx::kit {
namespace {

// Each row is a two-element array, name then text, e.g. {"nTop", "10"}; the browse shows them as
// its two columns.
rt::Value propertyRows(const TWindow& oWnd) {
    rt::Value rows = rt::Value::newArray(0);
    for (const std::string& name : oWnd.PropertyNames())
        rows.array().push(
            rt::Value::arrayOf({rt::Value::string(name), rt::Value::string(oWnd.PropertyText(name))}));
    return rows;
}

}  // namespace

// nWidth and nHeight are listed although they are not data members; PropertyText computes them
// instead.
const std::vector<std::string> TWindow::aProperties = {"cCaption", "nId",     "nTop",     "nLeft",
                                                       "nWidth",   "nHeight", "nClrText", "nClrPane"};

// The list is built afresh on each call, so every PropertyText lookup fills and scans it again.
std::vector<DataMember> TWindow::DataMemberList() const {
    DataMembers members;
    ListDataMembers(members);
    return members.List();
}

void TWindow::ListDataMembers(DataMembers& a) const {
    a.Add("hWnd", hWnd);
    a.Add("nId", nId);
    a.Add("nStyle", nStyle);
    a.Add("nExStyle", nExStyle);
    a.Add("oWnd", oWnd);
    a.Add("aControls", aControls);
    a.Add("nTop", nTop);
    a.Add("nLeft", nLeft);
    a.Add("nBottom", nBottom);
    a.Add("nRight", nRight);
    a.Add("cCaption", cCaption);
    a.Add("nClrText", nClrText);
    a.Add("nClrPane", nClrPane);
    a.Add("lTransparent", lTransparent);
    a.AddObject("oFont", oFont, "TFONT");
    a.AddObject("oBrush", oBrush, "TBRUSH");
    a.AddObject("oCursor", oCursor, "TCURSOR");
    a.Add("cMsg", cMsg);
    a.Add("cToolTip", cToolTip);
    a.Add("nHelpId", nHelpId);
    a.Add("bWhen", bWhen);
    a.Add("bValid", bValid);
    a.Add("bGotFocus", bGotFocus);
    a.Add("bLostFocus", bLostFocus);
    a.Add("bLClicked", bLClicked);
    a.Add("bLButtonUp", bLButtonUp);
    a.Add("bLDblClick", bLDblClick);
    a.Add("bRClicked", bRClicked);
    a.Add("bRButtonUp", bRButtonUp);
    a.Add("bMMoved", bMMoved);
    a.Add("bMButtonDown", bMButtonDown);
    a.Add("bKeyChar", bKeyChar);
    a.Add("bKeyDown", bKeyDown);
    a.Add("bPainted", bPainted);
    a.AddObject("oMenu", oMenu, "TMENU");
    a.Add("oBar", oBar);
    a.Add("oLeft", oLeft);
    a.Add("oRight", oRight);
    a.Add("oBottom", oBottom);
    a.Add("oMsgBar", oMsgBar);
    a.Add("oClient", oClient);
    a.Add("lDrag", lDrag);
    a.Add("nMsgScript", nMsgScript);
    a.Add("nOldProc", nOldProc);
    a.Add("lCreated", lCreated);
    a.Add("Cargo", Cargo);
}

std::string TWindow::PropertyText(const std::string& cName) const {
    // nWidth and nHeight are methods; the rest are data members.
    if (cName == "nWidth") return std::to_string(nWidth());
    if (cName == "nHeight") return std::to_string(nHeight());
    for (const DataMember& member : DataMemberList())
        if (member.cName == cName) return MemberText(member.uValue);
    // An unknown name gives an empty text rather than failing.
    return "";
}

// With no editor the double click in the inspector does nothing; a window class returns an action
// to make its properties editable.
Action TWindow::Inspect(const std::string&) {
    return nullptr;
}

void InspectObject(TWindow& oWnd) {
    // Holds a shared reference for the dialog's life, because the double-click handler reaches the
    // window by reference; it is null when the window is not owned by a shared_ptr.
    auto keep = oWnd.weak_from_this().lock();
    auto dialog = TDialog::NewInMemory(0, 0, 300, 320, "Inspector: " + oWnd.ClassName(), nullptr, true,
                                       kMemoryDialogStyle, oWnd.TopLevel());
    auto list = std::make_shared<TWBrowse>();
    // The column widths 110 and 180 add up to 290, so both columns fit in the 300-wide list.
    list->New(4, 4, 300, 260, nullptr, {"Property", "Value"}, {110, 180}, dialog.get(), "", {}, {}, nullptr,
              nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false, "ARRAY");
    list->SetArray(propertyRows(oWnd));
    list->bLDblClick = [&](int, int, unsigned) {
        const rt::Value& row = list->aArray.array().at(list->nAt);
        // Only when Inspect returns an editor are the rows rebuilt, so the changed value shows at
        // once.
        if (Action edit = oWnd.Inspect(row.array().at(1).string())) {
            edit();
            list->SetArray(propertyRows(oWnd));
        }
    };
    dialog->Activate({.lCentered = true});
}

}  // namespace kx::kit
