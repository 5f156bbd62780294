// The steps on the report field dictionary, campos.dbf: one row per field of a report source table.

#include <vector>

#include "app/report_steps/dictionary_rows.h"
#include "app/report_steps/report_steps.h"
#include "platform/rt/text.h"

namespace kx::app {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr std::string_view kCampos = "inf\\campos.dbf";

// A dictionary row as the steps add it: visible, without a value list.
struct DictionaryField {
    // TABLA: the report source table the field belongs to.
    std::string_view tabla;
    // ORDEN: the field's position in its table; with TABLA it is the key most steps search by.
    int orden;
    std::string_view campo;
    std::string_view tipo;
    int longitud;
    int decimal;
    std::string descripc;
    std::string_view mascara;
    int anchomax;
    // Empty unless given; only the two money fields of LSDOC349 set "P".
    std::string_view divisa = "";
};

// Besides the struct's fields, each row gets VISIBLE "S", VALORES false, and FUNCTIT and PRODUCTOS
// empty.
std::vector<FieldSetting> rowOf(const DictionaryField& field) {
    return {
        {"TABLA", Value::string(field.tabla)},
        {"ORDEN", Value::integer(field.orden)},
        {"CAMPO", Value::string(field.campo)},
        {"TIPO", Value::string(field.tipo)},
        {"LONGITUD", Value::integer(field.longitud)},
        {"DECIMAL", Value::integer(field.decimal)},
        {"DESCRIPC", Value::string(field.descripc)},
        {"VISIBLE", Value::string("S")},
        {"MASCARA", Value::string(field.mascara)},
        {"ANCHOMAX", Value::integer(field.anchomax)},
        {"VALORES", Value::logical(false)},
        {"DIVISA", Value::string(field.divisa)},
        {"FUNCTIT", Value::string("")},
        {"PRODUCTOS", Value::string("")},
    };
}

std::vector<FieldSetting> byOrder(std::string_view tabla, int orden) {
    return {{"TABLA", Value::string(tabla)}, {"ORDEN", Value::integer(orden)}};
}

}  // namespace

// A row is added only when its TABLA and ORDEN slot is empty, so an existing row at that position
// blocks the add, even if it holds another field.
void ACTINFORMESR02() {
    // CCARGO is length 1 in VENCI but 9 in LSVENCIM; MODINFORMES later sets the VENCI row at order
    // 22 to length 1 as well.
    const std::vector<DictionaryField> fields = {
        {"VENCI", 20, "IMPGASTO", "N", 16, 2, "Importe gasto", "cPictConstante()", 16},
        {"VENCI", 21, "IMPGASTVEN", "N", 16, 2, "Importe de vencimiento con gasto", "cPictConstante()", 16},
        {"VENCI", 22, "CCARGO", "C", 1, 0, "Cargo", "", 1},
        {"LSVENCIM", 21, "IMPGASTO", "N", 16, 2, "Importe gasto", "cPictConstante()", 16},
        {"LSVENCIM", 22, "IMPGASTVEN", "N", 16, 2, "Importe de vencimiento con gasto", "cPictConstante()",
         16},
        {"LSVENCIM", 23, "CCARGO", "C", 9, 0, "Cargo", "", 9},
    };
    changeStepTable(kCampos, "campos", [&](const StepTable& campos) {
        for (const DictionaryField& field : fields)
            addWhenMissing(campos, byOrder(field.tabla, field.orden), rowOf(field));
    });
}

void MODINFORMES() {
    changeStepTable(kCampos, "campos", [](const StepTable& campos) {
        // The VENCI row at order 22, where ACTINFORMESR02 adds CCARGO, gets length and width 1 and
        // VALORES true.
        changeWhenFound(campos, byOrder("VENCI", 22),
                        std::vector<FieldSetting>{{"LONGITUD", Value::integer(1)},
                                                  {"ANCHOMAX", Value::integer(1)},
                                                  {"VALORES", Value::logical(true)}});
        // The LSDOC347 row at order 15 becomes a four-character field described as "Ejercicio".
        changeWhenFound(campos, byOrder("LSDOC347", 15),
                        std::vector<FieldSetting>{{"LONGITUD", Value::integer(4)},
                                                  {"ANCHOMAX", Value::integer(4)},
                                                  {"DESCRIPC", Value::string("Ejercicio")}});
    });
}

void MODLSIVAREP() {
    changeStepTable(kCampos, "campos", [](const StepTable& campos) {
        // Only the width changes here, to 2 for both LONGITUD and ANCHOMAX; the description stays.
        changeWhenFound(
            campos, byOrder("LSIVAREP", 11),
            std::vector<FieldSetting>{{"LONGITUD", Value::integer(2)}, {"ANCHOMAX", Value::integer(2)}});
    });
}

// Unlike ACTINFORMESR02, the key is TABLA with CAMPO, so a field already present at any order is
// not added again; the given ORDEN is used only for new rows.
void LISTMODELO349R04() {
    const std::vector<DictionaryField> fields = {
        {"LSDOC349", 19, "R_CEJERC", "C", 4, 0, "Ejercicio de rectificación"_cp, "", 4},
        {"LSDOC349", 20, "R_CPERIODO", "C", 2, 0, "Periodo de rectificación"_cp, "", 2},
        {"LSDOC349", 21, "R_BIMPREC", "N", 16, 2, "BI Rectificada", "cPictMoneda()", 16, "P"},
        {"LSDOC349", 22, "R_BIMPDEC", "N", 16, 2, "BI Declarada ant.", "cPictMoneda()", 16, "P"},
        {"LSDOC349", 23, "CCODPAIS", "C", 2, 0, "Código país"_cp, "", 2},
    };
    changeStepTable(kCampos, "campos", [&](const StepTable& campos) {
        for (const DictionaryField& field : fields) {
            const std::vector<FieldSetting> key = {{"TABLA", Value::string(field.tabla)},
                                                   {"CAMPO", Value::string(field.campo)}};
            addWhenMissing(campos, key, rowOf(field));
        }
    });
}

void MODINFORMESAMOR1() {
    // The same description goes to two rows in two tables, each only when its TABLA and ORDEN key
    // finds one.
    const std::vector<FieldSetting> description = {{"DESCRIPC", Value::string("Imp. Amort. Ac. ejercicio")}};
    changeStepTable(kCampos, "campos", [&](const StepTable& campos) {
        changeWhenFound(campos, byOrder("AMOHIS", 4), description);
        changeWhenFound(campos, byOrder("AMOINV", 37), description);
    });
}

}  // namespace kx::app
