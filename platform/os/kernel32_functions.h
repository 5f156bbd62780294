#pragma once
// This layer's implementations of the "Kernel32" functions the program calls by name, over Windows-form
// paths: GetCurrentDirectoryA, SetCurrentDirectoryA, CopyFileA, MoveFileA, CreateDirectoryA, DeleteFileA,
// CreateFileA, CloseHandle, GetDriveTypeA and GetLastError (the code of the last failure in this thread).
//
// CreateFileA's share mode is 0 (exclusive) or anything else (shared, see file.h); its handles are numbers of
// this layer's own table, -1 on failure.

#include <string>
#include <utility>
#include <vector>

#include "platform/os/native_calls.h"

namespace kx::os {

std::vector<std::pair<std::string, NativeFunction>> kernel32Functions();

}  // namespace kx::os
