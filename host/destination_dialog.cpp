/*
 * Lets the user pick where a report goes. A destination is offered only when its registered flag
 * allows it and, for the web, mail and spreadsheet destinations, when a page writer for "htm" or
 * "xls" exists. TI_SELDESTINO returns a preset choice untouched if one is set. Otherwise it shows
 * a modal dialog with one radio per destination, disabled where not offered, plus copies and draft
 * fields. Aceptar fills the answer, asking for or creating a file for the file, web, mail and
 * spreadsheet destinations. The last accepted or preset code is kept for NDESTINOLISTADO.
 */
#include "host/destination_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <memory>

#include "platform/kit/binding.h"
#include "platform/kit/common_dialogs.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/print/page_writers.h"
#include "platform/kit/print/printer_setup.h"
#include "platform/kit/print/user_message.h"
#include "platform/os/state_folder.h"
#include "platform/os/windows_path.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"

namespace kx::host {
namespace {

using namespace rt::literals;

int& lastDestination() {
    // 0 until a choice is accepted or a preset is used.
    static int code = 0;
    return code;
}

bool flagOn(const char* name) {
    // A flag function that is not registered counts as on, and so does any answer that is not a
    // logical; only a logical false hides the destination.
    if (!rt::findFunction(name)) return true;
    rt::Value on = rt::callFunction(name, {});
    return !on.isLogical() || on.asLogical();
}

bool offered(int nCode) {
    switch (nCode) {
        case DESTINO_PANTALLA:
            return flagOn("LDEST_PANTALLA");
        case DESTINO_IMPRESORA:
            return flagOn("LDEST_IMPRESORA");
        case DESTINO_FICHERO:
            return flagOn("LDEST_FICHERO");
        case DESTINO_HTML:
        // Mail shares the web page's flag and its "htm" writer.
        case DESTINO_CORREO:
            return flagOn("LDEST_HTML") && print::FindPageWriter("htm");
        case DESTINO_HOJA:
            return flagOn("LDEST_EXCEL") && print::FindPageWriter("xls");
        default:
            return false;
    }
}

std::string captionOf(int nCode) {
    switch (nCode) {
        case DESTINO_PANTALLA:
            return "Pantalla";
        case DESTINO_IMPRESORA:
            return "Impresora";
        case DESTINO_FICHERO:
            return "Fichero";
        case DESTINO_HTML:
            return "Página web"_cp;
        case DESTINO_HOJA:
            return "Hoja de cálculo"_cp;
        // The default covers DESTINO_CORREO and any other code.
        default:
            return "Correo electrónico"_cp;
    }
}

// A new file of that extension in the user's private print folder, in Windows form.
std::string freshFile(const std::string& cExtension) {
    // The counter persists across calls, and with the process id it names the file; for example
    // process 4321 on its third file gives "listado-4321-3.htm". The loop keeps counting past
    // names that already exist.
    static int sequence = 0;
    std::optional<std::filesystem::path> folder = os::privateStateFolder("print");
    // With no private print folder the answer is "", and the choice still goes through with an
    // empty file name.
    if (!folder) return {};
    std::filesystem::path file;
    do {
        file = *folder / ("listado-" + std::to_string(::getpid()) + "-" + std::to_string(++sequence) + "." +
                          cExtension);
    } while (std::filesystem::exists(file));
    return os::windowsPathFromLinux(file);
}

// The file of a file destination, chosen by the user; nothing when cancelled.
std::optional<std::string> chooseFile(const std::string& cReport) {
    kit::FileRequest request;
    request.cTitle = "Guardar el listado";
    request.cMask =
        "Documento PDF (*.pdf)|*.pdf|PostScript (*.ps)|*.ps|Imagen PNG (*.png)|*.png|Texto (*.txt)|*.txt";
    // For example, report "Ventas" proposes "Ventas.pdf", and an empty report name proposes
    // "Listado.pdf".
    request.cFile = (cReport.empty() ? std::string("Listado") : cReport) + ".pdf";
    request.lSave = true;
    return kit::ChooseFile(request);
}

}  // namespace

const std::vector<int>& AllDestinations() {
    static const std::vector<int> codes = {DESTINO_PANTALLA, DESTINO_IMPRESORA, DESTINO_FICHERO,
                                           DESTINO_HTML,     DESTINO_HOJA,      DESTINO_CORREO};
    return codes;
}

std::vector<int> OfferedDestinations() {
    std::vector<int> codes;
    for (int code : AllDestinations())
        if (offered(code)) codes.push_back(code);
    return codes;
}

std::optional<DestinationChoice>& presetChoice() {
    static std::optional<DestinationChoice> choice;
    return choice;
}

void PresetDestination(std::optional<DestinationChoice> choice) {
    presetChoice() = std::move(choice);
}

DestinationChoice TI_SELDESTINO(const std::string&, const std::string&, const std::string& cReport,
                                const std::string& cCaption) {
    // A preset skips both the dialog and the offered check. It stays in force until
    // PresetDestination is called with nothing.
    if (presetChoice()) {
        lastDestination() = presetChoice()->nDestino;
        return *presetChoice();
    }
    std::vector<int> codes = OfferedDestinations();
    DestinationChoice answer;
    // With nothing offered, no dialog opens, the default answer is returned and the last
    // destination stays as it was.
    if (codes.empty()) return answer;
    // The first offered code starts selected.
    rt::Value chosen = rt::Value::integer(codes.front());
    rt::Value copies = rt::Value::integer(1);
    rt::Value draft = rt::Value::logical(false);

    auto dialog = kit::TDialog::NewInMemory(0, 0, 250, 330, cCaption, kit::DefaultGuiFont(), true,
                                            kit::kMemoryDialogStyle, print::ActiveWindow());
    kit::TDialog* box = dialog.get();
    // The controls are created once the dialog exists. The lambdas capture locals by reference,
    // which stay valid because Activate does not return until the dialog closes.
    dialog->bInit = [&] {
        auto group = std::make_shared<kit::TGroup>();
        group->New(8, 10, 150, 170, "Destino", box);
        group->nId = -1;
        const std::vector<int>& all = AllDestinations();
        for (std::size_t i = 0; i < all.size(); ++i) {
            auto radio = std::make_shared<kit::TRadio>();
            // Each radio writes its own destination code into chosen when selected.
            radio->New(26 + static_cast<int>(i) * 20, 20, captionOf(all[i]), kit::SetGetBlock(chosen), all[i],
                       box, 140, 16);
            radio->nId = ID_DESTINO_FIRST + static_cast<int>(i);
            // Destinations not offered are still shown, but cannot be picked.
            if (std::find(codes.begin(), codes.end(), all[i]) == codes.end()) radio->Disable();
        }
        auto label = std::make_shared<kit::TSay>();
        label->New(16, 184, kit::Text("Copias:"), box, "", nullptr, false, false, false, true, std::nullopt,
                   std::nullopt, 60, 16);
        label->nId = -1;
        auto get = std::make_shared<kit::TGet>();
        get->New(14, 250, kit::SetGetBlock(copies), box, 50, 20, "999");
        get->nId = ID_DESTINO_COPIAS;
        auto check = std::make_shared<kit::TCheckBox>();
        check->New(44, 184, "Borrador", kit::SetGetBlock(draft), box, 120, 16);
        check->nId = ID_DESTINO_BORRADOR;
        auto ok = std::make_shared<kit::TButton>();
        ok->New(
            170, 120, "Aceptar", box,
            [&] {
                int code = static_cast<int>(chosen.asInteger());
                std::string file;
                if (code == DESTINO_FICHERO) {
                    std::optional<std::string> picked = chooseFile(cReport);
                    // Cancelling the file chooser returns without closing the dialog, so the user
                    // can pick again.
                    if (!picked) return;
                    file = *picked;
                } else if (code == DESTINO_HTML || code == DESTINO_CORREO) {
                    file = freshFile("htm");
                } else if (code == DESTINO_HOJA) {
                    file = freshFile("xls");
                }
                answer.lOk = true;
                answer.nDestino = code;
                answer.lPreview = code == DESTINO_PANTALLA;
                answer.cFileDst = file;
                // A count below 1, such as 0 or -3, becomes 1.
                answer.nCopias = std::max<int>(1, static_cast<int>(copies.asInteger()));
                // Mode 2 means draft and mode 1 normal printing.
                answer.nModo = draft.asLogical() ? 2 : 1;
                box->End(kit::IDOK);
            },
            90, 24, 0, nullptr, true);
        ok->nId = kit::IDOK;
        auto cancel = std::make_shared<kit::TButton>();
        cancel->New(
            170, 220, "Cancelar", box, [box] { box->End(kit::IDCANCEL); }, 90, 24);
        cancel->nId = kit::IDCANCEL;
    };
    dialog->Activate({.lCentered = true});
    // Cancelling leaves the previously recorded destination in place.
    if (answer.lOk) lastDestination() = answer.nDestino;
    return answer;
}

int NDESTINOLISTADO() {
    return lastDestination();
}

}  // namespace kx::host
