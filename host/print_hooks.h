#pragma once
// The print layer the library asks of its host: printer and preview devices, file devices, the preview, the
// process's printer, the printer-incident marker, the destination dialog, the page count of the last report
// and the size rule of font heights. Each is registered in the run time by its name (a leading underscore of
// the name is dropped in C++: "_TPRINTER" is TPRINTER).

#include <memory>
#include <string>

namespace kx::kit {
class TWindow;
}
namespace kx::print {
class TPrinter;
class TReport;
}  // namespace kx::print

namespace kx::host {

struct DestinationChoice;

// _TPRINTER: a device for cDocument. lUser opens the printer set-up first (cancelled: a device without a
// device context). lPreview: pages kept for a preview, on the printer's sheet or the default paper; it
// works without any printer. Otherwise the process's printer; without one the user is told "No hay ninguna
// impresora instalada." and the device has no device context.
std::shared_ptr<print::TPrinter> TPRINTER(const std::string& cDocument, bool lUser = false,
                                          bool lPreview = false);
// TKXRFILE: the file device for cFile (Windows form); a target that cannot be written is told to the user and
// gives a device without a device context.
std::shared_ptr<print::TPrinter> TKXRFILE(const std::string& cFile);
// KX_RPREVIEW: the preview of the device's pages, owned by oOwner (nothing: the active window); it ends the
// device when it closes.
void KX_RPREVIEW(std::shared_ptr<print::TPrinter> oDevice, std::shared_ptr<print::TReport> oReport,
                 kit::TWindow* oOwner = nullptr);
// IMPRESORA: the process's printer device while it has not ended, else nothing.
std::shared_ptr<print::TPrinter> IMPRESORA();
// NPAGINAL: the pages of the last report played.
int NPAGINAL();
// TI_NSIZE: points of a font height at 96 pixels an inch: p = -nHeight x 72 / 96; p - 0.25 when its
// fraction is exactly 0.25, p + 0.25 when it has another fraction; the absolute value.
double TI_NSIZE(double nHeight);

// The device a destination choice asks for: the screen a preview device, the printer a printer device with
// the copies and draft mode, the others a file device for cFileDst.
std::shared_ptr<print::TPrinter> DeviceForDestination(const DestinationChoice& choice,
                                                      const std::string& cDocument);

// Registers the print hooks and the line engine by their names.
void registerPrintHooks();

}  // namespace kx::host
