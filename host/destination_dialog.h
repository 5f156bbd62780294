#pragma once
// TI_SELDESTINO: where a report goes. The dialog offers the destinations whose flag is on (LDEST_PANTALLA,
// LDEST_IMPRESORA, LDEST_FICHERO, LDEST_HTML, LDEST_EXCEL, read by name; on when not registered); HTML, the
// spreadsheet and e-mail also need a writer registered for their files ("htm", "xls"). It asks for copies
// and draft quality, and for the file when the destination is a file.

#include <optional>
#include <string>
#include <vector>

namespace kx::host {

inline constexpr int DESTINO_PANTALLA = 1;
inline constexpr int DESTINO_FICHERO = 2;
inline constexpr int DESTINO_IMPRESORA = 4;
inline constexpr int DESTINO_HTML = 8;
inline constexpr int DESTINO_HOJA = 16;
inline constexpr int DESTINO_CORREO = 128;

// Control ids: a radio button per destination (the code's place in the order below), copies, draft.
inline constexpr int ID_DESTINO_FIRST = 101;
inline constexpr int ID_DESTINO_COPIAS = 110;
inline constexpr int ID_DESTINO_BORRADOR = 111;

struct DestinationChoice {
    bool lOk = false;
    bool lPreview = false;
    std::string cFileDst;  // Windows form, CP1252; "" for the screen and the printer
    int nDestino = 0;
    int nCopias = 1;
    int nModo = 1;  // 1 normal, 2 draft
};

// Every destination in the order shown; the radio button of entry i has the id ID_DESTINO_FIRST + i.
const std::vector<int>& AllDestinations();
// The codes the dialog offers now.
std::vector<int> OfferedDestinations();

// An answer TI_SELDESTINO gives from now on without its dialog (a program's --print-to); nothing: the dialog.
void PresetDestination(std::optional<DestinationChoice> choice);

DestinationChoice TI_SELDESTINO(const std::string& cModule, const std::string& cGroup,
                                const std::string& cReport, const std::string& cCaption);
// The code chosen last (0 before any choice).
int NDESTINOLISTADO();

}  // namespace kx::host
