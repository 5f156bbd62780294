/*
 * Copies a range of host accounts or employees into new agenda cards. An ImportKind holds each
 * kind's labels, code width, code field and empty-range message, and the kind's card function
 * copies one host row. The public entries either ask the range in a dialog and then run
 * importRange, or run importRange directly. importRange walks the host's first order from cFrom
 * for as long as the code collates no higher than cTo. For each live row it adds an agenda row,
 * lets the card function fill it and unlocks it, with a modeless notice shown meanwhile. Every
 * card value goes through put, which blanks control bytes and cuts the value to the field's width.
 */
#include "agenda/imports.h"

#include <functional>
#include <memory>
#include <optional>

#include "agenda/agenda_session.h"
#include "agenda/code_search.h"
#include "agenda/field_lookup.h"
#include "host/hooks.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/message_loop.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "platform/rt/value.h"
#include "tables/foundation_calls.h"
#include "tables/locks.h"

namespace kx::agenda {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kImportDialog = 20043;
constexpr int kNotice = 20016;
constexpr const char* kDoneTitle = " Proceso terminado";

// nLength is the width of the blank range fields. cHelpKind picks the CHELPMSG wording. cCodeField
// is the host field compared with the range end. cNone is shown when the first row found is
// already past that end.
struct ImportKind {
    std::string cCaption;  // empty: the dialog's own
    std::string cFromLabel;
    std::string cToLabel;
    int nLength;
    const char* cHelpKind;
    const char* cCodeField;
    std::string cNone;
    bool lEmployees;
};

ImportKind accounts() {
    return {"",
            "Subcuenta inicial",
            "Subcuenta final",
            12,
            "SUBCTA",
            "COD",
            "No existen SUBCUENTAS para importar entre los datos introducidos",
            false};
}

ImportKind employees() {
    return {"Importación de datos de Trabajadores"_cp,
            "Trabajador inicial",
            "Trabajador final",
            5,
            "TRABAJA",
            "CCODTRA",
            "No existen TRABAJADORES para importar entre los datos introducidos",
            true};
}

// A text field of a host table as its bytes stand; "" when the table lacks it.
std::string source(const std::string& cAlias, const char* cField) {
    const Value value = looks::FieldOf(cAlias, cField);
    return value.isString() ? value.string() : std::string();
}

// Writes a card field: control bytes become blanks, the value is cut to the field's width.
void put(const char* cField, std::string cText) {
    // The agenda area is dereferenced without a check. fieldPos is 1-based, hence position - 1 for
    // the field's descriptor, and an unknown field writes nothing.
    const std::string& cAlias = AliasOf(kSlotAgenda);
    db::WorkArea& area = *db::workspace().area(cAlias);
    const std::size_t position = db::fieldPos(area, cField);
    if (!position) return;
    // Bytes below 32 become blanks; for example, a tab (9) inside a host address is stored as ' '.
    for (char& c : cText)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    // The cut comes after the blanking. A 40-byte title bound for a 30-wide field keeps its first
    // 30 bytes, and shorter values are not padded here.
    cText.resize(std::min<std::size_t>(cText.size(), area.field(position - 1).length));
    looks::PutField(cAlias, cField, Value::string(cText));
}

void accountCard(const std::string& h) {
    put("cApellidos", source(h, "TITULO"));
    put("cNif", source(h, "NIF"));
    put("cDomicilio", source(h, "DOMICILIO"));
    put("cProvincia", source(h, "PROVINCIA"));
    put("cPoblacion", source(h, "POBLACION"));
    put("cCodPostal", source(h, "CODPOSTAL"));
    put("cSubCta", source(h, "COD"));
    // The card's key comes from the session's import key, not from the host row.
    put("cClave", session().cImportKey);
    put("cTelefono1", source(h, "TELEF01"));
    put("cFax", source(h, "FAX01"));
    put("Email", source(h, "EMAIL"));
}

// The name of a town or province row found by key in its table's first order; 25 blanks when none.
std::string nameFrom(ViewSlot nSlot, const Value& key, const char* cField) {
    // The 25 blanks stand for a name that is not known: the area is closed, the key is nil (a
    // postal code with no leading digits), the seek misses or the field is not text.
    const std::string blanks(25, ' ');
    db::WorkArea* area = db::workspace().area(AliasOf(nSlot));
    if (!area || key.isNil()) return blanks;
    // Order 1 is forced and left in force. The area's position is not restored after the lookup.
    db::setOrder(*area, Value::integer(1));
    if (!db::seek(*area, key, false)) return blanks;
    const Value name = looks::FieldOf(AliasOf(nSlot), cField);
    return name.isString() ? name.string() : blanks;
}

// The province number of the postal code's first two characters; nothing when they hold no digits.
Value provinceOf(const std::string& cPostalCode) {
    // Digits are read up to the first non-digit: "28001" gives 28, "8A" gives 8 and "A8" gives
    // nil. substr on a shorter string just takes what is there.
    const std::string first = cPostalCode.substr(0, 2);
    int number = 0;
    bool digits = false;
    for (char c : first) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
        digits = true;
    }
    return digits ? Value::integer(number) : Value();
}

