#pragma once
// The process's printer: the destination, sheet and orientation chosen in the printer set-up, else the
// spooler's default destination on its default sheet. Printer devices are made for it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/kit/print/page_sink.h"
#include "platform/kit/print/paper.h"

namespace kx::kit {
class TWindow;
}

namespace kx::print {

class TPrinter;

struct PrinterChoice {
    std::string cName;
    std::string cPaper;  // a known sheet's name; empty: the destination's default
    int nOrientation = ORIENTATION_PORTRAIT;
};

// The choice in force; nothing when none was made and the spooler names no default.
std::optional<PrinterChoice> CurrentPrinter();
void SetCurrentPrinter(const PrinterChoice& choice);
void ForgetPrinterChoice();

// The chosen destination's name and its port (device URI without user and password); "" without one.
std::string PrinterName();
std::string PrinterPort();

// The sheet a destination prints on: the chosen sheet, else the destination's default medium with its
// margins, else the paper configured on this machine, else A4 without margins.
Paper PrinterPaper(const PrinterChoice& choice);

// "No hay ninguna impresora instalada."
std::string NoPrinterText();

// A device whose pages go to the process's printer as one job named cDocument; a device without a device
// context (hDC 0) when there is no printer. `wrap`, when given, wraps the printer's sink (to watch it).
using SinkWrapper = std::function<std::unique_ptr<PageSink>(std::unique_ptr<PageSink>)>;
std::shared_ptr<TPrinter> PrinterDevice(const std::string& cDocument, const SinkWrapper& wrap = {});

}  // namespace kx::print
