// The steps on the report value dictionary, campores.dbf: the text shown for a value of a field.

#include <optional>
#include <vector>

#include "app/report_steps/dictionary_rows.h"
#include "app/report_steps/report_steps.h"
#include "app/update_state.h"

namespace kx::app {
namespace {

using rt::Value;

// A value of a field and what becomes of its row: its new text when found, or the text of the row added when
// not found.
struct ValueText {
    std::string_view tabla;
    std::string_view campo;
    std::string_view valor;
    std::optional<std::string_view> whenFound;
    std::optional<std::string_view> whenMissing;
};

}  // namespace

void LISTEMPRESASR04() {
    if (!updateState().lEdLumina) UPDATEINFORMEEMPRESASZENDA();
}

void UPDATEINFORMEEMPRESASZENDA() {
    const std::vector<ValueText> texts = {
        {"EMPRESA", "PLAN", "1", "Normal", {}},     {"EMPRESA", "PLAN", "2", "Abreviado", {}},
        {"EMPRESA", "PLAN", "3", {}, "Otra empre"}, {"EMPRESA", "PLAN", "4", "Personal", {}},
        {"EMPRESA", "PLAN", "5", {}, "N PGC Est"},  {"EMPRESA", "PLAN", "6", {}, "N PGC Abre"},
        {"EMPRESA", "PLAN", "7", {}, "N PGC Pers"}, {"EMPRESA", "PLAN", "8", {}, "N PGC pyme"},
        {"VENCI", "CCARGO", "E", {}, "Empresa"},    {"VENCI", "CCARGO", "C", {}, "Cliente"},
        {"VENCI", "CCARGO", "P", {}, "Proveedor"},  {"VENCI", "CCARGO", "", {}, ""},
    };
    changeStepTable("inf\\campores.dbf", "campores", [&](const StepTable& campores) {
        for (const ValueText& text : texts) {
            const std::vector<FieldSetting> key = {{"TABLA", Value::string(text.tabla)},
                                                   {"CAMPO", Value::string(text.campo)},
                                                   {"VALOR", Value::string(text.valor)}};
            if (text.whenFound) {
                changeWhenFound(campores, key,
                                std::vector<FieldSetting>{{"RESULTA", Value::string(*text.whenFound)}});
            } else {
                std::vector<FieldSetting> row = key;
                row.push_back({"RESULTA", Value::string(*text.whenMissing)});
                addWhenMissing(campores, key, row);
            }
        }
    });
}

}  // namespace kx::app
