#pragma once
// The program's folder and short forms of paths, in Windows form.

#include <string>
#include <string_view>

namespace kx::errors {

// The program file's folder, upper case, ending in a backslash.
std::string GETSECUREPATH();
// The folder part in its short form (empty when that folder does not exist) followed by the file name; a
// path without a backslash is a file name alone and comes back as it is.
std::string LFN2SFNEX(std::string_view cPath);

}  // namespace kx::errors
