#pragma once
// The desktop's common dialogs: choosing a file to open or save, a folder, a colour, a font. Each is modal
// over the program's windows and answers nothing when the user cancels. The display back end shows the
// desktop's own dialogs; the headless back end answers them from the test script (Script::ChooseFile, ...)
// and cancels them when it runs without one. Paths are CP1252 in Windows form.

#include <optional>
#include <string>

#include "platform/kit/backend.h"

namespace kx::kit {

std::optional<std::string> ChooseFile(const FileRequest& request);
std::optional<std::string> ChooseFolder(const std::string& cTitle, const std::string& cStart = "");
std::optional<Colour> ChooseColour(Colour nInitial = 0);
std::optional<FontChoice> ChooseFont(const FontChoice& initial = {});

}  // namespace kx::kit
