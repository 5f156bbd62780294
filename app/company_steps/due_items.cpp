/*
 * Brings the company's due items to the structure of the template tmp\venci.dbf through
 * restructureTable, in one of two ways by data release. ACTVENCIMIENTOSR02 appends the old rows in
 * bulk and then fills the new expense fields. ACTVENCIMIENTOS appends row by row, copying a fixed
 * field list and coding who bears the expense. Both drive a partial meter labelled with the
 * company code. Both leave the company alone when its folder is refused.
 */
#include "app/company_steps/due_items.h"

#include <string>
#include <utility>
#include <vector>

#include "app/company_steps/company_folder.h"
#include "app/company_steps/restructure.h"
#include "app/progress.h"
#include "app/update_state.h"
#include "platform/rt/strings.h"

namespace kx::app {
namespace {

// The fields ACTVENCIMIENTOS carries over as they are.
constexpr std::string_view kCopiedFields[] = {
    "FECHA",  "COD",       "ACPA",     "CONTRA",    "CONCEPTO",  "PTA",      "TIPO",     "PREPROCESO",
    "ESTADO", "DOCUMENTO", "IMPMONEX", "CODDIVISA", "MONEDAUSO", "LDRUMX",   "FECHAPAG", "REMESA",
    "NCOBRO", "NPAGARE",   "EURO",     "NUMRECFAC", "METALIMP",  "METALEJE", "IMPGASTO", "CODGASTO",
};

// The template path is always tmp\venci.dbf under the root; only the aliases differ between the
// two steps.
Restructure dueItems(const std::string& cFolder, std::string_view cTemplateAlias,
                     std::string_view cSourceAlias, std::string_view cTableAlias) {
    return {.cTemplate = updateState().cPathRaiz + "\\tmp\\venci.dbf",
            .cTemplateAlias = std::string(cTemplateAlias),
            .cTable = cFolder + "venci.dbf",
            .cSourceAlias = std::string(cSourceAlias),
            .cTableAlias = std::string(cTableAlias)};
}

void startMeter(std::string_view cAlias, double nTotal) {
    // The label ends in the COD of the company row under cAlias; the total sets the meter's full
    // length.
    startPartialMeter("Actualizando VENCIMIENTOS  : .\\EMP" + StepTable::borrowed(cAlias).get("COD").string(),
                      nTotal);
}

// Who bears the expense, from the word to its letter; the comparison is exact, case included.
std::string_view chargeLetter(const std::string& cWord) {
    // Example: "CLIENTE" gives "C", but "Cliente" gives "".
    if (cWord == "EMPRESA") return "E";
    if (cWord == "CLIENTE") return "C";
    if (cWord == "PROVEEDOR") return "P";
    return "";
}

}  // namespace

void ACTVENCIMIENTOSR02(std::string_view cAlias) {
    std::optional<std::string> cFolder = companyFolder(updateState().cPathRaiz, cAlias);
    if (!cFolder) return;
    restructureTable(
        dueItems(*cFolder, "venci", "Origen", "venci"), [&](const StepTable& venci, const StepTable& old) {
            // A failed bulk append makes the fill answer false, so the old table is not replaced.
            if (!venci.appendRowsOf(old)) return false;
            // The count is taken after the append, so the meter covers every row the walk will
            // visit.
            startMeter(cAlias, venci.recordCount());
            const StepField impgastven = venci.field("IMPGASTVEN"), impgasto = venci.field("IMPGASTO"),
                            euro = venci.field("EURO"), ccargo = venci.field("CCARGO");
            venci.forEachLiveRowInFileOrder([&] {
                advancePartialMeter();
                // Example: IMPGASTO 10.5 and EURO 1.25 give IMPGASTVEN 11.75, kept to two
                // decimals.
                venci.set(impgastven,
                          rt::Value::decimal(venci.get(impgasto).asDouble() + venci.get(euro).asDouble(), 2));
                venci.set(ccargo, rt::Value::string(""));
            });
            return true;
        });
}

void ACTVENCIMIENTOS(std::string_view cAlias) {
    std::optional<std::string> cFolder = companyFolder(updateState().cPathRaiz, cAlias);
    if (!cFolder) return;
    // Here the template opens as Tenci and the old table as Venci.
    restructureTable(dueItems(*cFolder, "Tenci", "Venci", "Venci"), [&](const StepTable& tenci,
                                                                        const StepTable& venci) {
        startMeter(cAlias, venci.recordCount());
        std::vector<std::pair<StepField, StepField>> copied;
        for (std::string_view cField : kCopiedFields)
            copied.emplace_back(tenci.field(cField), venci.field(cField));
        const StepField ccargoTo = tenci.field("CCARGO"), codgastoTo = tenci.field("CODGASTO"),
                        impgastvenTo = tenci.field("IMPGASTVEN"), ccargo = venci.field("CCARGO"),
                        impgasto = venci.field("IMPGASTO"), impgastven = venci.field("IMPGASTVEN");
        // After the first failed append, the remaining rows only advance the meter. Returning
        // false then keeps the old table in place.
        bool appended = true;
        venci.forEachLiveRow([&] {
            advancePartialMeter();
            if (!appended || !(appended = tenci.appendBlank())) return;
            for (const auto& [to, from] : copied)
                tenci.set(to, venci.get(from));
            tenci.set(ccargoTo,
                      rt::Value::string(chargeLetter(std::string(rt::alltrim(venci.get(ccargo).text())))));
            // A zero expense clears the expense code and overrides the letter just written.
            if (venci.get(impgasto).asDouble() == 0) {
                tenci.set(codgastoTo, rt::Value::string(""));
                tenci.set(ccargoTo, rt::Value::string(""));
            }
            // IMPGASTVEN is copied exactly as stored, not recomputed.
            tenci.set(impgastvenTo, venci.get(impgastven));
        });
        return appended;
    });
}

}  // namespace kx::app
