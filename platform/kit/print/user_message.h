#pragma once
// The print layer tells the user the way the kit does (platform/kit/user_message.h).

#include "platform/kit/user_message.h"

namespace kx::print {

using kit::TellUser;

}  // namespace kx::print
