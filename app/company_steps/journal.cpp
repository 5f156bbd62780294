#include "app/company_steps/journal.h"

#include <string>
#include <vector>

#include "app/company_steps/designated_accounts.h"
#include "app/company_steps/step_tables.h"
#include "app/update_state.h"
#include "platform/rt/array.h"
#include "platform/rt/dates.h"

namespace kx::app {
namespace {

// The company's special accounts that are not blank: a blank prefix would match every account.
std::vector<std::string> nonBlankSpecialAccounts(std::string_view cAlias) {
    std::vector<std::string> accounts;
    rt::Value aCuentas = ACARGACTASESPECIALES(cAlias);
    for (const rt::Value& cuenta : aCuentas.array().items()) {
        if (!cuenta.isEmpty()) accounts.push_back(trimmed(cuenta.text()));
    }
    return accounts;
}

}  // namespace

void ACTDIARIOR03(std::string_view cAlias) {
    std::vector<std::string> special = nonBlankSpecialAccounts(cAlias);
    if (special.size() < 2) return;
    const std::string& p1 = special[0];
    const std::string& p2 = special[1];
    std::optional<std::string> cFolder = companyFolder(updateState().cPathRaiz, cAlias);
    if (!cFolder) return;
    StepTables opened;
    db::WorkArea* diario = opened.open(*cFolder + "Diario.dbf", "diario");
    db::WorkArea* subcta = opened.open(*cFolder + "SubCta.dbf", "subcta");
    if (!diario || !subcta) return;

    // The entries from 01-01-2011 to the end of the date order, each judged by itself: visited in file order.
    const std::int32_t nFrom = rt::dayNumber(2011, 1, 1);
    forEachRowInFileOrder(*diario, [&] {
        if (fieldValue(*diario, "FECHA").dayNumber() < nFrom) return;
        rt::Value cSubcta = fieldValue(*diario, "SUBCTA");
        bool byP1 = cSubcta.text().starts_with(p1);
        bool byP2 = cSubcta.text().starts_with(p2);
        if (!byP1 && !byP2) return;
        seekIn(*subcta, cSubcta, true);
        std::string cTipoIva = fieldValue(*subcta, "TIPOIVA").string();
        bool thirdPartyNif =
            fieldValue(*diario, "TERIDNIF").asInteger() == 2 && !fieldValue(*diario, "TERNIF").isEmpty();
        if (byP1 && cTipoIva == "J" && (thirdPartyNif || fieldValue(*diario, "TIPOOPE").string() == "I"))
            setFieldValue(*diario, "L340", rt::Value::logical(false));
        if (byP2 && (cTipoIva == "V" || cTipoIva == "P"))
            setFieldValue(*diario, "L340", rt::Value::logical(false));
        if (byP1 && cTipoIva == "J" && fieldValue(*diario, "TIPOOPE").string() == "I")
            setFieldValue(*diario, "AUXILIAR", rt::Value::string("*"));
        if (byP1 && cTipoIva == "P") setFieldValue(*diario, "AUXILIAR", rt::Value::string(""));
    });
}

void ACTDIARIOR04(std::string_view cAlias) {
    std::optional<std::string> cFolder = companyFolder(updateState().cPathRaiz, cAlias);
    if (!cFolder) return;
    {
        StepTables opened;
        db::WorkArea* venci = opened.open(*cFolder + "Venci.dbf", "venci");
        db::WorkArea* subcta = opened.open(*cFolder + "SubCta.dbf", "subcta");
        if (venci && subcta) {
            forEachRowInFileOrder(*venci, [&] {
                rt::Value cCodGasto = fieldValue(*venci, "CODGASTO");
                if (cCodGasto.isEmpty() || !seekIn(*subcta, cCodGasto, false)) return;
                if (!fieldValue(*subcta, "METCOBRO").asLogical()) return;
                setFieldValue(*subcta, "METCOBRO", rt::Value::logical(false));
                setFieldValue(*subcta, "METCOBFRE", rt::Value::logical(false));
            });
        }
    }
    StepTables opened;
    db::WorkArea* diario = opened.open(*cFolder + "Diario.dbf", "diario");
    db::WorkArea* subcta = opened.open(*cFolder + "SubCta.dbf", "subcta");
    if (!diario || !subcta) return;
    forEachRowInFileOrder(*diario, [&] {
        if (!seekIn(*subcta, fieldValue(*diario, "SUBCTA"), false)) return;
        if (fieldValue(*subcta, "METCOBRO").asLogical()) return;
        setFieldValue(*diario, "METAL", rt::Value::logical(false));
        setFieldValue(*diario, "METALIMP", rt::Value::integer(0));
        setFieldValue(*diario, "CLIENTE", rt::Value::string(""));
        setFieldValue(*diario, "METALEJE", rt::Value::integer(0));
    });
}

}  // namespace kx::app
