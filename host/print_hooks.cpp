/*
 * Implements the host's print hooks and binds them to the run time by name. TPRINTER, TKXRFILE and
 * DeviceForDestination make devices, and a working printer device is kept in a process-wide slot
 * that IMPRESORA hands back until that device has ended. Destination choices become run-time
 * objects of a class built once here. The line engine's entry points are registered with their
 * positional arguments unpacked.
 */
#include "host/print_hooks.h"

#include <cmath>

#include "host/destination_dialog.h"
#include "host/line_engine.h"
#include "host/print_incident.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/file_device.h"
#include "platform/kit/print/preview.h"
#include "platform/kit/print/printer_choice.h"
#include "platform/kit/print/printer_setup.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/runtime_objects.h"
#include "platform/kit/print/user_message.h"
#include "platform/rt/arguments.h"
#include "platform/rt/object.h"

namespace kx::host {
namespace {

// Set only by TPRINTER when a printer device got a device context, and cleared by IMPRESORA once
// that device has ended.
std::shared_ptr<print::TPrinter>& processPrinter() {
    static std::shared_ptr<print::TPrinter> device;
    return device;
}

// The lambda behind the static flag runs once, so every call returns the same class with its six
// data members.
const rt::Class& choiceClass() {
    static rt::Class cls("TSELDESTINO");
    static const bool made = [] {
        for (const char* member : {"lOk", "lPreview", "cFileDst", "nDestino", "nCopias", "nModo"})
            cls.addData(member);
        return true;
    }();
    (void)made;
    return cls;
}

// Each field is set through its assignment message, named as the upper-cased member with a leading
// underscore.
rt::Value choiceObject(const DestinationChoice& choice) {
    rt::Value object = choiceClass().instantiate();
    rt::send(object, "_LOK", {rt::Value::logical(choice.lOk)});
    rt::send(object, "_LPREVIEW", {rt::Value::logical(choice.lPreview)});
    rt::send(object, "_CFILEDST", {rt::Value::string(choice.cFileDst)});
    rt::send(object, "_NDESTINO", {rt::Value::integer(choice.nDestino)});
    rt::send(object, "_NCOPIAS", {rt::Value::integer(choice.nCopias)});
    rt::send(object, "_NMODO", {rt::Value::integer(choice.nModo)});
    return object;
}

// The first element of a one-element array wrapping a list, as the line engine's callers pass them.
std::vector<rt::Value> unwrapped(const rt::Value& wrapped) {
    std::vector<rt::Value> items;
    if (!wrapped.isArray() || wrapped.array().size() == 0) return items;
    // The loop treats run-time arrays as indexed from 1, so at(1) is the first element: a wrapper
    // {{"a","b"}} gives "a" and "b".
    const rt::Value& list = wrapped.array().at(1);
    if (!list.isArray()) return items;
    for (std::size_t i = 1; i <= list.array().size(); ++i)
        items.push_back(list.array().at(i));
    return items;
}

void registerLineEngine() {
    rt::define("SELLISTAR", [](rt::Arguments& a) {
        // Only arguments 0, 4, 10 and 21 are read: the line block, the title, the alias and the
        // ask flag. Absent texts become empty, and the flag becomes false.
        SELLISTAR(a[0], std::string(a.text(4, "")), std::string(a.text(10, "")), a.logical(21, false));
    });
    rt::define("IMPCAB", [](rt::Arguments& a) {
        // Row and column are passed by reference: they are read, moved by IMPCAB and given back to
        // the caller.
        int nRow = static_cast<int>(a.integer(0, 0));
        int nCol = static_cast<int>(a.integer(1, 0));
        IMPCAB(nRow, nCol, std::string(a.text(2, "")), std::string(a.text(3, "")));
        a.giveBack(0, rt::Value::integer(nRow));
        a.giveBack(1, rt::Value::integer(nCol));
    });
    rt::define("COMPRESSED", [](rt::Arguments&) { COMPRESSED(); });
    rt::define("LINEALISTADO", [](rt::Arguments& a) {
        std::vector<rt::Value> titles = unwrapped(a[2]);
        std::vector<rt::Value> widths = unwrapped(a[3]);
        std::vector<rt::Value> aligns = unwrapped(a[4]);
        std::vector<ListingColumn> columns;
        // The widths set the number of columns. Missing titles become empty, missing alignments
        // become left, and extra titles or alignments are ignored. A width that is not a number
        // gives an empty column.
        for (std::size_t i = 0; i < widths.size(); ++i) {
            ListingColumn column;
            column.cTitle = i < titles.size() ? titles[i].string() : std::string();
            column.nWidth = widths[i].isNumber() ? static_cast<int>(widths[i].asInteger()) : 0;
            column.nAlign = i < aligns.size() ? AlignmentOf(aligns[i]) : 1;
            columns.push_back(column);
        }
        // Kind defaults to 3, the values. Arguments 9, 11, 13 and 14 are the left margin, the row,
        // the closing-rule flag and the colour.
        LINEALISTADO(static_cast<int>(a.integer(0, 3)), columns, unwrapped(a[5]),
                     static_cast<int>(a.integer(9, 0)), static_cast<int>(a.integer(11, 0)),
                     a.logical(13, false), static_cast<kit::Colour>(a.integer(14, 0)));
    });
}

}  // namespace

std::shared_ptr<print::TPrinter> TPRINTER(const std::string& cDocument, bool lUser, bool lPreview) {
    // Cancelling the set-up gives an unusable device rather than null, so callers test hDC.
    if (lUser && !print::PrinterSetup()) return print::TPrinter::Unusable(cDocument, "");
    if (lPreview) {
        std::optional<print::PrinterChoice> printer = print::CurrentPrinter();
        // A preview device takes the current printer's paper and landscape orientation when there
        // is a printer, and the default paper otherwise.
        auto device = std::make_shared<print::TPrinter>(
            cDocument, printer ? print::PrinterPaper(*printer) : print::DefaultPaper(), nullptr, true);
        if (printer && printer->nOrientation == print::ORIENTATION_LANDSCAPE) device->SetLandscape();
        return device;
    }
    // MarkWhilePrinting is handed over with the document, so the device's page sink can carry the
    // printing marker.
    auto device = print::PrinterDevice(cDocument, MarkWhilePrinting);
    // A failed printer device is reported and returned, but it is never stored as the process's
    // printer.
    if (!device->hDC) {
        print::TellUser(device->cProblem);
        return device;
    }
    processPrinter() = device;
    return device;
}

std::shared_ptr<print::TPrinter> TKXRFILE(const std::string& cFile) {
    auto device = print::FileDevice(cFile);
    if (!device->hDC) print::TellUser(device->cProblem);
    return device;
}

void KX_RPREVIEW(std::shared_ptr<print::TPrinter> oDevice, std::shared_ptr<print::TReport>,
                 kit::TWindow* oOwner) {
    if (!oDevice) return;
    print::TPreview(std::move(oDevice), oOwner).Activate();
}

std::shared_ptr<print::TPrinter> IMPRESORA() {
    // An ended device is dropped here, so later calls return null until TPRINTER stores a new one.
    if (processPrinter() && processPrinter()->lEnded()) processPrinter().reset();
    return processPrinter();
}

int NPAGINAL() {
    return print::LastReportPages();
}

double TI_NSIZE(double nHeight) {
    // A height of -16 gives exactly 12 points. -15 gives 11.25, whose fraction is 0.25, so the
    // result is 11. -17 gives 12.75, so the result is 13.
    double p = (-nHeight * 72) / 96;
    double fraction = p - std::trunc(p);
    if (fraction == 0.25) {
        p -= 0.25;
    } else if (fraction != 0) {
        p += 0.25;
    }
    return std::abs(p);
}

std::shared_ptr<print::TPrinter> DeviceForDestination(const DestinationChoice& choice,
                                                      const std::string& cDocument) {
    // Any destination other than the screen or the printer gets a file device, whatever its
    // number.
    switch (choice.nDestino) {
        case DESTINO_PANTALLA:
            return TPRINTER(cDocument, false, true);
        case DESTINO_IMPRESORA: {
            auto device = TPRINTER(cDocument, false, false);
            device->SetCopies(choice.nCopias);
            // Only mode 2 is draft.
            device->SetDraft(choice.nModo == 2);
            return device;
        }
        default: {
            auto device = TKXRFILE(choice.cFileDst);
            // The file device is made from the file name alone, so it is given the document name
            // afterwards.
            device->cDocument = cDocument;
            return device;
        }
    }
}

void registerPrintHooks() {
    // The arguments are the document, the set-up flag and the preview flag, and the device comes
    // back wrapped as a run-time printer object.
    rt::define("_TPRINTER", [](rt::Arguments& a) {
        return print::PrinterObject(
            TPRINTER(std::string(a.text(0, "")), a.logical(1, false), a.logical(2, false)));
    });
    rt::define("TKXRFILE",
               [](rt::Arguments& a) { return print::PrinterObject(TKXRFILE(std::string(a.text(0)))); });
    rt::define("KX_RPREVIEW",
               [](rt::Arguments& a) { KX_RPREVIEW(print::PrinterOf(a[0]), print::ReportOf(a[1])); });
    rt::define("IMPRESORA", [](rt::Arguments&) { return print::PrinterObject(IMPRESORA()); });
    rt::define("FLAGFILE", [](rt::Arguments&) { return FLAGFILE(); });
    rt::define("KXFLAGC", [](rt::Arguments&) { KXFLAGC(); });
    rt::define("TI_SELDESTINO", [](rt::Arguments& a) {
        return choiceObject(TI_SELDESTINO(std::string(a.text(0, "")), std::string(a.text(1, "")),
                                          std::string(a.text(2, "")), std::string(a.text(3, ""))));
    });
    rt::define("NDESTINOLISTADO", [](rt::Arguments&) { return NDESTINOLISTADO(); });
    rt::define("NPAGINAL", [](rt::Arguments&) { return NPAGINAL(); });
    // The size comes back as a decimal with two places: a height of -15 gives 11.00.
    rt::define("TI_NSIZE", [](rt::Arguments& a) { return rt::Value::decimal(TI_NSIZE(a.number(0, 0)), 2); });
    // One call registers the print hooks and the line engine together.
    registerLineEngine();
}

}  // namespace kx::host
