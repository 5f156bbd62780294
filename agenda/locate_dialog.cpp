#include "agenda/locate_dialog.h"

#include <memory>

#include "agenda/agenda_session.h"
#include "looks/dialog_parts.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "tables/records.h"

namespace kx::agenda {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kLocateDialog = 20003;
// The entry's length for each order: name, key, postal code.
constexpr int kEntryLength[] = {35, 5, 5};

std::string blankEntry(std::int64_t nOrder) {
    return std::string(std::size_t(kEntryLength[nOrder >= 1 && nOrder <= 3 ? nOrder - 1 : 0]), ' ');
}

}  // namespace

void FINFICHA(kit::TWBrowse& oBrw) {
    Value nOrder = Value::integer(1);
    Value cText = Value::string(blankEntry(1));
    kit::TMdiChild* window = session().oWnd.lock().get();
    auto dialog = looks::LookDialog(kLocateDialog, window);
    auto entry = std::make_shared<kit::TGet>();
    for (int n = 1; n <= 3; ++n)
        std::make_shared<kit::TRadio>()->ReDefine(100 + n, kit::SetGetBlock(nOrder), n, dialog.get(), [&] {
            cText = Value::string(blankEntry(nOrder.asInteger()));
            entry->Refresh();
        });
    entry->ReDefine(104, kit::SetGetBlock(cText), dialog.get());
    looks::BindButton(*dialog, 550, [&] {
        SEEFICHA(oBrw, int(nOrder.asInteger()), cText.string());
        dialog->End(kit::IDOK);
    });
    looks::BindButton(*dialog, 551, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    dialog->Activate({.lCentered = true});
    oBrw.SetFocus();
}

bool SEEFICHA(kit::TWBrowse& oBrw, int nOrder, const std::string& cText) {
    const std::string& cAlias = AliasOf(kSlotAgenda);
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return false;
    const tables::PositionSnapshot saved = tables::ASETSTATUS(cAlias);
    db::setOrder(*area, Value::integer(nOrder));
    const std::string cKey(rt::rtrim(cText));
    if (db::seek(*area, Value::string(nOrder == 1 ? rt::upper(cKey) : cKey), false)) {
        oBrw.Refresh();
        return true;
    }
    tables::showInfo("Registro no localizado", " Información"_cp);
    tables::GETSTATUS(cAlias, saved);
    oBrw.Refresh();
    return false;
}

}  // namespace kx::agenda
