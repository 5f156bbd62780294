#pragma once
// A user's access-map files of the start folder: MapaCF<code> (with the name index MapnCF<code>) and
// MapaCV<code>, each with its index; erased with the user, and their indexes rebuilt by the library reindex.

#include <string_view>

namespace kx::users {

// Erases the code's map files and their indexes; nothing for anything but a user code.
void DELMAPAS(std::string_view cCode);
// Rebuilds the indexes of CCODUSUARIO()'s map files, which stay open as "Mapas1" and "Mapas2". A missing
// file is skipped; one held by another workstation is asked about again or skipped.
void NTXMAPAS();

}  // namespace kx::users
