/*
 * Helpers for the test-script recorder: finding a top-level window by its exact title, picking the
 * first numbered file name that does not yet exist, and opening a save-mode file dialog.
 */
#include "platform/kit/recorder_functions.h"

#include "platform/kit/common_dialogs.h"
#include "platform/os/file_functions.h"

namespace kx::kit {

Handle FINDWINDOW(const std::string& cTitle) {
    for (TWindow* window : TopLevelWindows())
        if (window->GetText() == cTitle) return window->hWnd;
    return 0;
}

std::string CNEWFILENAME(const std::string& cRoot, const std::string& cExt) {
    // n counts up from 1 with no upper limit; for cRoot "rep" and cExt "txt" it tries rep1.txt,
    // then rep2.txt, and so on.
    for (int n = 1;; ++n) {
        std::string cName = cRoot + std::to_string(n) + "." + cExt;
        if (!os::fileExists(cName)) return cName;
    }
}

std::string CGETFILE32(const std::string& cMask, const std::string& cTitle, const std::string& cFolder) {
    FileRequest request;
    request.cTitle = cTitle;
    // A bare pattern such as "*.tpf" becomes "*.tpf|*.tpf", so it serves as both the description
    // and the filter.
    request.cMask = cMask.find('|') == std::string::npos ? cMask + "|" + cMask : cMask;
    request.cInitialFolder = cFolder;
    request.lSave = true;
    return ChooseFile(request).value_or("");
}

}  // namespace kx::kit
