#pragma once
// Where pages and mails of this library go. With the management panel (a panel window is known and the
// [Web] Delivery setting is not "desktop"), the panel's requests of the shell library, called by name; else
// the desktop's opener and mail composer.

#include <string>
#include <string_view>

namespace kx::web {

// Whether requests go to the panel.
bool panelRoad();
// Opens a web address or a page file (Windows form) in the browser.
void openInBrowser(std::string_view cTarget);

}  // namespace kx::web
