#pragma once
// What the look dialogs share: made from their resource with the dialog font, and a help button (540) that
// sends F1 to the dialog.

#include <memory>

#include "platform/kit/actions.h"

namespace kx::kit {
class TDialog;
class TWindow;
}  // namespace kx::kit

namespace kx::looks {

std::shared_ptr<kit::TDialog> LookDialog(int nResource, kit::TWindow* oOwner);
// A push button of the dialog running bAction.
void BindButton(kit::TDialog& oDlg, int nId, kit::Action bAction);
// Button 540: the key-down message 256 with the key 112 (F1) sent to the dialog.
void BindHelpButton(kit::TDialog& oDlg);

}  // namespace kx::looks
