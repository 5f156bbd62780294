/*
 * Keeps the process's printer choice in a function-local static and answers every printer query
 * through it. CurrentPrinter returns the stored choice, or else a portrait choice on the spooler's
 * default destination with an empty sheet name. Name, port, sheet and device queries all start
 * from CurrentPrinter. PrinterDevice makes a sink for the chosen destination, lets the caller wrap
 * it, and builds the device on the merged sheet.
 */
#include "platform/kit/print/printer_choice.h"

#include "platform/kit/print/device.h"
#include "platform/kit/print/printer_sink.h"
#include "platform/kit/print/spooler.h"

namespace kx::print {
namespace {

// A function-local static, so it is initialised on first use; it stays empty until
// SetCurrentPrinter and is emptied again by ForgetPrinterChoice.
std::optional<PrinterChoice>& chosen() {
    static std::optional<PrinterChoice> choice;
    return choice;
}

}  // namespace

std::optional<PrinterChoice> CurrentPrinter() {
    if (chosen()) return chosen();
    std::optional<std::string> name = DefaultDestination();
    if (!name) return std::nullopt;
    return PrinterChoice{*name, "", ORIENTATION_PORTRAIT};
}

void SetCurrentPrinter(const PrinterChoice& choice) {
    chosen() = choice;
}

void ForgetPrinterChoice() {
    chosen().reset();
}

std::string NoPrinterText() {
    return "No hay ninguna impresora instalada.";
}

std::string PrinterName() {
    std::optional<PrinterChoice> choice = CurrentPrinter();
    return choice ? choice->cName : std::string();
}

std::string PrinterPort() {
    std::optional<PrinterChoice> choice = CurrentPrinter();
    if (!choice) return {};
    std::optional<Destination> destination = FindDestination(choice->cName);
    return destination ? PortOf(destination->cDeviceUri) : std::string();
}

Paper PrinterPaper(const PrinterChoice& choice) {
    std::optional<Paper> media = DestinationPaper(choice.cName);
    std::optional<Paper> wanted = PaperByName(choice.cPaper);
    // An empty or unknown sheet name falls back to the destination's medium, then to DefaultPaper.
    // A known sheet keeps its own size but takes the destination's four margins when the spooler
    // reports a medium.
    if (!wanted) return media ? *media : DefaultPaper();
    if (media) {
        wanted->nTopMm = media->nTopMm;
        wanted->nLeftMm = media->nLeftMm;
        wanted->nBottomMm = media->nBottomMm;
        wanted->nRightMm = media->nRightMm;
    }
    return *wanted;
}

std::shared_ptr<TPrinter> PrinterDevice(const std::string& cDocument, const SinkWrapper& wrap) {
    std::optional<PrinterChoice> choice = CurrentPrinter();
    if (!choice) return TPrinter::Unusable(cDocument, NoPrinterText());
    std::unique_ptr<PageSink> sink = MakePrinterSink(choice->cName);
    if (wrap) sink = wrap(std::move(sink));
    auto device = std::make_shared<TPrinter>(cDocument, PrinterPaper(*choice), std::move(sink), false);
    // Landscape is applied only to a device that got a device context.
    if (device->hDC && choice->nOrientation == ORIENTATION_LANDSCAPE) device->SetLandscape();
    return device;
}

}  // namespace kx::print
