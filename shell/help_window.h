#pragma once
// Where a compiled help file is shown: one modeless help window whose browser reads the file's pages
// through its own "kxhelp:" source (the contents, index and search pages made from the file), or, when no
// browser view can be made, the file's pages extracted once to a private folder and opened by the desktop.
// A file that cannot be opened or a page it lacks opens nothing and is logged.

#include <string>

#include "platform/kit/window.h"

namespace kx::kit {
class TWebView;
}  // namespace kx::kit

namespace kx::shell {

enum class HelpView { Topic, Index, Search };

// Shows a page ("/html/page.htm", a "#mark" honoured), the index or the search form with cQuery in it;
// whether something opened.
bool ShowHelp(const std::string& cChmPath, HelpView eView, const std::string& cPage,
              const std::string& cQuery);

// The help window and its browser while it is open (tests).
kit::TWindow* HelpWindow();
kit::TWebView* HelpBrowser();
void CloseHelpWindow();

}  // namespace kx::shell
