#include "app/curdirkx.h"

#include "platform/os/file_functions.h"
#include "platform/rt/strings.h"

namespace kx::app {

std::string CURDIRKX(std::string_view cPath, std::string_view cCurrentDirectory) {
    std::string path(rt::alltrim(cPath));
    if (!path.empty() && cCurrentDirectory.ends_with('\\')) path.pop_back();
    return path;
}

std::string CURDIRKX(std::string_view cPath) {
    return CURDIRKX(cPath, os::currentDirectory());
}

}  // namespace kx::app
