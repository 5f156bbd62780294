#pragma once
// The "User32" functions over windows and messages that the program calls by name (os::callNative):
// FindWindowA (class, caption; nothing for either matches any), SendMessageA, PostMessageA, ShowWindow,
// BringWindowToTop, IsWindow and GetWindowThreadProcessId (the process id, which is also the id of the
// program's one thread). They reach this process's windows and the ones other processes publish
// (remote_messages.h, window_publication.h). A program registers them once at start.

namespace kx::kit {

void RegisterUser32MessageFunctions();

}  // namespace kx::kit
