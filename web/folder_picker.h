#pragma once
// KXCGETDIR: the desktop's folder chooser over the program's windows. The chosen folder comes back in
// Windows form, with a trailing "\" only at a drive's root ("C:\"); a cancelled choice gives "".

#include <string>
#include <string_view>

namespace kx::web {

std::string KXCGETDIR(std::string_view cTitle);

}  // namespace kx::web
