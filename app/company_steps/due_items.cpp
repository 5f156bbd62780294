#include "app/company_steps/due_items.h"

#include <string>

#include "app/company_steps/restructure.h"
#include "app/company_steps/step_tables.h"
#include "app/progress.h"
#include "app/update_state.h"
#include "platform/db/engine.h"

namespace kx::app {
namespace {

// The fields ACTVENCIMIENTOS carries over as they are.
constexpr std::string_view kCopiedFields[] = {
    "FECHA",  "COD",       "ACPA",     "CONTRA",    "CONCEPTO",  "PTA",      "TIPO",     "PREPROCESO",
    "ESTADO", "DOCUMENTO", "IMPMONEX", "CODDIVISA", "MONEDAUSO", "LDRUMX",   "FECHAPAG", "REMESA",
    "NCOBRO", "NPAGARE",   "EURO",     "NUMRECFAC", "METALIMP",  "METALEJE", "IMPGASTO", "CODGASTO",
};

Restructure dueItems(const std::string& cFolder, std::string_view cTemplateAlias,
                     std::string_view cSourceAlias, std::string_view cTableAlias) {
    return {.cTemplate = updateState().cPathRaiz + "\\tmp\\venci.dbf",
            .cTemplateAlias = std::string(cTemplateAlias),
            .cTable = cFolder + "venci.dbf",
            .cSourceAlias = std::string(cSourceAlias),
            .cTableAlias = std::string(cTableAlias)};
}

void startMeter(std::string_view cAlias, double nTotal) {
    db::WorkArea* company = db::workspace().area(cAlias);
    startPartialMeter("Actualizando VENCIMIENTOS  : .\\EMP" + fieldValue(*company, "COD").string(), nTotal);
}

// Who bears the expense, from the word to its letter; the comparison is exact, case included.
std::string_view chargeLetter(const std::string& cWord) {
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
        dueItems(*cFolder, "venci", "Origen", "venci"), [&](db::WorkArea& venci, db::WorkArea& old) {
            if (!appendRows(venci, old)) return false;
            startMeter(cAlias, venci.recordCount());
            forEachRowInFileOrder(venci, [&] {
                advancePartialMeter();
                setFieldValue(
                    venci, "IMPGASTVEN",
                    rt::Value::decimal(
                        fieldValue(venci, "IMPGASTO").asDouble() + fieldValue(venci, "EURO").asDouble(), 2));
                setFieldValue(venci, "CCARGO", rt::Value::string(""));
            });
            return true;
        });
}

void ACTVENCIMIENTOS(std::string_view cAlias) {
    std::optional<std::string> cFolder = companyFolder(updateState().cPathRaiz, cAlias);
    if (!cFolder) return;
    restructureTable(
        dueItems(*cFolder, "Tenci", "Venci", "Venci"), [&](db::WorkArea& tenci, db::WorkArea& venci) {
            startMeter(cAlias, venci.recordCount());
            bool appended = true;
            forEachRow(venci, [&] {
                advancePartialMeter();
                if (!appended || !(appended = appendRow(tenci))) return;
                for (std::string_view cField : kCopiedFields)
                    setFieldValue(tenci, cField, fieldValue(venci, cField));
                setFieldValue(tenci, "CCARGO",
                              rt::Value::string(chargeLetter(trimmed(fieldValue(venci, "CCARGO").text()))));
                if (fieldValue(venci, "IMPGASTO").asDouble() == 0) {
                    setFieldValue(tenci, "CODGASTO", rt::Value::string(""));
                    setFieldValue(tenci, "CCARGO", rt::Value::string(""));
                }
                setFieldValue(tenci, "IMPGASTVEN", fieldValue(venci, "IMPGASTVEN"));
            });
            return appended;
        });
}

}  // namespace kx::app
