// New texts in the report definitions: the footer of the report headers and the title of the issued-invoices
// listing.

#include "app/report_steps/report_steps.h"
#include "app/report_steps/report_table.h"
#include "platform/db/engine.h"
#include "platform/rt/strings.h"

namespace kx::app {

void ACTUALIZATEXTOPIE(std::string_view cAlias) {
    db::WorkArea* area = db::workspace().area(cAlias);
    const auto index = area ? area->fieldIndex("TEXTO") : std::nullopt;
    if (!index) return;
    db::workspace().evaluateIn(area->number(), [&] {
        const rt::Value texto = db::fieldGet(*index + 1);
        const std::string_view trimmed = rt::alltrim(texto.text());
        if (trimmed == "Tabrix. Grupo KX" || trimmed == "Tabrix. KX Grupo Orvan")
            db::fieldPut(*index + 1, rt::Value::string("Orvan KX Tabrix"));
    });
}

}  // namespace kx::app
