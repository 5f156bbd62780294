#pragma once
// Numbers of registered window messages, agreed between the processes of one user: the table "messages" in
// the rendezvous folder maps each name (without regard to case) to its number in 0xC000..0xFFFF and is read
// and extended under an exclusive lock. A name in the table keeps its number; a new one takes the number its
// hash gives, or the next free one. With messages between processes off the same rule runs over the names of
// this process alone.

#include <string_view>

namespace kx::os {

unsigned registeredMessageNumber(std::string_view cName);

}  // namespace kx::os
