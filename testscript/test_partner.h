#pragma once
// TTestPartner: the inspected window turned into a flat list of items in reading order (row by row, left to
// right), each edit field with the static label next to it. Built once per request of the test tool.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kit/window.h"
#include "platform/rt/value.h"
#include "testscript/tp_item.h"

namespace kx::testscript {

class TTestPartner : public std::enable_shared_from_this<TTestPartner> {
  public:
    struct Static {
        kit::Handle hWnd = 0;
        kit::Handle hParent = 0;
    };

    kit::Handle oDlg = 0;  // the inspected window
    std::vector<std::shared_ptr<TTPItem>> aItems;
    std::vector<Static> aStatics;
    std::optional<std::string> cFileName;  // the items file last saved
    std::vector<rt::Value> aObjInfo;
    std::vector<rt::Value> aObjInfo2;
    std::vector<rt::Value> aObjBmps;
    bool lHayLupas = false;
    std::string cLastType;

    // Collects the window's items; the first item is the window's own.
    static std::shared_ptr<TTestPartner> New(kit::TWindow& oWnd);
    // Adds the visible children of one window in reading order: statics as labels, controls with an id
    // from 1 to 65534 as items.
    void Fill(kit::Handle hWnd);
    // The handles in reading order over hWnd's client area, in cells of 12 by 18 pixels starting 2 pixels
    // above and left of it; those whose top-left corner falls outside the whole cells are left out.
    std::vector<kit::Handle> SortItems(kit::Handle hWnd, const std::vector<kit::Handle>& aHandles) const;
    void Destroy() {}

    // The whole script: the series' arrays, Sub Main() with the marked items and the statements, and the
    // search block (lFull false: the items alone, without Sub Main(), End Sub and the search block).
    std::string GenScript(bool lFull = true);
    // The editor window "Scripts" over the items, open until the user closes it.
    void Show();
    // Puts the whole script on the clipboard.
    void Copy();
    // The line that attaches to the window holding oItem, and a blank line.
    std::string GenScriptDlg(const TTPItem& oItem) const;
    // The item of the window holding oItem's window (a folder page's: the window holding the folder).
    std::shared_ptr<TTPItem> TPGetParent(const TTPItem& oItem) const;
    bool lAnteriorEsRadio() const { return cLastType == "TRADIO"; }
    // The text of the nearest bare static from item nAt down; nCount: the items passed before it.
    std::string GetLastLabel(int nAt, int& nCount) const;
    // The fixed Sub Busqueda() that drives the incremental-search dialog, starting with a line end.
    static std::string BusquedaInc();

    // The editor's changes, at the 1-based list position nAt. InsertLabel inserts a statement of that kind
    // (SENTENCIA, FOR, NEXT, IF, ELSE, ENDIF, DOWHILE, LOOP) before a control, or on an opening statement
    // removes it (and, but for ELSE, its closing one, the lines between going one level left).
    void InsertLabel(int nAt, const std::string& cKind);
    // The selected items and the current one one level left (not below 1) or right.
    void GoLeft(int nAt);
    void GoRight(int nAt);
    // The current item swapped with its neighbour; its new position.
    int GoUp(int nAt);
    int GoDown(int nAt);
    // Every item marked or unmarked for the script.
    void MarkAll(bool lChecked);

    // The items file: every item's block; written to cFile, or to the file chosen in the save dialog, and
    // opened on the desktop. Nothing is written when the dialog is cancelled.
    std::string Save(std::optional<std::string> cFile = std::nullopt);

    // The statics under one parent, in the order of aStatics.
    const std::vector<kit::Handle>& StaticsOf(kit::Handle hParent) const;

  private:
    int swapWith(int nAt, int nOther);
    std::unordered_map<kit::Handle, std::vector<kit::Handle>> staticsByParent_;
    std::shared_ptr<TTPItem> first_;  // the window's own item, kept even when it is a leaf
};

}  // namespace kx::testscript
