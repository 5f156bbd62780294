/*
 * Opens locate dialog 20003 over the agenda list, with entry lengths of 35, 5 and 5 for the name,
 * key and postal-code orders, and hands each search to SEEFICHA, which seeks the text in the
 * agenda slot's table through SeekInList.
 */
#include "agenda/locate_dialog.h"

#include "agenda/agenda_session.h"
#include "agenda/list_locate.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/rt/text.h"

namespace kx::agenda {

using namespace rt::literals;

void FINFICHA(kit::TWBrowse& oBrw) {
    // The entry's length for each order: name, key, postal code.
    LocateDialog(
        {.nDialog = 20003, .aEntryLengths = {35, 5, 5}, .nHelpId = std::nullopt, .lDisableOwner = false},
        session().oWnd.lock().get(), oBrw,
        [&oBrw](int nOrder, const std::string& cText) { SEEFICHA(oBrw, nOrder, cText); });
}

bool SEEFICHA(kit::TWBrowse& oBrw, int nOrder, const std::string& cText) {
    return SeekInList(oBrw, AliasOf(kSlotAgenda), nOrder, cText, " Información"_cp);
}

}  // namespace kx::agenda
