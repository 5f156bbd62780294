/*
 * Checks a row editor's fields in order, storing each changed edit before asking its valid action;
 * null slots are skipped.
 */
#include "ui/row_fields.h"

namespace kx::ui {

bool FieldsValid(const std::vector<std::shared_ptr<kit::TGet>>& aGets) {
    for (const auto& get : aGets) {
        if (!get) continue;
        if (get->lChanged) {
            get->Assign();
            get->lChanged = false;
        }
        if (get->bValid && !get->bValid()) {
            get->SetFocus();
            return false;
        }
    }
    return true;
}

}  // namespace kx::ui
