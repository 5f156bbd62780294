// New texts in the report definitions: the footer of the report headers, the title of the issued-invoices
// listing and the entry point of the account listing.

#include <functional>
#include <vector>

#include "app/progress.h"
#include "app/report_steps/dictionary_rows.h"
#include "app/report_steps/report_steps.h"
#include "app/step_table.h"
#include "platform/db/engine.h"
#include "platform/os/file_functions.h"
#include "platform/rt/strings.h"

namespace kx::app {

void ACTUALIZATEXTOPIE(std::string_view cAlias) {
    const StepTable lines = StepTable::borrowed(cAlias);
    if (!lines.opened() || !db::fieldPos(lines.area(), "TEXTO")) return;
    const std::string texto = lines.trimmed("TEXTO");
    if (texto == "Tabrix. Grupo KX" || texto == "Tabrix. KX Grupo Orvan")
        lines.set("TEXTO", rt::Value::string("Orvan KX Tabrix"));
}

namespace {

constexpr std::string_view kIssuedInvoices = "Listado de Facturas Emitidas";
constexpr std::string_view kInvoicesIssued = "Listado de Facturas Expedidas";

// Opens a report table shared, without a message, when it exists; changes each live row through change.
void retitle(std::string_view cRelative, std::string_view cAlias,
             const std::function<void(const StepTable&)>& change) {
    const std::string cFile = rootFile(cRelative);
    if (!os::fileExists(cFile)) return;
    const StepTable table = StepTable::openSharedSilently(cFile, cAlias);
    if (!table.opened()) return;
    // Natural order: a changed title never moves its row ahead of the walk.
    table.useNaturalOrder();
    table.forEachLiveRow([&] { change(table); });
}

// Writes the values under the row's lock; a row whose lock fails keeps its texts.
void setLocked(const StepTable& table, std::span<const FieldSetting> values) {
    if (!table.lockRow()) return;
    table.setPresent(values);
    table.unlockRow();
}

}  // namespace

bool TC_INF() {
    setTotalMeter(3);
    retitle("Inf\\Informes.dbf", "Informes", [](const StepTable& informes) {
        if (informes.trimmed("DESCRIPC") != kIssuedInvoices) return;
        setLocked(informes, std::vector<FieldSetting>{{"DESCRIPC", rt::Value::string(kInvoicesIssued)},
                                                      {"TITULO", rt::Value::string(kInvoicesIssued)}});
    });
    retitle("Inf\\Inicial.dbf", "Inicial", [](const StepTable& inicial) {
        if (inicial.trimmed("DESCRIPC") == kIssuedInvoices) {
            setLocked(inicial, std::vector<FieldSetting>{{"DESCRIPC", rt::Value::string(kInvoicesIssued)}});
        }
        if (inicial.trimmed("INFORME") == "LSTSUBCTA1" &&
            inicial.getIfPresent("FUNCION").text().substr(0, 8) != "GSubCta1") {
            setLocked(inicial, std::vector<FieldSetting>{{"FUNCION", rt::Value::string("GSubCta1")},
                                                         {"DESCRIPC", rt::Value::string("")}});
        }
    });
    setTotalMeter(3);
    return true;
}

}  // namespace kx::app
