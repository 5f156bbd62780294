#pragma once
// What this library learns from the subsystems above it, by name through the run time's registry, so that it
// never links them: the logged-in user (CCODUSER) and the option registry of the menus (LCHKMENU, LFREEMENU,
// AGETMENU). Until they are registered there is no user and every option is allowed.

#include <optional>
#include <string>
#include <string_view>

namespace kx::looks {

// The logged-in user's code: two characters of "0-9A-Z"; nothing when nobody is logged in or the code is
// anything else (it names files, so nothing else is trusted).
std::optional<std::string> LoggedInUser();
// Whether a code is two characters of the code alphabet.
bool IsUserCode(std::string_view cCode);

// LCHKMENU(cOption, @nPos): whether the option may run, and its registry slot (0 when none).
bool OptionAllowed(std::string_view cOption, int& nPos);
// LFREEMENU(): whether no option window is open.
bool OptionsFree();
// Checks or unchecks the menu item of registry slot nPos (AGETMENU()[nPos]:SetCheck(lOn)); nothing without
// one.
void CheckOption(int nPos, bool lOn);

}  // namespace kx::looks
