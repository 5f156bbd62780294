#pragma once
// The planner's list window: the option opened from the menu, its two tables opened together as a view,
// the list of plannings with its button bar, locating and deleting a planning, and its closing.

#include <memory>
#include <string>

#include "platform/rt/value.h"

namespace kx::kit {
class TMdiChild;
class TWBrowse;
}  // namespace kx::kit

namespace kx::agenda {

// What the planner keeps while its window is open.
struct PlannerSession {
    int nView = 0;
    std::string cPlanningAlias;
    std::string cConceptAlias;
    std::weak_ptr<kit::TMdiChild> oWnd;
    std::weak_ptr<kit::TWBrowse> oBrw;
};
PlannerSession& plannerSession();

// Opens the planner window; true.
bool PLANNWIN();
// Builds and shows the list window over the open view.
void BRWPLANNING(int nMenuPos);
// The locate dialog (20052) over the list, and its seek by title (nOrder 1, in capitals) or year (2).
void FINDPLAN(kit::TWBrowse& oBrw);
bool SEEPLAN(kit::TWBrowse& oBrw, int nOrder, const std::string& cText);
// Deletes the current planning after the deletion dialog; whether it was deleted.
bool LBORRAP(kit::TWBrowse& oBrw, const std::string& cAlias);
// Seeks the key in the current work area, telling cMsg (titled "Valor no aceptado") when found; the
// position is put back. Whether it was found.
bool LEXISTEP(const rt::Value& uKey, const std::string& cMsg = "Clave duplicada");

}  // namespace kx::agenda
