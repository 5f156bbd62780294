#pragma once
// The company use counter: a session that ends gives back its use of the company (field USO of its row in
// "Empresa.Dbf" of the start folder), under the row's lock.

#include <optional>
#include <string>

namespace kx::foundation {

// Lowers USO of the company cCode (default CEMPCODIGO()) by one when above 0. True when the row was found
// and locked. Does nothing while KX_LPRIMERO() is false; a table that does not open is told by the opener.
bool EMPRESET(std::optional<std::string> cCode = {});

}  // namespace kx::foundation
