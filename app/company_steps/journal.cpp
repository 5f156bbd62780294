/*
 * Corrects the 340 marks and cash-method data of the company's journal, reading each entry's
 * account in SubCta.dbf. ACTDIARIOR03 takes the first two non-blank special accounts as prefixes
 * and rewrites L340 and AUXILIAR by the account's VAT type. ACTDIARIOR04 first clears the
 * cash-method flags of accounts used as expense codes of due items. It then blanks the cash-method
 * fields of entries whose account is not collected that way. Both steps write in file order,
 * judging each row by itself.
 */
#include "app/company_steps/journal.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "app/company_steps/company_folder.h"
#include "app/company_steps/designated_accounts.h"
#include "app/step_table.h"
#include "app/update_state.h"
#include "platform/rt/array.h"
#include "platform/rt/dates.h"
#include "platform/rt/strings.h"

namespace kx::app {
namespace {

// The company's special accounts that are not blank: a blank prefix would match every account.
std::vector<std::string> nonBlankSpecialAccounts(std::string_view cAlias) {
    std::vector<std::string> accounts;
    rt::Value aCuentas = ACARGACTASESPECIALES(cAlias);
    for (const rt::Value& cuenta : aCuentas.array().items()) {
        // Blank values are dropped before trimming, so p1 and p2 are the first two non-blank
        // accounts, not necessarily rows one and two.
        if (!cuenta.isEmpty()) accounts.push_back(std::string(rt::alltrim(cuenta.text())));
    }
    return accounts;
}

}  // namespace

void ACTDIARIOR03(std::string_view cAlias) {
    std::vector<std::string> special = nonBlankSpecialAccounts(cAlias);
    // With fewer than two such accounts the step changes nothing.
    if (special.size() < 2) return;
    const std::string& p1 = special[0];
    const std::string& p2 = special[1];
    std::optional<std::string> cFolder = companyFolder(updateState().cPathRaiz, cAlias);
    if (!cFolder) return;
    const StepTable diario = StepTable::open(*cFolder + "Diario.dbf", "diario");
    const StepTable subcta = StepTable::open(*cFolder + "SubCta.dbf", "subcta");
    if (!diario.opened() || !subcta.opened()) return;

    // The step only reads the accounts: each account's VAT type is sought once.
    std::unordered_map<std::string, std::string> cTipoIvaOf;
    auto tipoIva = [&](const rt::Value& cSubcta) -> const std::string& {
        // On first sight an empty entry is added and then filled by a seek; later entries with the
        // same account reuse it.
        auto [known, added] = cTipoIvaOf.try_emplace(std::string(cSubcta.text()));
        if (added) {
            subcta.seek(cSubcta, true);
            known->second = subcta.get("TIPOIVA").string();
        }
        return known->second;
    };
    // The entries from 01-01-2011 to the end of the date order, each judged by itself: visited in file order.
    const std::int32_t nFrom = rt::dayNumber(2011, 1, 1);
    const StepField fecha = diario.field("FECHA"), subctaOf = diario.field("SUBCTA"),
                    teridnif = diario.field("TERIDNIF"), ternif = diario.field("TERNIF"),
                    tipoope = diario.field("TIPOOPE"), l340 = diario.field("L340"),
                    auxiliar = diario.field("AUXILIAR");
    diario.forEachLiveRowInFileOrder([&] {
        // Example: an entry of 31-12-2010 falls before nFrom and is left as it is.
        if (diario.get(fecha).dayNumber() < nFrom) return;
        rt::Value cSubcta = diario.get(subctaOf);
        // Both flags are true when one prefix begins the other; then the rules of both apply to
        // the same entry.
        bool byP1 = cSubcta.text().starts_with(p1);
        bool byP2 = cSubcta.text().starts_with(p2);
        if (!byP1 && !byP2) return;
        const std::string& cTipoIva = tipoIva(cSubcta);
        // A third-party NIF counts only with TERIDNIF 2 and a non-blank TERNIF.
        bool thirdPartyNif = diario.get(teridnif).asInteger() == 2 && !diario.get(ternif).isEmpty();
        // Example: p1 "472", SUBCTA "4720001", TIPOIVA "J", TIPOOPE "I" gives L340 false, and the
        // rule below sets AUXILIAR to "*".
        if (byP1 && cTipoIva == "J" && (thirdPartyNif || diario.get(tipoope).string() == "I"))
            diario.set(l340, rt::Value::logical(false));
        if (byP2 && (cTipoIva == "V" || cTipoIva == "P")) diario.set(l340, rt::Value::logical(false));
        if (byP1 && cTipoIva == "J" && diario.get(tipoope).string() == "I")
            diario.set(auxiliar, rt::Value::string("*"));
        // Accounts of VAT type "P" under p1 lose their auxiliary text whatever the operation type.
        if (byP1 && cTipoIva == "P") diario.set(auxiliar, rt::Value::string(""));
    });
}

void ACTDIARIOR04(std::string_view cAlias) {
    std::optional<std::string> cFolder = companyFolder(updateState().cPathRaiz, cAlias);
    if (!cFolder) return;
    {
        const StepTable venci = StepTable::open(*cFolder + "Venci.dbf", "venci");
        const StepTable subcta = StepTable::open(*cFolder + "SubCta.dbf", "subcta");
        if (venci.opened() && subcta.opened()) {
            venci.forEachLiveRowInFileOrder([&] {
                rt::Value cCodGasto = venci.get("CODGASTO");
                // Due items with a blank code, or a code not found among the accounts, are
                // skipped.
                if (cCodGasto.isEmpty() || !subcta.seek(cCodGasto)) return;
                // Only accounts still marked are written, so repeated codes change nothing more.
                if (!subcta.get("METCOBRO").asLogical()) return;
                subcta.set("METCOBRO", rt::Value::logical(false));
                subcta.set("METCOBFRE", rt::Value::logical(false));
            });
        }
    }
    // This pass runs after the first, so accounts just cleared there also clear their entries
    // here.
    const StepTable diario = StepTable::open(*cFolder + "Diario.dbf", "diario");
    const StepTable subcta = StepTable::open(*cFolder + "SubCta.dbf", "subcta");
    if (!diario.opened() || !subcta.opened()) return;
    const StepField subctaOf = diario.field("SUBCTA"), metal = diario.field("METAL"),
                    metalimp = diario.field("METALIMP"), cliente = diario.field("CLIENTE"),
                    metaleje = diario.field("METALEJE"), metcobro = subcta.field("METCOBRO");
    diario.forEachLiveRowInFileOrder([&] {
        // Entries whose account is not found keep their data.
        if (!subcta.seek(diario.get(subctaOf))) return;
        if (subcta.get(metcobro).asLogical()) return;
        diario.set(metal, rt::Value::logical(false));
        diario.set(metalimp, rt::Value::integer(0));
        diario.set(cliente, rt::Value::string(""));
        diario.set(metaleje, rt::Value::integer(0));
    });
}

}  // namespace kx::app
