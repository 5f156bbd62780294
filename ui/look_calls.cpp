/*
 * Each look setting is asked by name through callIfRegistered, which is given the default look's
 * value as its answer when nothing is registered. A non-numeric colour answer, or a non-logical
 * LCLASSIC answer, also falls back to the default.
 */
#include "ui/look_calls.h"

#include "foundation/late_calls.h"

namespace kx::ui {
namespace {

kit::Colour colour(const char* cName, kit::Colour nDefault) {
    rt::Value answer = foundation::callIfRegistered(cName, {}, rt::Value::integer(nDefault));
    return answer.isNumber() ? static_cast<kit::Colour>(answer.asInteger()) : nDefault;
}

}  // namespace

kit::Colour NCLRBACKFOCUS() {
    return colour("NCLRBACKFOCUS", 8750724);
}

kit::Colour NCLRFOREFOCUS() {
    return colour("NCLRFOREFOCUS", 16777215);
}

kit::Colour NCLRBHDR() {
    return colour("NCLRBHDR", 13292503);
}

kit::Colour NCLRTEXT() {
    return colour("NCLRTEXT", 0);
}

bool LCLASSIC() {
    rt::Value answer = foundation::callIfRegistered("LCLASSIC", {}, rt::Value::logical(false));
    return answer.isLogical() && answer.asLogical();
}

}  // namespace kx::ui
