/*
 * Runs the locate dialog and seeks its text. LocateDialog has one radio button per entry length,
 * from 101. Choosing an order blanks the text to that order's length, and accepting passes order
 * and text to bSeek. SeekInList does the seek on the alias's table and restores its saved position
 * when nothing is found.
 */
#include "agenda/list_locate.h"

#include <memory>

#include "looks/dialog_parts.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "tables/records.h"

namespace kx::agenda {

using rt::Value;

void LocateDialog(const LocateForm& form, kit::TWindow* oOwner, kit::TWBrowse& oBrw,
                  const std::function<void(int, const std::string&)>& bSeek) {
    const auto blankEntry = [&form](std::int64_t nOrder) {
        // An order out of range falls back to the first length, so aEntryLengths must not be
        // empty. With lengths {10, 40}, order 2 gives 40 blanks.
        const bool lKnown = nOrder >= 1 && nOrder <= std::int64_t(form.aEntryLengths.size());
        return Value::string(std::string(std::size_t(form.aEntryLengths[lKnown ? nOrder - 1 : 0]), ' '));
    };
    Value nOrder = Value::integer(1);
    Value cText = blankEntry(1);
    auto dialog = looks::LookDialog(form.nDialog, oOwner);
    if (form.nHelpId) dialog->nHelpId = *form.nHelpId;
    auto entry = std::make_shared<kit::TGet>();
    for (int n = 1; n <= int(form.aEntryLengths.size()); ++n)
        std::make_shared<kit::TRadio>()->ReDefine(100 + n, kit::SetGetBlock(nOrder), n, dialog.get(), [&] {
            cText = blankEntry(nOrder.asInteger());
            entry->Refresh();
        });
    entry->ReDefine(104, kit::SetGetBlock(cText), dialog.get());
    looks::BindButton(*dialog, 550, [&] {
        bSeek(int(nOrder.asInteger()), cText.string());
        dialog->End(kit::IDOK);
    });
    looks::BindButton(*dialog, 551, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    // The owner stays disabled only for the dialog's lifetime.
    if (form.lDisableOwner && oOwner) oOwner->Disable();
    dialog->Activate({.lCentered = true});
    if (form.lDisableOwner && oOwner) oOwner->Enable();
    oBrw.SetFocus();
}

bool SeekInList(kit::TWBrowse& oBrw, const std::string& cAlias, int nOrder, const std::string& cText,
                const std::string& cTitle) {
    db::WorkArea* area = db::workspace().area(cAlias);
    // Without a work area there is no message and the position is untouched.
    if (!area) return false;
    // Saved before the order changes, so a failed seek can be undone by GETSTATUS.
    const tables::PositionSnapshot saved = tables::ASETSTATUS(cAlias);
    db::setOrder(*area, Value::integer(nOrder));
    const std::string cKey(rt::rtrim(cText));
    // Order 1 is sought in capitals; e.g. "garcia   " becomes "GARCIA".
    if (db::seek(*area, Value::string(nOrder == 1 ? rt::upper(cKey) : cKey), false)) {
        oBrw.Refresh();
        return true;
    }
    tables::showInfo("Registro no localizado", cTitle);
    tables::GETSTATUS(cAlias, saved);
    oBrw.Refresh();
    return false;
}

}  // namespace kx::agenda
