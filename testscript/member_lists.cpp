/*
 * Builds and fills the editor's member lists. NewMemberList makes a three-column array browse
 * (blank, name and value, 16, 80 and 200 pixels wide), takes its line style and pane colour from
 * the look settings when they exist, and shows it empty. ShowMembers then replaces its rows with
 * one per {name, value} pair.
 */
#include "testscript/member_lists.h"

#include "foundation/value_text.h"
#include "platform/kit/colour.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "testscript/window_functions.h"

namespace kx::testscript {
namespace {

using rt::Value;

// A setting of the user's looks, asked by name: the looks live above this library.
Value lookSetting(const char* cName) {
    // When no function of that name is registered, the answer is an empty value and the caller
    // keeps its default.
    return rt::findFunction(cName) ? rt::callFunction(cName, {}) : Value();
}

}  // namespace

std::shared_ptr<kit::TWBrowse> NewMemberList(int nRow, int nCol, int nWidth, int nHeight,
                                             kit::TWindow* oWnd) {
    auto list = std::make_shared<kit::TWBrowse>();
    list->New(nRow, nCol, nWidth, nHeight, nullptr, {" ", "DataName", "Value"}, {16, 80, 200}, oWnd, "", {},
              {}, nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false,
              "ARRAY");
    // A style that is not a number leaves the browse's own line style.
    if (Value style = lookSetting("NLINESTYLE"); style.isNumber())
        list->nLineStyle = static_cast<int>(style.asInteger());
    Value buttonFace = lookSetting("LCOLORBRW");
    list->lAlterClr = false;
    list->nClrText = 0;
    // Only a logical true picks the button face; anything else, a missing setting included, gives
    // the window colour.
    list->nClrPane = kit::GetSysColor(buttonFace.isLogical() && buttonFace.asLogical() ? kit::COLOR_BTNFACE
                                                                                       : kit::COLOR_WINDOW);
    list->nClrForeFocus = kit::GetSysColor(kit::COLOR_HIGHLIGHTTEXT);
    list->nClrBackFocus = kit::GetSysColor(kit::COLOR_HIGHLIGHT);
    ShowMembers(*list, {});
    return list;
}

void ShowMembers(kit::TWBrowse& oList, const std::vector<rt::Value>& aInfo) {
    Value rows = Value::newArray(0);
    for (const Value& member : aInfo) {
        // Arrays are read 1-based: at(1) is the name and at(2) the value. An entry that is not an
        // array of at least two shows a blank name and an empty value.
        const bool pair = member.isArray() && member.array().size() >= 2;
        std::string cName = pair && member.array().at(1).isString() ? member.array().at(1).string() : " ";
        rows.array().push(Value::arrayOf(
            {Value::string(" "), Value::string(HUNGARA(cName)),
             Value::string(pair ? foundation::CVALTOCHAR(member.array().at(2)) : std::string())}));
    }
    // An empty member list still shows one row of empty cells.
    if (aInfo.empty())
        rows.array().push(Value::arrayOf({Value::string(""), Value::string(""), Value::string("")}));
    oList.SetArray(rows);
    // Back to the first row, since the old row number may lie past the end of the new rows.
    oList.nAt = 1;
    oList.Refresh();
}

}  // namespace kx::testscript
