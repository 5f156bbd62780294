#include "errors/window_list.h"

#include <algorithm>

#include "platform/kit/window.h"

namespace kx::errors {

long GETTOPWINDOW(long hWnd) {
    if (hWnd != 0) return 0;  // child windows are not walked: only the program's top-level list is known
    std::vector<kit::TWindow*> windows = kit::TopLevelWindows();
    return windows.empty() ? 0 : static_cast<long>(windows.front()->hWnd);
}

std::vector<std::string> GETTASKS2() {
    std::vector<std::string> titles;
    for (kit::TWindow* window : kit::TopLevelWindows()) {
        std::string title = window->GetText();
        if (std::find(titles.begin(), titles.end(), title) == titles.end())
            titles.push_back(std::move(title));
    }
    return titles;
}

}  // namespace kx::errors
