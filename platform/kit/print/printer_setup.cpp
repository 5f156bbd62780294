/*
 * Builds the printer set-up dialog in memory and stores what the user accepts as the process's
 * printer. It gathers the spooler's destinations and the known sheets, and preselects the current
 * choice. Two list boxes and a radio pair are bound to local Values, and the controls are created
 * in the dialog's bInit callback, which captures those locals by reference. Because of that
 * capture, the locals must stay alive while the dialog uses them; accepted is read right after
 * Activate. List positions are 1-based, with 0 meaning no selection, so indices are shifted by one
 * both when preselecting and when reading back.
 */
#include "platform/kit/print/printer_setup.h"

#include <memory>
#include <vector>

#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/focus.h"
#include "platform/kit/font.h"
#include "platform/kit/print/printer_choice.h"
#include "platform/kit/print/spooler.h"
#include "platform/kit/user_message.h"
#include "platform/rt/text.h"

namespace kx::print {
namespace {

using namespace rt::literals;

// Labels and frames take no id of their own, so that none takes the id of a control.
constexpr int kStatic = -1;

// Builds one list line in this order: the name, the description only when it is non-empty and
// differs from the name, the location in parentheses, and a bracketed marker when nState is 5. For
// example, name "lp1", description "lp1" and location "Sala" give "lp1 (Sala)".
std::string describe(const Destination& destination) {
    std::string text = destination.cName;
    if (!destination.cDescription.empty() && destination.cDescription != destination.cName) {
        text += " - " + destination.cDescription;
    }
    if (!destination.cLocation.empty()) text += " (" + destination.cLocation + ")";
    if (destination.nState == 5) text += " [detenida]";
    return text;
}

// The id is overwritten with kStatic after New, so a script looking controls up by id never
// reaches a label.
void addSay(kit::TWindow* dialog, int nRow, int nCol, const std::string& cText) {
    auto say = std::make_shared<kit::TSay>();
    say->New(nRow, nCol, kit::Text(cText), dialog, "", nullptr, false, false, false, true, std::nullopt,
             std::nullopt, 200, 16);
    say->nId = kStatic;
}

}  // namespace

kit::TWindow* ActiveWindow() {
    kit::TWindow* focused = kit::FocusedWindow();
    return focused ? focused->TopLevel() : nullptr;
}

bool PrinterSetup(kit::TWindow* oOwner) {
    std::vector<Destination> destinations = Destinations();
    std::optional<PrinterChoice> current = CurrentPrinter();
    std::vector<std::string> names;
    // Stays -1 when there is no current choice or its name matches no destination ignoring case;
    // after the +1 below that becomes position 0, leaving the list unselected.
    int chosenDestination = -1;
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        names.push_back(describe(destinations[i]));
        if (current && rt::equalIgnoringCase(current->cName, destinations[i].cName)) {
            chosenDestination = static_cast<int>(i);
        }
    }
    // Entry 0 is the default sheet, so a known sheet stored at papers index k is list position
    // k+1. An empty or unmatched cPaper keeps chosenPaper at 0, which selects the default entry.
    std::vector<std::string> papers = {"Predeterminado"};
    int chosenPaper = 0;
    for (const Paper& paper : KnownPapers()) {
        if (current && rt::equalIgnoringCase(current->cPaper, paper.cName)) {
            chosenPaper = static_cast<int>(papers.size());
        }
        papers.push_back(paper.cName);
    }
    rt::Value orientation = rt::Value::integer(current ? current->nOrientation : ORIENTATION_PORTRAIT);
    // Positions from 1; 0 chooses nothing.
    rt::Value destination = rt::Value::integer(chosenDestination + 1);
    rt::Value paper = rt::Value::integer(chosenPaper + 1);

    auto dialog = kit::TDialog::NewInMemory(0, 0, 300, 430, "Configurar impresora", kit::DefaultGuiFont(),
                                            true, kit::kMemoryDialogStyle, oOwner ? oOwner : ActiveWindow());
    kit::TDialog* box = dialog.get();
    bool accepted = false;
    std::shared_ptr<kit::TListBox> destinationList;
    std::shared_ptr<kit::TListBox> paperList;
    dialog->bInit = [&] {
        addSay(box, 8, 10, "Impresora:");
        destinationList = std::make_shared<kit::TListBox>();
        destinationList->New(26, 10, kit::SetGetBlock(destination), names, box, 400, 110);
        destinationList->nId = ID_SETUP_DESTINATIONS;
        addSay(box, 146, 10, "Papel:");
        paperList = std::make_shared<kit::TListBox>();
        paperList->New(164, 10, kit::SetGetBlock(paper), papers, box, 190, 90);
        paperList->nId = ID_SETUP_PAPERS;
        auto group = std::make_shared<kit::TGroup>();
        group->New(146, 214, 206, 410, "Orientación"_cp, box);
        group->nId = kStatic;
        auto portrait = std::make_shared<kit::TRadio>();
        portrait->New(164, 224, "Vertical", kit::SetGetBlock(orientation), ORIENTATION_PORTRAIT, box, 170,
                      16);
        portrait->nId = ID_SETUP_PORTRAIT;
        auto landscape = std::make_shared<kit::TRadio>();
        landscape->New(184, 224, "Horizontal", kit::SetGetBlock(orientation), ORIENTATION_LANDSCAPE, box, 170,
                       16);
        landscape->nId = ID_SETUP_LANDSCAPE;
        auto ok = std::make_shared<kit::TButton>();
        ok->New(
            228, 240, "Aceptar", box,
            [&] {
                // Position 0 means no destination is selected; the user is told and the dialog
                // stays open.
                if (destinationList->GetPos() == 0) {
                    kit::TellUser(NoPrinterText());
                    return;
                }
                PrinterChoice choice;
                // names and destinations were filled in the same order, so list position p is
                // destinations[p-1].
                choice.cName = destinations[static_cast<std::size_t>(destinationList->GetPos() - 1)].cName;
                // Position 1 is the default entry and stores an empty sheet name, which
                // PrinterPaper reads as the destination's own medium; any later position p stores
                // papers[p-1].
                choice.cPaper =
                    paperList->GetPos() > 1 ? papers[static_cast<std::size_t>(paperList->GetPos() - 1)] : "";
                choice.nOrientation = static_cast<int>(orientation.asInteger());
                SetCurrentPrinter(choice);
                // Set before End, so that PrinterSetup's return value reports the acceptance.
                accepted = true;
                box->End(kit::IDOK);
            },
            80, 24, 0, nullptr, true);
        ok->nId = kit::IDOK;
        auto cancel = std::make_shared<kit::TButton>();
        // Cancelling only ends the dialog: the stored choice is left unchanged and accepted stays
        // false.
        cancel->New(
            228, 330, "Cancelar", box, [box] { box->End(kit::IDCANCEL); }, 80, 24);
        cancel->nId = kit::IDCANCEL;
        destinationList->SetFocus();
    };
    dialog->lCentered = true;
    dialog->Activate({.lCentered = true});
    return accepted;
}

}  // namespace kx::print
