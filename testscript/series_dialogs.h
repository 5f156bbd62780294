#pragma once
// The windows over the series and a field's test values: a series asked for in its dialog ("nserie",
// "cserie", "dserie") and the values of a list edited as text ("D8").

#include <string>
#include <vector>

#include "platform/kit/controls/list_box.h"

namespace kx::testscript {

// A series of cKind ("N" numbers, "C" texts of at most nLen characters, anything else dates) as the
// editor's text, each value followed by CR LF; "" when cancelled. A series that cannot be made is refused
// with its reason and the dialog stays open.
std::string GENSERIES(const std::string& cKind, int nLen);
// The list's values edited as one text, a value a line of at most nLen characters; accepted, they replace
// the list's items. Answers the list's values afterwards (unchanged when cancelled).
std::vector<std::string> EDITSTR(kit::TListBox& oList, const std::string& cKind, int nLen);
// A list's items in order.
std::vector<std::string> ListItems(kit::TListBox& oList);
// The selected item moved nBy places (up when negative), staying selected.
void MoveSelected(kit::TListBox& oList, int nBy);

}  // namespace kx::testscript
