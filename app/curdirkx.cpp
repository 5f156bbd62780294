#include "app/curdirkx.h"

#include "app/text.h"

namespace kx::app {

std::string CURDIRKX(std::string_view cPath, std::string_view cCurrentDirectory) {
    std::string path = allTrim(cPath);
    if (!path.empty() && cCurrentDirectory.ends_with('\\')) path.pop_back();
    return path;
}

}  // namespace kx::app
