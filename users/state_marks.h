#pragma once
// The users lists' state marks: a green lamp (enabled, not logged in) and a red one (disabled, logged in),
// their white see-through so they sit on either list colour.

#include <memory>
#include <string>
#include <vector>

#include "platform/rt/value.h"

namespace kx::kit {
class Image;
}

namespace kx::users {

// The list's pictures: 1 green, 2 red.
std::vector<std::shared_ptr<kit::Image>> StateMarks();
// The mark of the row of cAlias for whether its user is logged in now (`lActivo`).
rt::Value LoggedInMark(const std::string& cAlias);

}  // namespace kx::users