void employeeCard(const std::string& h) {
    // Only the parts followed by a separator are right-trimmed. The first name after ", " keeps
    // its trailing blanks, and put then cuts them to the field's width.
    auto trimmed = [&](const char* cField) { return std::string(rt::rtrim(source(h, cField))); };
    put("cApellidos", trimmed("CAPETRA") + ", " + source(h, "CNOMTRA"));
    put("cNif", source(h, "CDNI"));
    // For example, CDIRCEN "MAYOR", CNUMCEN "5", CPISO "2" and CPUERTA "B" give "MAYOR,5, 2B".
    put("cDomicilio",
        trimmed("CDIRCEN") + "," + trimmed("CNUMCEN") + ", " + trimmed("CPISO") + trimmed("CPUERTA"));
    put("cProvincia", nameFrom(kSlotProvinces, provinceOf(source(h, "CCODPOS")), "CNOMPROV"));
    put("cPoblacion", nameFrom(kSlotTowns, Value::string(source(h, "CCODMUN")), "CNOMMUN"));
    put("cCodPostal", source(h, "CCODPOS"));
    put("cSubCta", source(h, "CSUBCTA"));
    put("cTelefono1", source(h, "CTELEFONO"));
    put("cTelefono2", source(h, "CTELEFONO2"));
    // The key is the host's company code; an answer that is not a string leaves cClave blank.
    const Value company = host::hooks().CCODEMPRESA();
    put("cClave", company.isString() ? company.string() : std::string());
}

// Steps 1 to 3 of an import: the host rows from cFrom to cTo, each a new card.
int importRange(const ImportKind& kind, const std::string& cFrom, const std::string& cTo,
                const std::function<void(const std::string&)>& card) {
    const std::string& cHost = AliasOf(kSlotHost);
    db::WorkArea* host = db::workspace().area(cHost);
    db::WorkArea* agenda = db::workspace().area(AliasOf(kSlotAgenda));
    if (!host || !agenda) return 0;
    db::setOrder(*host, Value::integer(1));
    // Soft seek: a cFrom that is not a stored code lands on the next higher code.
    db::seek(*host, Value::string(cFrom), true);
    // Eof here means no code sorts at or after cFrom; that case returns 0 without any message.
    if (host->eof()) return 0;
    // The end is inclusive: a code that collates equal to cTo is still copied.
    auto inRange = [&] { return rt::collate(source(cHost, kind.cCodeField), cTo) <= 0; };
    // Only the first row gets the empty-range message; later rows past cTo just end the loop.
    if (!inRange()) {
        tables::showInfo(kind.cNone, kDoneTitle);
        return 0;
    }
    // The notice is modeless, and SysRefresh lets it be drawn before the copy loop starts.
    std::shared_ptr<kit::TDialog> notice = looks::LookDialog(kNotice, session().oWnd.lock().get());
    std::make_shared<kit::TBitmap>()->ReDefine(600, "BMP_INFORMACION", "", notice.get());
    notice->Activate({.lCentered = true, .lModal = false});
    kit::SysRefresh();
    int nAdded = 0;
    for (; !host->eof() && inRange(); db::skip(*host)) {
        // Deleted host rows are skipped and not counted.
        if (host->deleted()) continue;
        // LNETRECADD adds to the selected area, so the agenda is selected on every pass. A failed
        // add skips that host row without stopping the loop.
        db::workspace().select(AliasOf(kSlotAgenda));
        if (!tables::LNETRECADD()) continue;
        card(cHost);
        // The card is filled while its new row is locked, and its locks are released before the
        // next host row.
        agenda->unlockAll();
        ++nAdded;
    }
    notice->End();
    kit::SysRefresh();
    return nAdded;
}

