#pragma once
// The tables of the users window from any alias of its view: a screen reached by name is given only a list,
// whose alias names the view it belongs to; the view's members come in the order it opened them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "users/users_window.h"

namespace kx::users {

// The aliases of the open view that holds cAlias, in its order; empty when no open view holds it.
std::vector<std::string> ViewMembersOf(std::string_view cAlias);
// The users window's tables by their places in the view; nothing for a view of fewer than four members (the
// members past its end are "").
std::optional<UsersTables> UsersTablesOf(std::string_view cAlias);

}  // namespace kx::users
