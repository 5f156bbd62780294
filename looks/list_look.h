#pragma once
// The list look between the look settings, a sample list and a caller's list: the sample lists of the look
// dialogs ("Campo1" ... "Campo3", seven rows of "Dato1" ... "Dato3"), copying a list's look into the
// settings or into another list, and the restore buttons for list lines.

#include <memory>
#include <vector>

namespace kx::kit {
class TFont;
class TWBrowse;
class TWindow;
}  // namespace kx::kit

namespace kx::looks {

// The grid colour of the house look.
inline constexpr int kHouseGrid = 6842472;

// Binds control 300 of oDlg as a sample list with columns of nWidth pixels and the font given.
std::shared_ptr<kit::TWBrowse> SampleList(kit::TWindow& oDlg, int nWidth, std::shared_ptr<kit::TFont> oFont);

// The settings take the list's line style, alternate flag, grid, header, selected-row, list, odd- and
// even-row colours and row height.
void LOADBROW(const kit::TWBrowse& oList);
// The list takes the sample's look and colours and is repainted.
void CHGBROW(const kit::TWBrowse& oSample, kit::TWBrowse& oList);
// Restoring the list lines: solid lines in the house grey, repainted.
bool RESTBROWSE(kit::TWBrowse& oSample);
// Solid lines on the sample and in the settings (the grid colour setting is left as it was).
bool REFRESHBROWSE(kit::TWBrowse& oSample);

}  // namespace kx::looks
