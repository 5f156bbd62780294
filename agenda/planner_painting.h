#pragma once
// The planning dialog's grid while it is open: measured from its frame, drawn into an off-screen image that
// every paint copies to the screen, days marked by clicks (a range by two Shift-clicks, the first corner
// blinking meanwhile).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "agenda/planner_calendar.h"
#include "agenda/planner_grid.h"
#include "platform/kit/colour.h"
#include "platform/kit/gdi_objects.h"

namespace kx::kit {
class TDialog;
class TTimer;
}  // namespace kx::kit

namespace kx::agenda {

inline constexpr int kGridFrame = 300;
inline constexpr int kHeadingTop = 100;   // its top is the headings' top
inline constexpr int kHeadingLeft = 200;  // its left is the headings' left
inline constexpr std::uint32_t kBlinkMilliseconds = 750;

// The cell that blinks while a range waits for its second corner.
struct BlinkCell {
    kit::Rect oRect;  // client coordinates
    kit::Colour nColour = 0;
    std::string cLetter;
};

struct PlanningDialog {
    Planning oPlanning;
    kit::TDialog* oDlg = nullptr;
    std::map<char, kit::Colour> aColours;  // the concepts' colours by key (fixed while the dialog is open)
    std::string cConceptAlias;
    GridGeometry oGrid;
    kit::HGdi hImage = 0;  // the grid's off-screen picture
    bool lPending = false;
    Cell oFirstCorner;
    std::optional<BlinkCell> oBlink;
    std::shared_ptr<kit::TTimer> oTimer;
    bool lPhase = false;  // kept between markings
    bool lSuppressCopy = false;
};

// The open planning dialog's state (one at a time).
PlanningDialog& planningDialog();

// Measures the grid from say 300 (then hidden) and the headings' labels 100 and 200, and builds its image.
bool LCOORDEN();
// Builds the grid image from the edited planning, showing the loading notice meanwhile.
bool LPINTAR0();
// Copies the grid image to the dialog (unless copying is suppressed).
bool LPINTAR(kit::HGdi hDC);
// A left click on the dialog at client (nRow, nCol) with the mouse key flags.
void LPINCHAR(int nRow, int nCol, unsigned nFlags);
// Paints the day under the point in the selected concept's colour and, with lStore, writes its key.
bool MARCARUNO(int nRow, int nCol, bool lStore);
// One blink step of the first corner.
void PARPADEA();
// Stops a pending range and repaints its first corner from the image.
void RESETPARPADEO();
// Stops a pending blink and releases the grid image.
bool LBORRABIT();
// After a year change: the image built again and the dialog repainted.
bool NUEVOANIO();
// A bitmap compatible with the context, and a copy between contexts (SRCCOPY and the others of the kit).
kit::HGdi CREACOMPBMP(kit::HGdi hDC, int nWidth, int nHeight);
bool COPIABITS(kit::HGdi hDestDC, int nX, int nY, int nWidth, int nHeight, kit::HGdi hSrcDC, int nXSrc,
               int nYSrc, std::uint32_t nRop);

}  // namespace kx::agenda
