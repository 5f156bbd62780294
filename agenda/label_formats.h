#pragma once
// The label formats: their list (dialog 20006), the editor of one format (20051) with its variables help
// (20053), storing a format in its three tables and deleting one. Every wait for a locked row asks the user
// whether to go on, and all the rows a store writes are locked before the first is written.

#include <array>
#include <string>
#include <vector>

namespace kx::kit {
class TDialog;
class TGet;
class TWBrowse;
}  // namespace kx::kit

namespace kx::agenda {

// A format's sheet geometry in millimetres and counts, in the order of FmtAge3's fields after the code.
struct LabelGeometry {
    int nCodFmt = 0;
    double nFilaIni = 0, nColIni = 0, nFilaMas = 0, nColMas = 0;
    int nLabelRow = 0, nRowsPage = 0;
    double nAlto = 0, nAncho = 0, nInter = 0, nAltura = 0;
};

// The list of formats; a format chosen there goes into aGets (code and name of the labels dialog).
bool FORMATOS(kit::TDialog* oDlg, const std::vector<kit::TGet*>& aGets);
bool INSMODFMT(kit::TWBrowse* oBrw, bool lNew);
// Stores the format; false (nothing written) when a row stayed locked and the user gave up.
bool ACTETIQ(kit::TWBrowse* oBrw, const LabelGeometry& aGeometry, bool lNew,
             const std::array<std::string, 6>& aLines, const std::string& cName, int nFont);
// Deletes the current format of FmtAge1 with its geometry and lines, asking first unless lNoAsk.
bool BORRAFMT(kit::TWBrowse* oBrw, bool lNoAsk);
void HELPFMT();

}  // namespace kx::agenda
