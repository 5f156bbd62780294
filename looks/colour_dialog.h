#pragma once
// The option "Colores": the user's colours, report fonts, user font and list look edited on samples in dialog
// 20010 and saved into the user's ColorW row when accepted; the look settings are read again from the row
// however the dialog closes.

#include <array>
#include <memory>

namespace kx::kit {
class TDialog;
class TFont;
class TGet;
class TSay;
class TWBrowse;
class TWindow;
}  // namespace kx::kit

namespace kx::looks {

// The dialog's samples: fields 100 and 110, labels 90 to 96 and the sample list 300.
struct ColourSamples {
    std::shared_ptr<kit::TGet> oActive;
    std::shared_ptr<kit::TGet> oInactive;
    std::array<std::shared_ptr<kit::TSay>, 7> aLabels{};
    std::shared_ptr<kit::TWBrowse> oList;
    std::shared_ptr<kit::TFont> oSampleFont;  // the user font's sample, replaced when rebuilt
    kit::TSay& label(int nId) const { return *aLabels[std::size_t(nId - 90)]; }
};

// The host reindexes the report dictionary; whether the report folder has its fonts table is noted.
void CDIRINFO();
// The menu option; true.
bool COLORES();
// Dialog 20010 over the view COLORES opened; nPos is the option's registry slot.
void BRWCOLORES(int nPos);
// Accept: the row saved and loaded again, the desktop repainted in its colour. True.
bool LGUARDA();

void REFRESHCOLORS(ColourSamples& aSamples);
void WSETFONTS(ColourSamples& aSamples);
void REFRESHFONT(ColourSamples& aSamples);
// The restore buttons: the working colours, the report fonts (and, outside the classic look, the list look)
// to their defaults; the working user font to the dialog font.
void RESTCOLORS(ColourSamples& aSamples);
void RESTFONT();

// The samples of the dialog while it is open; nullptr otherwise.
ColourSamples* OpenSamples();

// The desktop the dialog repaints: the main window's client area, or the main window; nullptr without one.
kit::TWindow* DesktopWindow();

}  // namespace kx::looks
