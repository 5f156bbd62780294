#pragma once
// What the openers tell the user when a table does not open, by the operating-system code of the failure.

#include <string>
#include <string_view>

namespace kx::tables {

// "Usuarios" from "c:\kx\USUARIOS.DBF": the name without folder and extension, first letter upper case.
std::string displayName(std::string_view cFile);
// "C:\KX\" from "c:\kx\USUARIOS.DBF": the folder part upper-cased, with its trailing backslash.
std::string displayFolder(std::string_view cFile);

// The messages of LNETUSE; false when the code has none (the caller then waits a second).
bool tellTableOpenFailure(int code, std::string_view cFile);
// The messages of a view's table that did not open.
void tellViewOpenFailure(int code, std::string_view cFile);
// The messages of a view's temporary table that could not be created.
void tellViewCreateFailure(int code, std::string_view cFile);
// The handle budget of views is spent (shown whatever the view's message setting).
void tellTooManyFiles();

}  // namespace kx::tables
