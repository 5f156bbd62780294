#pragma once
// Where the test tool's script files go: one store folder for the process, set by the host program, and the
// file name a window's title gives there.

#include <string>
#include <string_view>

namespace kx::testscript {

// Stores cFolder as the store folder and returns it.
std::string SETPATHSTORE(std::string cFolder);
// The folder as the store uses it: blanks trimmed, ending in "\".
std::string SECUREPATH(std::string_view cPath);
// Kept for the host programs that call it; it has nothing to do.
void STOREINFO();

// The store folder through SECUREPATH; an empty one counts as "c:\".
std::string StoreFolder();
// The script file of a window of that title in the store folder: the title with every character a file name
// may not hold (and "..") made "_", and ".src"; "Noname.src" for an empty or blank title.
std::string ScriptFilePath(std::string_view cTitle);

}  // namespace kx::testscript
