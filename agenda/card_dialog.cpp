/*
 * Shows one agenda row in dialog 20002 to add, change or just view it. cardDialog copies the
 * current row, or blanks, into aValues and binds each titled get and the subaccount get to an
 * element of that vector. On button 550 it hands the vector to APPFICHA or SAVFICHA. These select
 * the Agenda alias, append or lock the row, write the values by position and unlock. Values and
 * fields are matched through cardShapes, the first thirteen columns of AgendaStructure. DELFICHA
 * locks the current row and deletes it through a ListScope.
 */
#include "agenda/card_dialog.h"

#include <memory>
#include <optional>
#include <string>

#include "agenda/agenda_session.h"
#include "agenda/agenda_tables.h"
#include "agenda/code_search.h"
#include "agenda/field_lookup.h"
#include "agenda/list_scope.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/look_settings.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/locks.h"
#include "tables/record_deletion.h"
#include "ui/get_title.h"

namespace kx::agenda {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kCardDialog = 20002;
constexpr int kSubAccountGet = 112;
constexpr int kMagnifier = 60;
// Places in aValues, which is 0-based over structure rows 1 to 13. cSubCta is row 12, so it sits
// at place 11, and Email, row 13, sits at place 12.
constexpr std::size_t kSubAccount = 11;  // cSubCta among the card's values
constexpr std::size_t kEmail = 12;
constexpr std::size_t kCardValues = 13;  // the fields before lSelect

enum class CardMode { Add, Modify, View };

// The titled fields: control id and title, by the value's place.
struct TitledField {
    int nId;
    std::size_t nValue;
    std::string cTitle;
};

// Control ids 101 to 111 take values 0 to 10, and 117 takes Email. cSubCta (11) has its own get
// with a lookup, so it is not listed.
const std::vector<TitledField>& titledFields() {
    static const std::vector<TitledField> fields = {{101, 0, "Nombre"},
                                                    {102, 1, "NIF"},
                                                    {103, 2, "Domicilio"},
                                                    {104, 3, "Población"_cp},
                                                    {105, 4, "Provincia"},
                                                    {106, 5, "C.P."},
                                                    {107, 6, "Teléfono1"_cp},
                                                    {108, 7, "Teléfono2"_cp},
                                                    {109, 8, "Fax"},
                                                    {110, 9, "Clave"},
                                                    {111, 10, "Observaciones"},
                                                    {117, kEmail, "Correo electrónico"_cp}};
    return fields;
}

struct FieldShape {
    std::string cName;
    std::int64_t nLength;
};

// Reads the name (place 1) and length (place 3) of structure rows 1 to 13. For example, row 10
// gives {"cClave", 5}.
std::vector<FieldShape> cardShapes() {
    std::vector<FieldShape> shapes;
    const Value structure = AgendaStructure();
    for (std::size_t n = 1; n <= kCardValues; ++n) {
        const rt::Array& row = structure.array().at(n).array();
        shapes.push_back({row.at(1).string(), row.at(3).asInteger()});
    }
    return shapes;
}

const std::string& agendaAlias() {
    return AliasOf(kSlotAgenda);
}

bool hasEmail() {
    // Returns false when the alias is not open or when fieldPos gives 0 for Email.
    db::WorkArea* area = db::workspace().area(agendaAlias());
    return area && db::fieldPos(*area, "Email") != 0;
}

// Blank values for a new card, else the current row's; a table without Email gives an empty one.
std::vector<Value> cardValues(CardMode eMode) {
    std::vector<Value> values;
    for (const FieldShape& shape : cardShapes()) {
        Value stored = eMode == CardMode::Add ? Value() : looks::FieldOf(agendaAlias(), shape.cName);
        // Any non-string, as in Add mode, becomes spaces of the field's length (five for cClave),
        // so each get edits a full-width buffer.
        values.push_back(stored.isString() ? stored
                                           : Value::string(std::string(std::size_t(shape.nLength), ' ')));
    }
    return values;
}

// The values written in the row; Email only where the table has it.
void writeCard(const std::vector<Value>& aValues) {
    // Writes by position, up to the shorter of the two lists.
    const std::vector<FieldShape> shapes = cardShapes();
    for (std::size_t n = 0; n < shapes.size() && n < aValues.size(); ++n)
        looks::PutField(agendaAlias(), shapes[n].cName, aValues[n]);
}

void dropTitles(const std::vector<ui::TGetTitle*>& aGets) {
    for (ui::TGetTitle* get : aGets)
        get->FilterTitle();
}

std::optional<kit::Colour> colourOf(std::optional<std::int64_t> n) {
    // No setting gives no colour; a number becomes a kit::Colour.
    if (!n) return std::nullopt;
    return kit::Colour(*n);
}

kit::TMdiChild* agendaWindow() {
    return session().oWnd.lock().get();
}

// Gets are bound to elements of the local aValues, which keeps its size for the whole modal run.
// The agenda window is disabled while the dialog is up and enabled again afterwards.
void cardDialog(kit::TWBrowse& oBrw, bool lAccounts, CardMode eMode) {
    std::vector<Value> aValues = cardValues(eMode);
    const bool lView = eMode == CardMode::View;
    kit::TMdiChild* window = agendaWindow();
    auto dialog = looks::LookDialog(kCardDialog, window);
    switch (eMode) {
        case CardMode::Add:
            dialog->SetText(" Añadir ficha"_cp);
            dialog->nHelpId = 999000100;
            break;
        case CardMode::Modify:
            dialog->SetText(" Modificar ficha");
            dialog->nHelpId = 999000001;
            break;
        case CardMode::View:
            dialog->SetText(" Datos completos de la ficha");
            dialog->nHelpId = 999000001;
            break;
    }
    const auto nClrFore = colourOf(lView ? looks::NCLRDISA1() : looks::NCLRENA1());
    const auto nClrBack = colourOf(lView ? looks::NCLRDISA2() : looks::NCLRENA2());
    std::vector<std::shared_ptr<ui::TGetTitle>> gets;
    std::vector<ui::TGetTitle*> aGets;
    for (const TitledField& f : titledFields()) {
        auto get = std::make_shared<ui::TGetTitle>();
        get->ReDefine(f.nId, kit::SetGetBlock(aValues[f.nValue]), dialog.get(), 0, "", nullptr, nClrFore,
                      nClrBack, nullptr, nullptr, "", false, nullptr, nullptr, std::nullopt, f.cTitle);
        // Every field is read-only in View mode. Email is also read-only when the table has no
        // such field.
        if (lView || (f.nValue == kEmail && !hasEmail())) get->Disable();
        gets.push_back(get);
        aGets.push_back(get.get());
    }
    auto subAccount = std::make_shared<kit::TGet>();
    kit::Predicate bValid;
    // The valid check exists only in accounts mode: an empty code passes, and any other code must
    // pass LEXISTES.
    if (lAccounts)
        bValid = [&aValues] {
            return aValues[kSubAccount].isEmpty() || LEXISTES(aValues[kSubAccount].string());
        };
    // "+" in the field or a click on the magnifier looks the code up.
    auto lookUp = [&](unsigned nKey) {
        return LSCPUSH(nKey, *subAccount, *dialog, AliasOf(kSlotHost), true, false);
    };
    subAccount->ReDefine(kSubAccountGet, kit::SetGetBlock(aValues[kSubAccount]), dialog.get(), 0, "", bValid,
                         nClrFore, nClrBack, nullptr, nullptr, CHELPMSG("SUBCTA"), false, nullptr,
                         [&](unsigned nKey, unsigned) { return lookUp(nKey); });
    auto magnifier = std::make_shared<kit::TBitmap>();
    // A click passes '+', so it acts as if + were typed in the field.
    magnifier->ReDefine(kMagnifier, "LUPA", "", dialog.get(), [&](int, int, unsigned) { lookUp('+'); });
    magnifier->cToolTip = CHELPMSG("SUBCTA", true);
    // Outside accounts mode both controls stay hidden, though they are still defined.
    if (!lAccounts) {
        subAccount->Hide();
        magnifier->Hide();
    }
    if (lView) subAccount->Disable();

    looks::BindHelpButton(*dialog);
    // The dialog ends with IDOK whatever the store returned; in View mode nothing is stored.
    looks::BindButton(*dialog, 550, [&] {
        if (eMode == CardMode::Add) APPFICHA(oBrw, aGets, aValues);
        if (eMode == CardMode::Modify) SAVFICHA(oBrw, aGets, aValues);
        dialog->End(kit::IDOK);
    });
    looks::BindButton(*dialog, 551, [&] { dialog->End(); });
    // In View mode cancel is disabled, leaving button 550 to close the dialog.
    if (lView)
        if (kit::TWindow* cancel = dialog->ControlById(551)) cancel->Disable();
    if (window) window->Disable();
    dialog->Activate({.lCentered = true});
    if (window) window->Enable();
    oBrw.SetFocus();
}

}  // namespace

