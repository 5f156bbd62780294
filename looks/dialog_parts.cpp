/*
 * Helpers shared by the look dialogs. LookDialog builds a dialog from a resource in the dialog
 * font, BindButton attaches an action to a push button by its id, and BindHelpButton wires button
 * 540 to send F1 to the dialog.
 */
#include "looks/dialog_parts.h"

#include "looks/user_font.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"

namespace kx::looks {
namespace {

constexpr unsigned kKeyDown = 256;
constexpr unsigned kF1 = 112;
constexpr int kHelpButton = 540;

}  // namespace

std::shared_ptr<kit::TDialog> LookDialog(int nResource, kit::TWindow* oOwner) {
    return kit::TDialog::New(nResource, oOwner, FontFromArray(DialogFontArray()));
}

void BindButton(kit::TDialog& oDlg, int nId, kit::Action bAction) {
    std::make_shared<kit::TButton>()->ReDefine(nId, std::move(bAction), &oDlg);
}

void BindHelpButton(kit::TDialog& oDlg) {
    // The lambda holds a reference to the dialog, so it may run only while the dialog exists.
    BindButton(oDlg, kHelpButton, [&oDlg] { kit::SendMessage(oDlg.hWnd, kKeyDown, kF1, 0); });
}

}  // namespace kx::looks
