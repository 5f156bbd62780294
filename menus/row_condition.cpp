/*
 * Decides whether a row passes its stored condition. An empty field shows the row; otherwise the
 * trimmed text is compiled and evaluated, and only a logical true shows it.
 */
#include "menus/row_condition.h"

#include <iostream>

#include "menus/report_rights.h"
#include "platform/expr/expression.h"
#include "platform/rt/strings.h"

namespace kx::menus {

bool ConditionShows(db::WorkArea& area, std::string_view cField, std::string_view cCodeField) {
    const std::string condition(rt::alltrim(FieldText(area, cField)));
    if (condition.empty()) return true;
    // Every failure path ends here. The row is hidden, and the reason goes to standard error with
    // the field name and the row's trimmed code.
    auto hide = [&](const std::string& cWhy) {
        std::cerr << cField << " de " << rt::alltrim(FieldText(area, cCodeField)) << ": " << cWhy << "\n";
        return false;
    };
    const expr::Compiled compiled = expr::compile(condition);
    if (!compiled.ok()) return hide(compiled.error().message());
    rt::Value shown;
    try {
        shown = compiled.expression().evaluate();
    } catch (const std::exception& failure) {
        return hide(failure.what());
    }
    return shown.isLogical() ? shown.asLogical() : hide("no es lógica");
}

}  // namespace kx::menus
