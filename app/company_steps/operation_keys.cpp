/*
 * Appends three fixed operation keys to the company's Babeltra.dbf, one blank row per key, and
 * then rebuilds its indexes.
 */
#include "app/company_steps/operation_keys.h"

#include "app/company_steps/company_folder.h"
#include "app/step_table.h"

namespace kx::app {
namespace {

struct OperationKey {
    std::string_view cCodEx;
    std::string_view cDescrip;
    std::string_view cCodInt;
    std::string_view cOpBien;  // empty: left blank
};

// The internal codes are written as they stand, the leading space of the third one included.
constexpr OperationKey kNewKeys[] = {
    {"54", "Entregas intraco. ex tras import ex (importador identificado)", "M", ""},
    {"55", "Entregas intraco. ex tras import ex (repr fiscal)", "H", ""},
    {"53", "Deducibles agencias de viajes", " B", "2"},
};

}  // namespace

void MODBABELTRA(std::string_view cRoot, std::string_view cAlias) {
    std::optional<std::string> cFolder = companyFolder(cRoot, cAlias);
    if (!cFolder) return;
    const StepTable babeltra = StepTable::open(*cFolder + "Babeltra.dbf", "Babeltra");
    if (!babeltra.opened()) return;
    for (const OperationKey& key : kNewKeys) {
        // A failed append ends the step at once: keys already added stay, and the indexes are not
        // rebuilt.
        if (!babeltra.appendBlank()) return;
        babeltra.set("COD_EX", rt::Value::string(key.cCodEx));
        babeltra.set("DESCRIP", rt::Value::string(key.cDescrip));
        babeltra.set("COD_INT", rt::Value::string(key.cCodInt));
        if (!key.cOpBien.empty()) babeltra.set("OPBIEN", rt::Value::string(key.cOpBien));
    }
    babeltra.rebuildIndexes();
}

}  // namespace kx::app
