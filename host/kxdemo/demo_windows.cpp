/*
 * Opens kxdemo's list windows by title and remembers each one in a static map of weak pointers, so
 * a second request brings an open window forward instead of making another. Each window is an MDI
 * child of the main window whose client is a list box. Its lines come from the message log or from
 * the host's hook table. RefreshMessagesWindow refills the messages list in place while that list
 * still exists.
 */
#include "host/kxdemo/demo_windows.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/hook_table.h"
#include "host/kxdemo/main_window.h"
#include "host/kxdemo/message_log.h"
#include "looks/window_layouts.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/window_actions.h"
#include "platform/rt/text.h"

namespace kx::kxdemo {
namespace {

using namespace rt::literals;

// Weak pointers, so this record keeps no window alive; lock() fails once the window is gone.
struct Opened {
    std::weak_ptr<kit::TMdiChild> window;
    std::weak_ptr<kit::TListBox> list;
};

std::map<std::string, Opened>& opened() {
    static std::map<std::string, Opened> windows;
    return windows;
}

// The window of that title with its list of lines, made or brought forward.
kit::TMdiChild& listWindow(const std::string& cTitle, int nTop, const std::vector<std::string>& aLines) {
    // operator[] adds an empty record for a title not seen before, and the code below fills it.
    Opened& known = opened()[cTitle];
    // A window that still exists but has ended counts as closed and is made anew.
    if (auto window = known.window.lock(); window && !window->lEnded()) {
        window->SetActive();
        return *window;
    }
    // Made and activated through the user's stored layout, which its closing saves.
    auto window = looks::CONFMDICHILDNEW(nTop, 20 + nTop, nTop + 300, 20 + nTop + 520, cTitle, std::nullopt,
                                         nullptr, MainWindow());
    auto list = std::make_shared<kit::TListBox>();
    // The lines are taken once, at opening; only the messages window is refilled later.
    list->New(0, 0, rt::Value(), aLines, window.get(), 500, 260);
    window->oClient = list;
    kit::TMdiChild* self = window.get();
    // Captures a raw pointer rather than the shared one, so the window's own block does not hold
    // the window. The block returns true, so a close is never refused.
    looks::CONFACTIVMDICHILD(*window, "NORMAL", {.bValid = [self] {
        looks::CONFBROWSE(*self, {});
        return true;
    }});
    known = {window, list};
    return *window;
}

std::vector<std::string> messageLines() {
    std::vector<std::string> lines;
    for (const LoggedMessage& message : LoggedMessages())
        lines.push_back(DescribeMessage(message));
    return lines;
}

std::vector<std::string> hookLines() {
    std::vector<std::string> lines;
    for (const host::HookAnswer& hook : host::HookTable())
        lines.push_back(hook.cName + ": " + (hook.cAnsweredBy.empty() ? "nadie"_cp : hook.cAnsweredBy));
    return lines;
}

}  // namespace

kit::TMdiChild& OpenMessagesWindow() {
    return listWindow("Mensajes externos", 20, messageLines());
}

void RefreshMessagesWindow() {
    auto found = opened().find("Mensajes externos");
    if (found == opened().end()) return;
    // Nothing happens when the list has gone; a closed window's record stays in the map, but its
    // lock fails.
    if (auto list = found->second.list.lock()) list->SetItems(messageLines());
}

kit::TMdiChild& OpenHooksWindow() {
    return listWindow("Ganchos", 50, hookLines());
}

}  // namespace kx::kxdemo
