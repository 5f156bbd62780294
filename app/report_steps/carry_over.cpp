// The recovery of the previous installation's report definitions: carried over unless the report folder's
// columns differ from the template's in a field.

#include <optional>
#include <string>

#include "app/progress.h"
#include "app/report_steps/dictionary_rows.h"
#include "app/report_steps/report_steps.h"
#include "app/step_helpers.h"
#include "app/step_table.h"
#include "app/update_state.h"
#include "platform/os/file_functions.h"
#include "platform/os/windows_path.h"
#include "platform/rt/operators.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::app {
namespace {

using namespace rt::literals;

constexpr std::string_view kColumnFields[] = {
    "INFORME",    "IDCOL",    "TIPOCOL",   "TITULO",   "DATOS",   "ANCHO",    "NUMDECIMAL",
    "ALINEACION", "TOTAL",    "PICTURE",   "MASCARA",  "CAMPO",   "TIPO",     "LONGITUD",
    "DECIMAL",    "CODEXPR",  "PARAMETRO", "CAMPOREL", "LINEA",   "PINICIAL", "FUNDATOS",
    "DESCRIPC",   "ANCHOMAX", "IMPRIMIR",  "DIVISA",   "FUNCTIT", "VISIBLE",  "INIGRUPO",
};

constexpr std::string_view kDefinitionTables[] = {
    "Informes.dbf", "Condicio.dbf", "Columnas.dbf", "Recol.dbf",  "Cnfcolum.dbf",
    "Inicial.dbf",  "Categor.dbf",  "Fonts.dbf",    "SubCat.dbf",
};

// The previous installation is only read, beside whoever else reads it.
constexpr Opening kPreviousInstallation{.nSeconds = 1, .nOrder = 1, .lShared = true, .lReadOnly = true};

std::string previousFile(std::string_view cRelative) {
    return updateState().cPathAnterior + "\\" + std::string(cRelative);
}

bool sameValue(const rt::Value& left, const rt::Value& right) {
    return left.type() == right.type() && rt::exactlyEqual(left, right).asLogical();
}

// Whether the report folder's columns, as many rows as the template's, differ from the template's in a field,
// record for record: only then are the current definitions kept.
bool columnsChangedFromTheTemplate() {
    const StepTable templateColumns =
        StepTable::open(rootFile("tmp\\columnas.dbf"), "InfTmp", {.nSeconds = 3});
    const StepTable columns = StepTable::open(rootFile("inf\\columnas.dbf"), "InfMaster", {.nSeconds = 3});
    if (!templateColumns.opened() || !columns.opened()) return false;
    startTotalMeter("Recuperando Informes de versión anterior "_cp, 3);
    const std::uint64_t rows = templateColumns.liveRows();
    if (rows != columns.liveRows()) return false;
    for (std::uint32_t recno = 1; recno <= rows; ++recno) {
        templateColumns.goTo(recno);
        columns.goTo(recno);
        for (std::string_view field : kColumnFields) {
            if (!sameValue(templateColumns.getIfPresent(field), columns.getIfPresent(field))) return true;
        }
    }
    return false;
}

// Each old header replaces the current one of its code, or is added.
void carryHeadersOver() {
    if (!os::fileExists(previousFile("Inf\\Cabeh.dbf"))) return;
    const StepTable headers = StepTable::open(rootFile("Inf\\Cabeh.dbf"), "CabehNew", {.nSeconds = 1});
    if (!headers.opened()) return;
    {
        const StepTable oldHeaders =
            StepTable::open(previousFile("Inf\\Cabeh.dbf"), "CabehAnt", kPreviousInstallation);
        if (!oldHeaders.opened()) return;
        headers.useNaturalOrder();
        DELETETAGS();
        oldHeaders.forEachLiveRow([&] {
            const FieldSetting key[] = {{"COD", rt::Value::string(oldHeaders.trimmed("COD"))}};
            if (headers.find(key)) headers.deleteRow();
            headers.appendCopyOf(oldHeaders);
        });
    }
    headers.pack();
    headers.rebuildIndexes();
}

// The old lines of each header replace all its current lines, with the new footer text.
void carryHeaderLinesOver() {
    if (!os::fileExists(previousFile("Inf\\Cabed.dbf"))) return;
    const StepTable lines = StepTable::open(rootFile("Inf\\Cabed.dbf"), "CabedNew", {.nSeconds = 1});
    if (!lines.opened()) return;
    {
        const StepTable oldLines =
            StepTable::open(previousFile("Inf\\Cabed.dbf"), "CabedAnt", kPreviousInstallation);
        if (!oldLines.opened()) return;
        lines.useNaturalOrder();
        DELETETAGS();
        std::optional<std::string> group;
        oldLines.forEachLiveRow([&] {
            const std::string cod = oldLines.trimmed("COD");
            if (cod != group) {
                group = cod;
                const FieldSetting key[] = {{"COD", rt::Value::string(cod)}};
                for (bool found = lines.find(key); found; found = lines.findNext())
                    lines.deleteRow();
            }
            lines.appendCopyOf(oldLines);
            ACTUALIZATEXTOPIE("CabedNew");
        });
    }
    lines.pack();
    lines.rebuildIndexes();
}

}  // namespace

void ACTINFORMESMASTER() {
    const UpdateState& state = updateState();
    if (state.cPathAnterior.empty() || !os::fileExists(previousFile("inf\\campos.dbf"))) return;
    // A previous installation that is this one would be emptied into itself.
    if (os::samePlace(previousFile("inf"), rootFile("inf"))) return;
    if (columnsChangedFromTheTemplate()) return;
    COPDBFINF();
    TC_INF();
}

void COPDBFINF() {
    setTotalMeter(1);
    for (std::string_view name : kDefinitionTables) {
        const std::string target(rt::alltrim(rootFile("INF\\" + std::string(name))));
        NCOPIAFICH(rt::alltrim(previousFile("INF\\" + std::string(name))), target);
        const StepTable copied = StepTable::open(target, "inf", {.nSeconds = 3});
        if (copied.opened()) copied.rebuildIndexes();
    }
    carryHeadersOver();
    carryHeaderLinesOver();
    setTotalMeter(2);
}

}  // namespace kx::app
