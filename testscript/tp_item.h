#pragma once
// TTPItem: one line of a test script. A control of the inspected window (a kit object, "O", or a bare
// handle of a resource control no code bound, "N"), or a statement the editor inserts (loops, conditions,
// free statements). Items keep the window's handle and look the window up at each use, so a window closed
// meanwhile is simply not found.

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/data_members.h"
#include "platform/kit/window.h"
#include "platform/rt/value.h"

namespace kx::kit {
class TWBrowse;
}

namespace kx::testscript {

class TTestPartner;

class TTPItem : public std::enable_shared_from_this<TTPItem> {
  public:
    std::vector<std::string> aSerie;   // test values of an edit field
    std::vector<std::string> aTeclas;  // key names chosen for a browse
    std::string cValtype;              // "O" a kit object, "N" a bare handle, "" a statement
    std::string cVarName = std::string(15, ' ');
    std::string cxClassName;  // the kit class in upper case; "" for bare handles and statements
    bool lBucle = false;      // a statement, not a control
    bool lChecked = true;     // takes part in the script
    bool lClickear = false;
    int nXClick = 1;
    int nYClick = 1;
    bool lEnter = false;
    bool lSelected = false;
    int nNivel = 1;
    kit::Handle oObject = 0;  // the window's handle; 0 for a statement
    TTestPartner* oTestPartner = nullptr;
    bool lTieneLupaMember = false;  // the member lTieneLupa: what was stored; reading computes lTieneLupa()
    std::string cLabel;
    std::string cCondicion;
    std::string cFin;
    std::string cIni;
    std::string cSteps;
    std::string cType;  // "SENTENCIA", "FOR", "NEXT", "IF", "ELSE", "ENDIF", "DOWHILE", "LOOP"
    std::string cVar;
    bool lFin = false;  // the statement closes a block
    bool lIni = false;
    int nRec = 0;
    int nLeft = 0;
    int nTop = 0;
    rt::Value dMin;
    rt::Value dMax;
    rt::Value nMin;
    rt::Value nMax;
    bool lMay = false;
    bool lMin = false;
    bool lMax = false;
    bool lNum = false;
    bool lSimb = false;
    bool lNegativos = false;
    bool lDecimales = false;
    bool lLetras = false;

    // The item of a window (0: none), collecting what it holds into oTP's list: containers list themselves
    // and their contents, leaves are listed by their parent's Fill.
    static std::shared_ptr<TTPItem> New(kit::Handle oObject, TTestPartner* oTP);
    struct Statement {
        std::string cType = "FOR";
        std::string cVar = "i";
        bool lFin = false;
        std::string cIni = "1";
        std::string cFin = "10";
        std::string cSteps = "1";
        std::string cCondicion = "true";
        TTestPartner* oTestPartner = nullptr;
        int nNivel = 1;
    };
    // A statement item.
    static std::shared_ptr<TTPItem> New2(const Statement& statement);

    // The kit object of the item; nullptr for a bare handle, a statement or a window that is gone.
    kit::TWindow* KitObject() const;
    // The item's window, kit object or bare; nullptr for a statement or a window that is gone.
    kit::TWindow* Window() const;

    // The label of an edit field or combo box: the static text beside it (or above it); "" for others.
    std::string GetLabel() const;
    // A label borrowed from an earlier field of the same class, with " Index=" and the distance.
    std::string GetIndexLabel() const;
    // A picture "LUPA" just to the right of the field, under the same parent.
    bool lTieneLupa() const;
    // The 1-based place of the window among its siblings in window order (their count when it is not among
    // them); nothing (an empty text) for items that are not kit objects.
    rt::Value GetGUIIndex() const;
    // What is typed into the field when no variable feeds it.
    std::string GetDefault() const;
    // The item's line in the editor's list: class and label padded to 100 and 200 pixels and the window's
    // text (a password as asterisks), or a statement's script line; indented by its level.
    std::string GetCaption();
    // The item's lines of the script (nIndex: a list box's place among its namesakes, from 2). Controls of
    // the classes a script drives take level 2; statements learn whether they close a block (lFin).
    std::string GenScript(int nIndex = 0, bool lLeadBlank = false);
    // The item's block of the items file, CR LF lines.
    std::string Save() const;
    // The item's options window, 14 pixels below the editor's current cell (none for closing statements).
    void EditOption(kit::TWBrowse& oList);
    // The data members by name, in the order they are declared above.
    std::vector<kit::DataMember> DataMemberList() const;

  private:
    void collect();
    std::string statementScript(bool lLeadBlank);
    std::string fieldScript();
    std::string controlScript(int nIndex);
};

}  // namespace kx::testscript
