#pragma once
// What the row editors share: how their caller builds the fields, and the check of the accept button.

#include <functional>
#include <memory>
#include <vector>

#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"

namespace kx::ui {

// Builds a row editor's fields: the dialog, one slot per column to fill (slot i belongs to column i) and
// the font.
using FieldMaker = std::function<void(kit::TDialog& oDlg, std::vector<std::shared_ptr<kit::TGet>>& aGets,
                                      std::shared_ptr<kit::TFont> oFont)>;

// Every field's valid action agrees, in order (each field's edit stored first); the first that refuses takes
// the focus and stops the check.
bool FieldsValid(const std::vector<std::shared_ptr<kit::TGet>>& aGets);

}  // namespace kx::ui
