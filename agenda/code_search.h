#pragma once
// The incremental search of an account or employee code (dialogs 20019 and 20020): typing the first
// characters of a code or a name finds the row, so the text always matches one; and the key hook that opens
// it from a code field.

#include <string>

#include "platform/rt/value.h"

namespace kx::kit {
class TDialog;
class TGet;
class TSay;
class TWBrowse;
class TWindow;
}  // namespace kx::kit

namespace kx::agenda {

// The key hook of a code field: "+" (43) opens the search over cAlias and puts the chosen code in the field
// (then, with lNext, moves to the next control) and answers false; any other key answers true.
bool LSCPUSH(unsigned nKey, kit::TGet& oGet, kit::TDialog& oDlg, const std::string& cAlias, bool lNext,
             bool lEmployees);
// The chosen row's code, or nothing when the search was closed otherwise.
rt::Value UDBLFSUBCTA(kit::TWindow* oWnd, const std::string& cAlias, kit::TWBrowse* oBrw, bool lEmployees);
// The search field's key hook: a printable key that continues a code or a name is taken and the list shows
// that row; any other printable key is refused and the table stays where it was.
bool LKEYPUSHSUB(unsigned nKey, kit::TGet& oGet, kit::TWBrowse& oBrw, int nLenCode, int nLenName,
                 const std::string& cPicCode, const std::string& cPicName, kit::TSay& oSay, int nMode,
                 const std::string& cAlias);
// A change of the search mode (1 automatic, 2 code, 3 name): the field emptied to the kind's length.
void CHGGETSUB(int nMode, kit::TGet& oGet, kit::TSay& oSay, kit::TWBrowse& oBrw, const std::string& cAlias,
               int nLenCode = 12, int nLenName = 30);

}  // namespace kx::agenda
