/*
 * Runs the labels dialog over the agenda's list and puts the agenda table back where it stood once
 * the dialog ends. Two says show the printer's name and port and are refreshed after printer
 * setup. Two disabled gets show the format's code and name, taken from the names table's current
 * row. FORMATOS gets these gets, so a format chosen there changes nCode. The print button reads
 * nCode only when pressed, so it prints the format shown at that moment.
 */
#include "agenda/labels_dialog.h"

#include <memory>

#include "agenda/agenda_session.h"
#include "agenda/label_formats.h"
#include "agenda/label_printing.h"
#include "agenda/selection.h"
#include "foundation/printer.h"
#include "host/hooks.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/look_settings.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/icon.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/print/printer_choice.h"
#include "platform/kit/print/printer_setup.h"
#include "platform/rt/text.h"
#include "tables/records.h"

namespace kx::agenda {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kLabelsDialog = 20049;

// Both says show "No instalada" when there is no printer.
struct PrinterSays {
    std::shared_ptr<kit::TSay> name;
    std::shared_ptr<kit::TSay> port;
    void Show() {
        const bool lAny = foundation::LISANYPRINTER();
        name->SetText(lAny ? print::PrinterName() : "No instalada");
        port->SetText(lAny ? print::PrinterPort() : "No instalada");
    }
};

}  // namespace

bool ETAGENDA(kit::TWBrowse& oBrw, kit::TWindow* oWnd) {
    const std::string& cAgenda = AliasOf(kSlotAgenda);
    const std::string& cNames = AliasOf(kSlotFormatNames);
    // Printing and selection move the agenda table, so its position is saved here and restored
    // after the dialog.
    const tables::PositionSnapshot saved = tables::ASETSTATUS(cAgenda);
    auto dialog = looks::LookDialog(kLabelsDialog, host::hooks().OWND());
    dialog->SetText(" Etiquetas de agenda");
    dialog->nHelpId = 999000101;
    if (auto icon = kit::TIcon::FromResource("LIBRERIA_AGENDA")) dialog->oIcon = icon;
    PrinterSays says{std::make_shared<kit::TSay>(), std::make_shared<kit::TSay>()};
    says.name->ReDefine(60, kit::Text(""), dialog.get());
    says.port->ReDefine(61, kit::Text(""), dialog.get());
    if (const auto colour = looks::NCLRSAY()) {
        says.name->SetColor(kit::Colour(*colour), says.name->nClrPane);
        says.port->SetColor(kit::Colour(*colour), says.port->nClrPane);
    }
    says.Show();
    // These Values back the gets through SetGetBlock and are read by reference in the print
    // action.
    Value nCode = looks::FieldOf(cNames, "nCodFmt");
    Value cName = looks::FieldOf(cNames, "cNombFmt");
    auto code = std::make_shared<kit::TGet>();
    code->ReDefine(62, kit::SetGetBlock(nCode), dialog.get(), 0, "99");
    code->Disable();
    auto name = std::make_shared<kit::TGet>();
    name->ReDefine(63, kit::SetGetBlock(cName), dialog.get());
    name->Disable();
    auto bind = [&](int nId, const std::string& cMsg, kit::Action bAction) {
        looks::BindButton(*dialog, nId, std::move(bAction));
        if (kit::TWindow* button = dialog->ControlById(nId)) button->cMsg = cMsg;
    };
    bind(530, "Configuración de Impresoras"_cp, [&] {
        print::PrinterSetup(dialog.get());
        says.Show();
    });
    bind(717, "Definir los Formatos de Impresión"_cp, [&] {
        FORMATOS(dialog.get(), {code.get(), name.get()});
    });
    bind(718, "Definir los Filtros de Selección de Etiquetas"_cp, [&] { LABELFILTER(dialog.get()); });
    bind(505, "Imprimir las etiquetas de los registros seleccionados",
         [&] { LABELPRINT(nCode.isNumber() ? int(nCode.asInteger()) : 0, dialog.get(), &oBrw); });
    bind(510, "Salir del Módulo de Etiquetas"_cp, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    dialog->Activate({.lCentered = true});
    // The calling window is shown, enabled and focused again after the dialog.
    if (oWnd) {
        oWnd->Show();
        oWnd->Enable();
        oWnd->SetFocus();
    }
    kit::SysRefresh();
    // Restores the saved agenda position before the list repaints and takes the focus.
    tables::GETSTATUS(cAgenda, saved);
    oBrw.Refresh();
    oBrw.SetFocus();
    return true;
}

}  // namespace kx::agenda