void ADDFICHA(kit::TWBrowse& oBrw, bool lAccounts) {
    cardDialog(oBrw, lAccounts, CardMode::Add);
}

void MODFICHA(kit::TWBrowse& oBrw, bool lAccounts) {
    cardDialog(oBrw, lAccounts, CardMode::Modify);
}

void ZOOFICHA(kit::TWBrowse& oBrw, bool lAccounts) {
    cardDialog(oBrw, lAccounts, CardMode::View);
}

bool APPFICHA(kit::TWBrowse& oBrw, const std::vector<ui::TGetTitle*>& aGets, std::vector<Value>& aValues) {
    // Order: drop the titles, select the alias, append the row. A failed select returns false with
    // no refresh.
    dropTitles(aGets);
    if (!looks::SelectAlias(agendaAlias())) return false;
    const bool lAdded = tables::LNETRECADD();
    if (lAdded) {
        writeCard(aValues);
        // lSelect is not among the card's values, so it is set to false on each new row.
        looks::PutField(agendaAlias(), "lSelect", Value::logical(false));
        db::workspace().area(agendaAlias())->unlockAll();
    }
    oBrw.Refresh();
    return lAdded;
}

bool SAVFICHA(kit::TWBrowse& oBrw, const std::vector<ui::TGetTitle*>& aGets, std::vector<Value>& aValues) {
    // The values are written, the list refreshed and the row unlocked only when LNETRECLOCK gets
    // the lock.
    dropTitles(aGets);
    if (!looks::SelectAlias(agendaAlias())) return false;
    const bool lLocked = tables::LNETRECLOCK();
    if (lLocked) {
        writeCard(aValues);
        oBrw.Refresh();
        db::workspace().area(agendaAlias())->unlockAll();
    }
    return lLocked;
}

void DELFICHA(kit::TWBrowse& oBrw) {
    // Nothing happens without the alias. Without a lock, the list only gets the focus back.
    if (!looks::SelectAlias(agendaAlias())) return;
    if (tables::LNETRECLOCK()) {
        // The scope ties the list to the Agenda alias for LDELRECORD.
        ListScope scope(oBrw, agendaAlias());
        tables::LDELRECORD(&scope);
        db::workspace().area(agendaAlias())->unlockAll();
    }
    oBrw.SetFocus();
}

}  // namespace kx::agenda
