/*
 * Keeps the agenda's lSelect marks, which choose the cards that get labels. LABELFILTER shows a
 * check list over the agenda area where one card at a time is toggled. Its filter button calls
 * LFILTRO, which gathers the criteria texts and hands them to ApplyLabelFilter. ApplyLabelFilter
 * walks the whole area from the top, locking each card before rewriting its mark, and leaves the
 * area and the browse at the top. Every read and write goes through the alias of the agenda slot.
 * When no area is open under it, both entry points return without touching data.
 */
#include "agenda/selection.h"

#include <memory>

#include "agenda/agenda_session.h"
#include "agenda/list_bar.h"
#include "agenda/row_locks.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/user_font.h"
#include "looks/window_layouts.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/icon.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/resources.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/busy_cursor.h"
#include "tables/locks.h"
#include "ui/hot_keys.h"
#include "ui/list_layout.h"
#include "ui/popup_menu.h"

namespace kx::agenda {
namespace {

using rt::Value;
using namespace rt::literals;

// Resource ids of the check-list dialog and of the filter dialog, and the help id both dialogs
// share.
constexpr int kSelectionDialog = 20005;
constexpr int kFilterDialog = 20050;
constexpr int kSelectionHelp = 999100101;

const std::string& agendaAlias() {
    return AliasOf(kSlotAgenda);
}

// A value that is not a string reads as an empty string, which then contains only a blank
// criterion.
std::string textOf(const char* cField) {
    const Value value = looks::FieldOf(agendaAlias(), cField);
    return value.isString() ? value.string() : std::string();
}

// A mark that is not logical counts as unselected.
bool isSelected() {
    const Value flag = looks::FieldOf(agendaAlias(), "lSelect");
    return flag.isLogical() && flag.asLogical();
}

// The criterion trimmed and in capitals occurs in the field trimmed and in capitals; matched as text.
bool contains(const char* cField, const std::string& cCriterion) {
    // Example: criterion " gar " becomes "GAR", which is found in "GARCIA LOPEZ", so the card
    // passes. A blank criterion trims to empty and admits every card.
    const std::string wanted = rt::upper(rt::alltrim(cCriterion));
    return wanted.empty() || rt::upper(rt::alltrim(textOf(cField))).find(wanted) != std::string::npos;
}

bool meets(const LabelCriteria& c) {
    // The key is upper-cased but not trimmed, and both bounds are inclusive; a blank bound is
    // skipped. Example: with cFrom "00010", the key "00005" collates before it and the card is
    // rejected.
    const std::string key = rt::upper(textOf("cClave"));
    if (!rt::alltrim(c.cFrom).empty() && rt::collate(key, rt::upper(c.cFrom)) < 0) return false;
    if (!rt::alltrim(c.cTo).empty() && rt::collate(key, rt::upper(c.cTo)) > 0) return false;
    return contains("cApellidos", c.cName) && contains("cNif", c.cNif) &&
           contains("cDomicilio", c.cAddress) && contains("cPoblacion", c.cTown) &&
           contains("cProvincia", c.cProvince) && contains("cCodPostal", c.cPostalCode) &&
           contains("cSubCta", c.cSubAccount);
}

}  // namespace

bool ApplyLabelFilter(kit::TWBrowse* oBrw, const LabelCriteria& c) {
    db::WorkArea* area = db::workspace().area(agendaAlias());
    if (!area) return false;
    // The result stays true unless a lock is refused part way through.
    bool lDone = true;
    {
        // The busy cursor lives only in this block, so it ends before the browse is redrawn.
        tables::BusyCursor busy;
        for (db::goTop(*area); !area->eof(); db::skip(*area)) {
            // On a refused lock the walk stops; cards not yet visited keep their old mark.
            if (!LockAsking(agendaAlias())) {
                lDone = false;
                break;
            }
            looks::PutField(agendaAlias(), "lSelect", Value::logical(meets(c)));
            // Each card is unlocked right after its write, so at most one card is held at a time.
            area->unlockAll();
        }
        // Returning to the top keeps the area in step with the browse's GoTop below.
        db::goTop(*area);
    }
    // With a null browse only the data changes.
    if (oBrw) {
        oBrw->GoTop();
        oBrw->Refresh();
    }
    return lDone;
}

bool LFILTRO(kit::TWBrowse& oBrw) {
    // The widths of the nine blank fields follow the field order of the filter dialog. An
    // untouched field trims to empty and so admits every card.
    auto blank = [](std::size_t n) { return Value::string(std::string(n, ' ')); };
    Value values[] = {blank(5),  blank(5), blank(35), blank(35), blank(30),
                      blank(30), blank(5), blank(15), blank(12)};
    kit::TMdiChild* window = session().oWnd.lock().get();
    auto dialog = looks::LookDialog(kFilterDialog, window);
    dialog->nHelpId = kSelectionHelp;
    if (auto icon = kit::TIcon::FromResource("LIBRERIA_AGENDA")) dialog->oIcon = icon;
    std::vector<std::shared_ptr<kit::TGet>> gets;
    // Gets 101 to 109 are bound to values[0] to values[8].
    for (int n = 0; n < 9; ++n) {
        auto get = std::make_shared<kit::TGet>();
        kit::Predicate bValid;
        if (n == 0)
            bValid = [&] {
                values[1] = values[0];
                if (gets.size() > 1) gets[1]->Refresh();
                return true;
            };
        // "To" is refused when it collates before "from".
        if (n == 1) bValid = [&] { return rt::collate(values[0].string(), values[1].string()) <= 0; };
        get->ReDefine(101 + n, kit::SetGetBlock(values[n]), dialog.get(), 0, "", bValid);
        gets.push_back(get);
    }
    looks::BindButton(*dialog, 718, [&] {
        // Dialog order differs from LabelCriteria order: values[7] is the NIF, and values[3] to
        // values[6] are address, town, province and postal code.
        ApplyLabelFilter(&oBrw, {values[0].string(), values[1].string(), values[2].string(),
                                 values[7].string(), values[3].string(), values[4].string(),
                                 values[5].string(), values[6].string(), values[8].string()});
        // The dialog closes with IDOK whether the filter finished or stopped; the result is not
        // looked at.
        dialog->End(kit::IDOK);
    });
    // Button 551 closes without filtering.
    looks::BindButton(*dialog, 551, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    // The owning window is disabled while the dialog runs and enabled again after it.
    if (window) window->Disable();
    dialog->Activate({.lCentered = true});
    if (window) window->Enable();
    return true;
}

bool LABELFILTER(kit::TDialog* oDlg) {
    db::WorkArea* area = db::workspace().area(agendaAlias());
    // Without an open agenda area the function reports true and shows nothing.
    if (!area) return true;
    db::goTop(*area);
    auto dialog =
        looks::CONFDLGNEW(0, 0, 0, 0, " Selección de registros"_cp, kSelectionDialog, 0, false, std::nullopt,
                          std::nullopt, std::nullopt, nullptr, oDlg, false, nullptr, nullptr, kSelectionHelp);
    const std::string cAlias = agendaAlias();
    auto list = looks::CONFBRWREDEFINE(
        200,
        [cAlias] {
            const Value flag = looks::FieldOf(cAlias, "lSelect");
            // Column 0 is a bitmap index: 0 for a marked card, 1 for an unmarked one, matching the
            // order of aBitmaps.
            return std::vector<Value>{Value::integer(flag.isLogical() && flag.asLogical() ? 0 : 1),
                                      looks::FieldOf(cAlias, "cClave"), looks::FieldOf(cAlias, "cApellidos")};
        },
        dialog.get(), {"S.", "Clave", "Nombre"}, {16, 80, 250}, "", {}, {}, nullptr, nullptr, nullptr,
        looks::OUSERFONT(), nullptr, std::nullopt, std::nullopt, "", false, cAlias);
    list->aBitmaps = {kit::LoadResourceImage("BITMAP", "BMPCHECKED"),
                      kit::LoadResourceImage("BITMAP", "BMPUNCHECKED")};
    // Each letter is the one in brackets in the tooltip of the button at the same position.
    const std::string cKeys = "CRFS";
    BindDialogListButtons(*dialog, *list,
                          {{300, "PBMPSEL1", "PBMPSEL2", "Sele(C)cionar Registro", "Seleccionar",
                            [&] {
                                // The toggle does nothing past the last card, or when the alias
                                // cannot be selected or the record lock fails.
                                if (area->eof() || !looks::SelectAlias(cAlias) || !tables::LNETRECLOCK())
                                    return;
                                looks::PutField(cAlias, "lSelect", Value::logical(!isSelected()));
                                area->unlockAll();
                                list->Refresh();
                            }},
                           {301, "PBMPFIL1", "PBMPFIL2", "Establecer Filt(R)o de Selección"_cp, "Filtrar",
                            [&] {
                                // The filter may rewrite every mark, so the list is redrawn
                                // afterwards.
                                LFILTRO(*list);
                                list->Refresh();
                            }},
                           {302, "PBMPFON1", "PBMPFON2", "(F)uentes, Selecionar Tipo de Letra", "Fuentes",
                            [&] { ui::SELFON(*list); }},
                           {303, "PBMPEND1", "PBMPEND2", "(S)alir y Abandonar Filtro de Selección"_cp,
                            "Salir", [&] { dialog->End(); }}},
                          cKeys, 0);
    dialog->Activate({.lCentered = true, .bValid = [&] {
                          // When the dialog closes, CONFBROWSE receives the list and the bitmaps
                          // are dropped. Returning true always lets the dialog close.
                          looks::CONFBROWSE(*dialog, {list.get()});
                          list->aBitmaps.clear();
                          return true;
                      }});
    // Focus goes back to the calling dialog when there is one.
    if (oDlg) oDlg->SetFocus();
    return true;
}

}  // namespace kx::agenda
