#pragma once
// The update's shared state: one instance for the process, set up by the main procedure and read by the
// driver and by every migration step.

#include <memory>
#include <string>

#include "platform/kit/controls/meter.h"
#include "platform/kit/dialog.h"

namespace kx::app {

struct UpdateState {
    std::string companyAlias = "Empresa";      // alias of Empresa.dbf for the whole run
    std::shared_ptr<kit::TDialog> oDlgIns;     // the progress dialog, while it exists
    std::shared_ptr<kit::TMeter> oMtrTotal;    // meter 120: companies, later the report recovery
    std::shared_ptr<kit::TMeter> oMtrParcial;  // meter 121: rows of the current step
    double nValTotal = 0;                      // value shown by the total meter
    double nValParcial = 0;                    // value shown by the partial meter
    bool lTerminado = false;                   // the update has finished; the dialog may close
    double nTotal = 0;                         // total of the total meter
    double nTotParcial = 0;                    // total of the partial meter
    std::string cPathAnterior;                 // folder of the previous installation
    std::string cPathRaiz;                     // installation root, without a trailing backslash
    std::string cFicheroVersion;               // file name of the edition's version table
    bool lEdZenda = false;                     // largest edition
    bool lEdMirtal = false;  // middle edition (set, never read: it is "neither of the others")
    bool lEdLumina = false;  // smallest edition
    int nReleaseDatos = 0;   // 2011 release (1..9) the data were brought to; 0 when not recognised
};

// The process's one instance.
UpdateState& updateState();

}  // namespace kx::app
