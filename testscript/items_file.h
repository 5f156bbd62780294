#pragma once
// The script shown in the desktop's text editor; the items file itself is TTestPartner::Save.

#include <string>

namespace kx::testscript {

// Writes cText to a new numbered file of the user's private scratch folder (files there older than a day are
// removed first) and opens it on the desktop.
void EDIT(const std::string& cText);

}  // namespace kx::testscript