// The range dialog; the range when accepted.
std::optional<std::pair<std::string, std::string>> askRange(const ImportKind& kind) {
    // Both ends start as nLength blanks: 12 for accounts and 5 for employees.
    Value cFrom = Value::string(std::string(std::size_t(kind.nLength), ' '));
    Value cTo = cFrom;
    std::optional<std::pair<std::string, std::string>> range;
    auto dialog = looks::LookDialog(kImportDialog, session().oWnd.lock().get());
    dialog->nHelpId = 999000102;
    if (!kind.cCaption.empty()) dialog->SetText(kind.cCaption);
    std::make_shared<kit::TSay>()->ReDefine(90, kit::Text(kind.cFromLabel), dialog.get());
    std::make_shared<kit::TSay>()->ReDefine(91, kit::Text(kind.cToLabel), dialog.get());
    // gets and values share an index. 0 is the start field (control 100, magnifier 60), and 1 is
    // the end field (101, 61).
    std::shared_ptr<kit::TGet> gets[2];
    Value* values[2] = {&cFrom, &cTo};
    const std::string& cHost = AliasOf(kSlotHost);
    for (int n = 0; n < 2; ++n) {
        gets[n] = std::make_shared<kit::TGet>();
        kit::TGet& get = *gets[n];
        get.ReDefine(100 + n, kit::SetGetBlock(*values[n]), dialog.get(), 0, "", nullptr, std::nullopt,
                     std::nullopt, nullptr, nullptr, CHELPMSG(kind.cHelpKind), false, nullptr,
                     [&get, &dialog, &cHost, &kind, n](unsigned nKey, unsigned) {
                         return LSCPUSH(nKey, get, *dialog, cHost, n == 0, kind.lEmployees);
                     });
        auto magnifier = std::make_shared<kit::TBitmap>();
        magnifier->ReDefine(60 + n, "LUPA", "", dialog.get(),
                            [&get, &dialog, &cHost, &kind](int, int, unsigned) {
                                LSCPUSH('+', get, *dialog, cHost, true, kind.lEmployees);
                            });
        magnifier->cToolTip = CHELPMSG(kind.cHelpKind, true);
    }
    // range is filled only by this button, so any other way of closing gives nothing and
    // importInto skips the import.
    looks::BindButton(*dialog, 550, [&] {
        range.emplace(cFrom.string(), cTo.string());
        dialog->End(kit::IDOK);
    });
    looks::BindButton(*dialog, 551, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    dialog->Activate({.lCentered = true});
    return range;
}

void importInto(kit::TWBrowse& oBrw, const ImportKind& kind,
                const std::function<void(const std::string&)>& card) {
    if (const auto range = askRange(kind)) importRange(kind, range->first, range->second, card);
    // The browse is refreshed and focused even when the dialog was cancelled.
    oBrw.Refresh();
    oBrw.SetFocus();
}

}  // namespace

void IMPORTSUBCTA(kit::TWBrowse& oBrw) {
    importInto(oBrw, accounts(), accountCard);
}

void IMPORTTRABAJA(kit::TWBrowse& oBrw) {
    importInto(oBrw, employees(), employeeCard);
}

// The direct entries skip the dialog and return importRange's count. A missing area or an empty
// range also gives 0.
int ImportAccounts(const std::string& cFrom, const std::string& cTo) {
    return importRange(accounts(), cFrom, cTo, accountCard);
}

int ImportEmployees(const std::string& cFrom, const std::string& cTo) {
    return importRange(employees(), cFrom, cTo, employeeCard);
}

}  // namespace kx::agenda
