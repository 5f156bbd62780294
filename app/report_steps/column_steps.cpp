// The steps on the report column tables, columnas.dbf and dInfo3.dbf.

#include <vector>

#include "app/report_steps/dictionary_rows.h"
#include "app/report_steps/report_steps.h"

namespace kx::app {
namespace {

using rt::Value;

// The amortisation reports and the column of each that shows the accumulated amount, in columnas.dbf and in
// dInfo3.dbf.
struct AmortisationColumn {
    std::string_view informe;
    // The IDCOL of the accumulated-amount column in columnas.dbf.
    int columnas;
    // The IDCOL of the same column in dInfo3.dbf; only AMOINVENT3 has a different number there (9
    // against 4).
    int dInfo3;
};

constexpr AmortisationColumn kAmortisationColumns[] = {
    {"AMOINVENT1", 7, 7},   {"AMOINVENT2", 14, 14}, {"AMOINVENT3", 4, 9}, {"AMOINVENT4", 7, 7},
    {"AMOINVENT5", 16, 16}, {"AMOINVENT6", 7, 7},   {"AMOINVENT7", 8, 8}, {"AMOINVENT8", 6, 6},
};

// The member pointer picks which of the two IDCOL numbers to use, so one routine serves both
// tables.
void retitleAccumulatedAmortisation(std::string_view cRelative, std::string_view cAlias,
                                    int AmortisationColumn::*column) {
    const std::vector<FieldSetting> texts = {
        {"TITULO", Value::string("Imp. Amort. Ac.")},
        {"DESCRIPC", Value::string("Importe amortizado acumulado")},
        {"DATOS", Value::string("Importe amortizado acumulado")},
    };
    changeStepTable(cRelative, cAlias, [&](const StepTable& table) {
        for (const AmortisationColumn& report : kAmortisationColumns) {
            // The key also needs TIPOCOL 1, so a row with the same report and column id but
            // another TIPOCOL stays unchanged.
            const std::vector<FieldSetting> key = {{"INFORME", Value::string(report.informe)},
                                                   {"IDCOL", Value::integer(report.*column)},
                                                   {"TIPOCOL", Value::integer(1)}};
            // Only the first matching live row gets the new texts; a report that lacks the column
            // is passed over without notice.
            changeWhenFound(table, key, texts);
        }
    });
}

}  // namespace

void MODINFORMESAMOR2() {
    retitleAccumulatedAmortisation("inf\\columnas.dbf", "columnas", &AmortisationColumn::columnas);
}

void MODINFORMESAMOR3() {
    retitleAccumulatedAmortisation("inf\\dInfo3.dbf", "dInfo3", &AmortisationColumn::dInfo3);
}

}  // namespace kx::app
