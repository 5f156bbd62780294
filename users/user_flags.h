#pragma once
// A user's feature flags as host programs read them: each query opens Usuarios itself, shared, and closes it.

#include <optional>
#include <string>

namespace kx::users {

// The code's flag (the current user by default); false without the table, its row or the field.
bool LPUEDEVERESCRITORIOORVAN(std::optional<std::string> cCode = std::nullopt);
// False outside the largest edition.
bool LPUEDEPERSONALIZARESCRITORIOORVAN(std::optional<std::string> cCode = std::nullopt);
bool LPUEDEEXCLUSIVOCLIENTES(std::optional<std::string> cCode = std::nullopt);
bool LPUEDEORVANRESPONDE(std::optional<std::string> cCode = std::nullopt);

}  // namespace kx::users
