#pragma once
// The access-incident log INCACC.DBF of the start folder: one row for every outcome of an identification
// attempt, with the machine's user and computer names, date and time and the user's last company, preceded by
// a start-up row as the rules below say. The login also reads it back to preselect this computer's last user.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/rt/value.h"

namespace kx::users {

inline constexpr std::string_view kIncidentTable = "INCACC";
inline constexpr std::string_view kStartUpMotive = "PUESTAENMARCHA";

rt::Value IncAccStructure();

// The MOTIVO and FLAG of a reason ("ACCESO", "INTENTOS", "CANCEL", "DISABLE", "INCORRECTA", "CADUCA"; any
// other text gives a blank motive and 0).
std::pair<std::string, int> IncidentOf(std::string_view cReason, std::optional<int> nTry);

// Creates INCACC.DBF and its index when missing; true.
bool LCHECKINCACCTABLES();
// Appends the incident (after a start-up row unless an "ACCESO" finds one of the code's rows already starting
// with "PUESTAENMARCHA"); a log that does not open is left alone. True.
bool REGINCACCESO(std::string_view cCode, std::string_view cName, std::string_view cReason,
                  std::optional<int> nTry = std::nullopt);
// The start-up flag: set whenever a start-up row is written.
bool ACTIVADAPUESTAENMARCHA();
int DESACTIVAPUESTAENMARCHA();
// {code, name} (trimmed) of this computer's last correct access, from the last row backwards; {"00",
// "Supervisor"} when there is none or the log does not open.
std::pair<std::string, std::string> ALASTLOGINUSER();
std::string GETUSERNAME();
std::string GETCOMPUTERNAME();

}  // namespace kx::users
