#include "platform/kit/common_dialogs.h"

#include "platform/kit/focus.h"

namespace kx::kit {
namespace {

// A modal dialog of the desktop takes the mouse: a control that held the capture (the one whose click opened
// the dialog) must not keep getting the mouse after it.
Backend& desktop() {
    SetCapture(nullptr);
    return CurrentBackend();
}

}  // namespace

std::optional<std::string> ChooseFile(const FileRequest& request) {
    return desktop().ChooseFile(request);
}

std::optional<std::string> ChooseFolder(const std::string& cTitle, const std::string& cStart) {
    return desktop().ChooseFolder(cTitle, cStart);
}

std::optional<Colour> ChooseColour(Colour nInitial) {
    return desktop().ChooseColour(nInitial);
}

std::optional<FontChoice> ChooseFont(const FontChoice& initial) {
    return desktop().ChooseFont(initial);
}

}  // namespace kx::kit
