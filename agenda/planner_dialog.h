#pragma once
// The planning dialog (20054): a planning's title and year, its year painted as a grid of days in the
// concepts' colours, the concepts listed with their colour pictures; storing it, filling a new year and
// editing a concept's description.

#include <string_view>

namespace kx::kit {
class TWBrowse;
class TCBrowse;
}  // namespace kx::kit

namespace kx::agenda {

struct Planning;

// A new planning (lNew), the current one to modify, or the current one only to view (lZoom); true.
bool INSPLANNING(kit::TWBrowse& oBrw, bool lNew, bool lZoom);
// Writes the edited planning: appended when new, in place otherwise, only while its lock is held;
// nothing when viewing. True.
bool ACTPLANN(kit::TWBrowse& oBrw, const Planning& oPlanning, bool lNew, bool lZoom);
// Fills the edited planning's days for the year and refreshes the dialog; true.
bool CREACAL(std::string_view cYear, kit::TWBrowse* oConceptList);
// Edits the current concept's description in its list, written under the row's lock; true.
bool LMODCONP(kit::TCBrowse& oBrw);

}  // namespace kx::agenda
