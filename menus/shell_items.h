#pragma once
// Opening the maker's web pages without the panel, and the shell's services the library offers by name: a
// document or address handed to the desktop, a program started with its parameters as separate arguments
// (never a command line for a shell), the program associated with a document, and the registered path of
// the maker's companion program.

#include <string>
#include <string_view>

namespace kx::menus {

// The maker's home page ([Web] MakerUrl) and services page ([Web] ServicesUrl, else the home page's host
// with the services path); only http and https addresses are used.
std::string MakerAddress(int nPage);
// nPage 1 the home page, any other the services page. lTest: only says whether a browser is installed.
void DONAVIGATE(int nPage = 1, bool lTest = false);
std::string CTRAMIK();
// The shell's execute ("open", "explore" or none); answers the shell's code, below 32 a failure.
int SHELLEXE16(std::string_view cOperation, std::string_view cFile, std::string_view cParams = "",
               std::string_view cDir = "");
// The program associated with cFile (relative to cDir when given); its path goes to cResult.
int FINDEXECUTABLE(std::string_view cFile, std::string_view cDir, std::string& cResult);

}  // namespace kx::menus
