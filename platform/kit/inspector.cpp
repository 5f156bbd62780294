/*
 * Shows a window's properties in a dialog holding a two-column browse list, one row per name from
 * PropertyNames with its text from PropertyText. InspectObject builds the dialog next to the
 * window's top-level window, loads the rows and opens it centred. A double click on a row asks the
 * window's Inspect for an edit action; when one comes back, it runs and the rows are rebuilt so
 * the list shows the new values. A class can offer more rows or editors by overriding the three
 * TWindow members here.
 */
#include "platform/kit/inspector.h"

#include <memory>
#include <string>

#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/rt/array.h"

namespace kx::kit {
namespace {

// Each row is a two-element array of name and text, the shape the "ARRAY" browse source expects,
// rebuilt whole on each call.
rt::Value propertyRows(const TWindow& oWnd) {
    rt::Value rows = rt::Value::newArray(0);
    for (const std::string& name : oWnd.PropertyNames())
        rows.array().push(
            rt::Value::arrayOf({rt::Value::string(name), rt::Value::string(oWnd.PropertyText(name))}));
    return rows;
}

}  // namespace

std::vector<std::string> TWindow::PropertyNames() const {
    return {"cCaption", "nId", "nTop", "nLeft", "nWidth", "nHeight", "nClrText", "nClrPane"};
}

// Unknown names give an empty string rather than failing, so a subclass can list extra names and
// answer only the ones it knows.
std::string TWindow::PropertyText(const std::string& cName) const {
    if (cName == "cCaption") return cCaption;
    if (cName == "nId") return std::to_string(nId);
    if (cName == "nTop") return std::to_string(nTop);
    if (cName == "nLeft") return std::to_string(nLeft);
    if (cName == "nWidth") return std::to_string(nWidth());
    if (cName == "nHeight") return std::to_string(nHeight());
    if (cName == "nClrText") return std::to_string(nClrText);
    if (cName == "nClrPane") return std::to_string(nClrPane);
    return "";
}

// With no action from this base version, a double click in the inspector changes nothing.
Action TWindow::Inspect(const std::string&) {
    return nullptr;
}

void InspectObject(TWindow& oWnd) {
    auto keep = oWnd.weak_from_this().lock();
    auto dialog = TDialog::NewInMemory(0, 0, 300, 320, "Inspector: " + oWnd.ClassName(), nullptr, true,
                                       kMemoryDialogStyle, oWnd.TopLevel());
    auto list = std::make_shared<TWBrowse>();
    list->New(4, 4, 300, 260, nullptr, {"Property", "Value"}, {110, 180}, dialog.get(), "", {}, {}, nullptr,
              nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false, "ARRAY");
    list->SetArray(propertyRows(oWnd));
    list->bLDblClick = [&](int, int, unsigned) {
        const rt::Value& row = list->aArray.array().at(list->nAt);
        // The second cell of the clicked row (the Value column) goes to Inspect; an empty Action
        // is falsy, so nothing runs and the list is left as it is.
        if (Action edit = oWnd.Inspect(row.array().at(1).string())) {
            edit();
            list->SetArray(propertyRows(oWnd));
        }
    };
    dialog->Activate({.lCentered = true});
}

}  // namespace kx::kit
