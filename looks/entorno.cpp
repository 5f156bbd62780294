/*
 * Shows dialog 20015. Its accept button deletes the logged-in user's stored list settings,
 * restores the fonts and calls the host's LSWLOGO before closing; button 553 only closes.
 */
#include "looks/entorno.h"

#include "host/hooks.h"
#include "looks/dialog_parts.h"
#include "looks/layout_tables.h"
#include "looks/look_rows.h"
#include "looks/session_calls.h"
#include "platform/kit/dialog.h"
#include "platform/kit/messages.h"

namespace kx::looks {
namespace {

constexpr int kEnvironmentDialog = 20015;

}  // namespace

void ENTORNO() {
    // Nothing happens while the options are not free.
    if (!OptionsFree()) return;
    auto dialog = LookDialog(kEnvironmentDialog, host::hooks().OWND());
    BindButton(*dialog, 552, [&] {
        // With nobody logged in, only the fonts are restored.
        if (const std::optional<std::string> user = LoggedInUser()) DELCONFBRW(*user);
        RESTAURAFONTS();
        host::hooks().LSWLOGO(false, true);
        dialog->End(kit::IDOK);
    });
    BindButton(*dialog, 553, [&] { dialog->End(); });
    BindHelpButton(*dialog);
    dialog->Activate({.lCentered = true});
}

}  // namespace kx::looks
