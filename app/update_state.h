#pragma once
// The update's shared state: one instance for the process, set up by the main procedure and read by the
// driver and by every migration step.

#include <cstdint>
#include <string>

namespace kx::app {

struct UpdateState {
    std::string companyAlias = "Empresa";  // alias of Empresa.dbf for the whole run
    std::int64_t nValTotal = 0;    // value shown by the total meter (companies, later the report recovery)
    std::int64_t nValParcial = 0;  // value shown by the partial meter (rows of the current step)
    bool lTerminado = false;       // the update has finished; the dialog may close
    std::int64_t nTotal = 0;       // total of the total meter
    std::int64_t nTotParcial = 0;  // total of the partial meter
    std::string cPathAnterior;     // folder of the previous installation
    std::string cPathRaiz;         // installation root, without a trailing backslash
    std::string cFicheroVersion;   // file name of the edition's version table
    bool lEdZenda = false;         // largest edition
    bool lEdMirtal = false;        // middle edition (set, never read: it is "neither of the others")
    bool lEdLumina = false;        // smallest edition
    int nReleaseDatos = 0;         // 2011 release (1..9) the data were brought to; 0 when not recognised
};

// The process's one instance.
UpdateState& updateState();

}  // namespace kx::app
