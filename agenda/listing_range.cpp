/*
 * Runs the agenda's printed listing through the host's report hook, and builds the range dialog
 * that asks for the listing's order and for its first and last value. INIAGENDA creates the
 * dialog. Its three radio buttons write nOrder and call fill, which stores the order in the
 * session and has CAMBIARGETS read that order's field at the top and bottom of the agenda table
 * into the two gets and relabel the two says. The accept button passes the gets and the order to
 * MAKERETURN, whose array becomes the dialog's result; cancelling leaves {false}. The chosen order
 * stays in session().nListOrder for the next dialog.
 */
#include "agenda/listing_range.h"

#include <memory>

#include "agenda/agenda_session.h"
#include "agenda/agenda_tables.h"
#include "foundation/settings.h"
#include "host/hooks.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/rt/array.h"
#include "platform/rt/text.h"
#include "tables/views.h"

namespace kx::agenda {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kRangeDialog = 20004;

// Per listing order: the field read for the range, its name in capitals as placed in MAKERETURN's
// arrays, and the labels of the first and last value.
struct ListingOrder {
    const char* cField;
    const char* cUpperField;
    std::string cFirst;
    std::string cLast;
};

const ListingOrder& listingOrder(int nOrder) {
    static const ListingOrder orders[] = {
        {"cApellidos", "CAPELLIDOS", "Nombre inicial:", "Nombre final :"},
        {"cClave", "CCLAVE", "Clave inicial :", "Clave final :"},
        {"cCodPostal", "CCODPOSTAL", "Cód.P. inicial:"_cp, "Cód.P. final :"_cp}};
    // Orders outside 1..3 fall back to the name order; 0 or 4, for example, both give cApellidos.
    return orders[nOrder >= 1 && nOrder <= 3 ? nOrder - 1 : 0];
}

}  // namespace

// Runs the host report "AGENDA1" over view nView, then puts the browse back on its first row.
void IMPFICHA(kit::TWBrowse& oBrw, int nView) {
    host::hooks().INFORMES("AGENDA1", nView);
    oBrw.GoTop();
}

rt::Value INIAGENDA(int nParentView) {
    std::vector<Value> aGets(2);
    Value nOrder = Value::integer(session().nListOrder);
    // Only the accept button replaces this, so cancelling or closing the dialog returns {false}.
    Value result = Value::arrayOf({Value::logical(false)});
    auto dialog = looks::LookDialog(kRangeDialog, host::hooks().OWND());
    dialog->nHelpId = 999000001;
    std::vector<std::shared_ptr<kit::TSay>> says;
    std::vector<std::shared_ptr<kit::TGet>> gets;
    std::vector<kit::TSay*> aSays;
    // The labels of the first and last value; CAMBIARGETS rewrites them through aSays.
    for (int nId : {113, 114}) {
        auto say = std::make_shared<kit::TSay>();
        say->ReDefine(nId, kit::Text(""), dialog.get());
        says.push_back(say);
        aSays.push_back(say.get());
    }
    // The session's order is set before CAMBIARGETS because CAMBIARGETS reads
    // session().nListOrder, not nOrder.
    auto fill = [&] {
        session().nListOrder = int(nOrder.asInteger());
        CAMBIARGETS(aSays, aGets, nParentView);
        for (const auto& get : gets)
            get->Refresh();
    };
    // This first call runs before any get exists, so nothing is refreshed yet and the gets created
    // below start out showing the range.
    fill();
    for (std::size_t n = 0; n < 2; ++n) {
        auto get = std::make_shared<kit::TGet>();
        get->ReDefine(111 + int(n), kit::SetGetBlock(aGets[n]), dialog.get());
        gets.push_back(get);
    }
    // Radios 105 to 107 carry the values 1 to 3 of nOrder; each change calls fill.
    for (int n = 1; n <= 3; ++n)
        std::make_shared<kit::TRadio>()->ReDefine(104 + n, kit::SetGetBlock(nOrder), n, dialog.get(), fill);
    looks::BindButton(*dialog, 550, [&] {
        dialog->Disable();
        result = MAKERETURN(aGets, int(nOrder.asInteger()));
        dialog->End(kit::IDOK);
    });
    looks::BindButton(*dialog, 551, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    dialog->Activate({.lCentered = true});
    return result;
}

// Opens the agenda table in a view nested on the caller's, indexes it by the session's order, and
// takes the field's value at the top and bottom as the range.
void CAMBIARGETS(const std::vector<kit::TSay*>& aSays, std::vector<rt::Value>& aGets, int nParentView) {
    const ListingOrder& order = listingOrder(session().nListOrder);
    std::vector<std::string> aAliases(1);
    tables::VIEWBEGIN();
    tables::VIEWADD(kAgendaTable, nullptr, {std::string(kAgendaTable)}, {.cPath = foundation::CPATHSTART()});
    // Nested on the caller's view, the caller's open table serves.
    const int nView = tables::NOPENVIEW(&aAliases, nParentView);
    // When the view cannot open, the gets and labels keep their previous contents.
    if (!nView) return;
    const std::string& cAlias = aAliases[0];
    db::WorkArea& area = *db::workspace().area(cAlias);
    // The order is set before moving so that top and bottom are the lowest and highest keys; under
    // the postal-code order, for example, they are the smallest and largest codes.
    db::setOrder(area, Value::integer(session().nListOrder));
    db::goTop(area);
    aGets.resize(2);
    aGets[0] = looks::FieldOf(cAlias, order.cField);
    area.goBottom();
    aGets[1] = looks::FieldOf(cAlias, order.cField);
    tables::RESTOREVIEW(nView);
    // The labels change only when at least two says are given.
    if (aSays.size() >= 2) {
        aSays[0]->SetText(order.cFirst);
        aSays[1]->SetText(order.cLast);
    }
}

// aRanges holds one filter {"AGENDA", field, from, to}. Only orders 2 and 3 add a sort entry
// {"AGENDA", field, "A"} and a second entry {field, from, to, "C", nOrder}; the name order leaves
// aOrders empty. A missing range end becomes an empty Value.
rt::Value MAKERETURN(const std::vector<rt::Value>& aRange, int nOrder) {
    const ListingOrder& order = listingOrder(nOrder);
    const Value from = aRange.size() > 0 ? aRange[0] : Value();
    const Value to = aRange.size() > 1 ? aRange[1] : Value();
    Value aRanges = Value::arrayOf(
        {Value::arrayOf({Value::string("AGENDA"), Value::string(order.cUpperField), from, to})});
    Value aOrders = Value::newArray();
    if (nOrder == 2 || nOrder == 3) {
        aOrders.array().push(
            Value::arrayOf({Value::string("AGENDA"), Value::string(order.cUpperField), Value::string("A")}));
        aOrders.array().push(Value::arrayOf(
            {Value::string(order.cUpperField), from, to, Value::string("C"), Value::integer(nOrder)}));
    }
    return Value::arrayOf({Value::logical(true), aRanges, aOrders});
}

}  // namespace kx::agenda
