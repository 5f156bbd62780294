#pragma once
// LEDITLINE: a row editor laid over the selected row of any list browse, with optional labels above the
// fields and a caption; "&A" accepts once every field's valid action agrees.

#include <optional>
#include <string>
#include <vector>

#include "platform/kit/controls/wbrowse.h"
#include "ui/row_fields.h"

namespace kx::ui {

// aCols: one element per column edited (the first LEN(aCols) columns); nTop in the browse's client
// coordinates (default: the selected row's top); lAbove puts the editor above the row.
bool LEDITLINE(kit::TWBrowse& oBrw, const rt::Value& aCols, FieldMaker bCreate1,
               FieldMaker bCreate2 = nullptr, const std::string& cCaption = "",
               kit::Predicate bWhen = nullptr, kit::Predicate bValid = nullptr,
               const std::vector<std::string>& aSays = {}, std::optional<int> nTop = std::nullopt,
               bool lAbove = false);

}  // namespace kx::ui
