#pragma once
// TTestPartner: the inspected window turned into a flat list of items in reading order (row by row, left to
// right), each edit field with the static label next to it. Built once per request of the test tool.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/kit/window.h"
#include "platform/rt/value.h"
#include "testscript/rect_index.h"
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
    std::string GenScriptDlg(const TTPItem& oItem);
    // The item of the window holding oItem's window (a folder page's: the window holding the folder).
    std::shared_ptr<TTPItem> TPGetParent(const TTPItem& oItem);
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

    // What a member list shows: a kit object's data members, an item's, a bare window's handle, or nothing.
    using MemberSource = std::variant<std::monostate, const kit::TWindow*, const TTPItem*, kit::Handle>;
    // Member list nList (1: aObjInfo, 2: aObjInfo2) made afresh from uValue: {name in upper case, value}
    // rows, the elements of the leading array members each in a row {" ", element} after theirs; a message
    // when an object has no members.
    MemberSource LoadaObjInfo(MemberSource uValue, int nList);
    // The partner as a run-time object value, and back (nullptr for another value).
    static rt::Value ObjectValue(const std::shared_ptr<TTestPartner>& partner);
    static std::shared_ptr<TTestPartner> OfValue(const rt::Value& value);

    // The statics under one parent, in the order of aStatics.
    const std::vector<kit::Handle>& StaticsOf(kit::Handle hParent) const;
    // The reaches of a parent's statics as labels, beside a field and above it, numbered by their place
    // in StaticsOf.
    struct LabelReaches {
        std::size_t nStatics = 0;
        RectIndex beside;
        RectIndex above;
    };
    const LabelReaches& LabelReachesOf(kit::Handle hParent);
    // The magnifier pictures ("LUPA") among owner's controls, in their order.
    const std::vector<kit::Handle>& MagnifiersOf(const kit::TWindow& owner);

    // Where the items stand in aItems.
    struct ItemPlaces {
        static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        std::unordered_map<kit::Handle, std::size_t> first;  // each kit object's first place
        // Per place: the nearest place at or before it whose item has a label, with only items of its
        // class between; kNone when a class changes first.
        std::vector<std::size_t> labelled;
    };
    const ItemPlaces& Places();
    // The variable a field types while the whole script is written: its series' own name (cNombre2 for the
    // second series of cNombre), else its cVarName trimmed.
    std::string VariableOf(const TTPItem& oItem) const;

  private:
    // Keeps the lookups by handle while the windows stand still (a collection, a script being written);
    // at other times every lookup is made afresh.
    class LookupsKept {
      public:
        explicit LookupsKept(TTestPartner& partner);
        ~LookupsKept();
        LookupsKept(const LookupsKept&) = delete;
        LookupsKept& operator=(const LookupsKept&) = delete;

      private:
        TTestPartner& partner_;
    };
    int swapWith(int nAt, int nOther);
    std::unordered_map<kit::Handle, std::vector<kit::Handle>> staticsByParent_;
    int lookupsKept_ = 0;
    std::unordered_map<kit::Handle, LabelReaches> labelReachesByParent_;
    std::unordered_map<kit::Handle, std::vector<kit::Handle>> magnifiersByOwner_;
    std::optional<ItemPlaces> places_;
    std::unordered_map<const TTPItem*, std::string> seriesNames_;  // while the whole script is written
    std::shared_ptr<TTPItem> first_;  // the window's own item, kept even when it is a leaf
};

// The script lines of the list's current item, shown in a message box of values.
void GENSCRIPT(const kit::TWindow& oList, TTestPartner& oTP);

}  // namespace kx::testscript
