/*
 * Steps that bring a smallest-edition company up to the larger editions' tables. Conversion rates
 * and journal NOCONV flags are cleared row by row. Missing special accounts are appended to TCta
 * by type number. A fixed list of tables is copied in from the installation's tmp folder. Which
 * chart supplies the special accounts depends on LPLANNIC, which reads the edition flags of the
 * shared update state.
 */
#include "app/company_steps/smallest_edition.h"

#include <span>
#include <string>
#include <vector>

#include "app/step_helpers.h"
#include "app/step_table.h"
#include "app/update_state.h"

namespace kx::app {
namespace {

// One special account: its title as code page 1252 text and its account number as text.
struct SpecialAccount {
    std::string_view cTitulo;
    std::string_view cCuenta;
};

// Texts in code page 1252.
constexpr SpecialAccount kOlderChart[] = {
    {"IVA Soportado", "472"},
    {"IVA Repercutido", "477"},
    {"Recargo de Equivalencia", "475"},
    {"P\xE9rdidas y Ganancias", "129"},
    {"Beneficio A\xF1o Anterior", "120"},
    {"P\xE9rdidas A\xF1o Anterior", "121"},
    {"Diferencias negativas de cambio", "6681"},
    {"Diferencias positivas de cambio", "7681"},
    {"Diferencias positivas moneda extranjera", "136"},
    {"Diferencias negativas redondeos euro", "6690"},
    {"Diferencias positivas redondeos euro", "7690"},
    {"Diferencias redondeo euro Asi. Apertura", "555"},
};

// The chart used when LPLANNIC holds. It has 11 entries against the older chart's 12, so the
// numbers differ from type 7 on (type 7 is 668 here, 6681 there).
constexpr SpecialAccount kNewerChart[] = {
    {"IVA Soportado", "472"},
    {"IVA Repercutido", "477"},
    {"Recargo de Equivalencia", "475"},
    {"P\xE9rdidas y Ganancias", "129"},
    {"Beneficio A\xF1o Anterior", "120"},
    {"P\xE9rdidas A\xF1o Anterior", "121"},
    {"Diferencias negativas de cambio", "668"},
    {"Diferencias positivas de cambio", "768"},
    {"Diferencias negativas", "669"},
    {"Diferencias positivas", "769"},
    {"Diferencias redondeo euro Asi. Apertura", "555"},
};

constexpr std::string_view kLargerEditionTables[] = {
    "AmoInv.dbf",   "AsiPrnic.dbf", "Subnic.dbf",   "AmoHis.dbf",   "AmoSeg.dbf",
    "balofnap.dbf", "balofnas.dbf", "balofnnp.dbf", "balofnns.dbf", "balofnpp.dbf",
    "balofnps.dbf", "DatMov.dbf",   "MovPerC.dbf",  "MovPerD.dbf",  "RatPyG.dbf",
    "RatSit.dbf",   "SbBloque.dbf", "SegActiv.dbf", "SegGeogr.dbf",
};

}  // namespace

bool LPLANNIC(int nPlan) {
    // Example: nPlan 4 counts as newer only in the smallest edition; nPlan 5 always does, nPlan 2
    // never.
    return nPlan >= 5 || (updateState().lEdLumina && nPlan >= 3);
}

void LUMINA_INTEGRACION_TASA_CONVER_A_CERO(std::string_view cAlias) {
    const StepTable company = StepTable::borrowed(cAlias);
    if (!company.opened()) return;
    // The table is already open under cAlias; an alias that is not open does nothing.
    company.forEachLiveRow([&] { company.set("TASACONVER", rt::Value::integer(0)); });
}

void LUMINA_INTEGRACION_CTAS_ESPECIALES(std::string_view, std::string_view cFolder, int nPlan) {
    std::span<const SpecialAccount> accounts = LPLANNIC(nPlan) ? std::span<const SpecialAccount>(kNewerChart)
                                                               : std::span<const SpecialAccount>(kOlderChart);
    // Opened exclusively by default, with a one-second try; when it does not open, no account is
    // added.
    const StepTable tcta = StepTable::open(std::string(cFolder) + "TCta", "TCta", {.nSeconds = 1});
    if (!tcta.opened()) return;
    // Types run from 1 to the chart's size and pick the entry at n - 1, so a row's TIPO is the
    // account's position in the chosen chart.
    for (std::size_t n = 1; n <= accounts.size(); ++n) {
        // An existing row of that type is left as it is, whatever its title or account. A failed
        // append skips only that type.
        if (tcta.locate([&] { return tcta.get("TIPO").asInteger() == std::int64_t(n); }) ||
            !tcta.appendBlank())
            continue;
        tcta.set("TIPO", rt::Value::integer(std::int64_t(n)));
        tcta.set("TITULO", rt::Value::string(accounts[n - 1].cTitulo));
        tcta.set("CUENTA", rt::Value::string(accounts[n - 1].cCuenta));
    }
}

void LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO(std::string_view cRoot, std::string_view cFolder) {
    for (std::string_view cTable : kLargerEditionTables) {
        replaceTableByCopy(std::string(cRoot) + "\\tmp\\" + std::string(cTable),
                           std::string(cFolder) + std::string(cTable));
    }
}

void LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO(std::string_view, std::string_view cFolder) {
    const StepTable diario =
        StepTable::open(std::string(cFolder) + "diario.dbf", "diario", {.lShared = true});
    if (!diario.opened()) return;
    diario.forEachLiveRowInFileOrder([&] {
        if (!diario.lockRow()) return;
        diario.set("NOCONV", rt::Value::logical(false));
        diario.unlockRow();
    });
}

}  // namespace kx::app
