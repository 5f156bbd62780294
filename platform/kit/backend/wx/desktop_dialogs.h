#pragma once
// The desktop's own common dialogs for the wx back end: file open and save, folder, colour and font. Paths
// cross in Windows form (CP1252) on the kit's side and as Linux paths on the desktop's; the program's timers
// and watched descriptors keep being served while a dialog is open, as they are under Windows.

#include <wx/string.h>

#include <optional>
#include <string>

#include "platform/kit/backend.h"

class wxWindow;

namespace kx::kit::wx {

std::optional<std::string> ShowFileDialog(wxWindow* parent, const FileRequest& request);
std::optional<std::string> ShowFolderDialog(wxWindow* parent, const std::string& cTitle,
                                            const std::string& cStart);
std::optional<Colour> ShowColourDialog(wxWindow* parent, Colour nInitial);
std::optional<FontChoice> ShowFontDialog(wxWindow* parent, const FontChoice& initial);

// A Windows file mask ("Tablas (*.dbf)|*.dbf;*.cdx|Todos (*.*)|*.*", CP1252) as a wx wildcard whose patterns
// match names without regard to case and in which "*.*" is every file, as on Windows. An empty mask is every
// file; a mask of patterns alone shows them as their own description.
wxString WildcardFromMask(const std::string& cMask);

}  // namespace kx::kit::wx
