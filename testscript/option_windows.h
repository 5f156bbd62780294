#pragma once
// The options windows of the items, each a dialog resource whose top-left corner is put at a point of the
// screen (below the editor's current cell). Each changes the item only when accepted and answers whether it
// was.

#include <functional>
#include <initializer_list>
#include <optional>

#include "platform/kit/dialog.h"
#include "platform/kit/geometry.h"
#include "testscript/tp_item.h"

namespace kx::testscript {

bool EditStatementOptions(TTPItem& oItem, kit::Point at);  // "D1"
bool EditClickOptions(TTPItem& oItem, kit::Point at);      // "D2", "D3", "D4"
bool EditFieldOptions(TTPItem& oItem, kit::Point at);      // "D7", "D9", "D10"
bool EditBrowseOptions(TTPItem& oItem, kit::Point at);     // "D11"

// Runs a dialog with its top-left corner at `at` (nothing: centred): the accept button ends it when bAccept
// agrees, the close buttons end it without changes; bInit runs once its controls are up. Answers whether it
// was accepted.
bool RunOptionsDialog(kit::TDialog& oDlg, std::optional<kit::Point> at, int nAccept,
                      std::initializer_list<int> aClose, const std::function<bool()>& bAccept,
                      const std::function<void()>& bInit = nullptr);

}  // namespace kx::testscript
