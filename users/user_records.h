#pragma once
// What the users window writes: a user's row from the user dialog's values, the next free code, deleting a
// user with his per-user files, freeing a user marked as logged in, and his host configuration row.

#include <optional>
#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::users {

struct UsersWindow;

// The user dialog's values, in the order of its array. Password and answer are secret; a field that still
// holds the mask (kSecretMask) stands for the stored bytes.
struct UserValues {
    rt::Value cCode;
    rt::Value cName;
    rt::Value cPassword;
    rt::Value cGroup;
    rt::Value nState;  // 1 enabled, 2 disabled
    rt::Value lChangeAtLogin;
    rt::Value lExpires;
    rt::Value nValidity;
    rt::Value nWarning;
    rt::Value cQuestion;
    rt::Value cAnswer;
    rt::Value lSeeDesk;
    rt::Value lShapeDesk;
    rt::Value lOnlyClients;
    rt::Value lPanelAnswers;
    bool lAnswerKept = false;  // cAnswer is the stored RESPUESTA as it is

    rt::Value ToArray() const;
    static UserValues FromArray(const rt::Value& aValues);
};

// The values of a new user (code given) and of the users alias's current row (password and answer masked
// when stored).
UserValues NewUserValues(const std::string& cCode);
UserValues RowValues(std::string_view cUsersAlias);

// Writes the values: mode 1 appends a row (and the user's look row, his Config row with the configuration
// editor), mode 2 rewrites the selected row under its lock. The list follows the table.
void SAVUSER(UsersWindow& window, const UserValues& values, int nMode);

// The next code after the highest one; nothing when "ZZ" is taken. The position is kept.
std::optional<std::string> CNEWCODIGO(std::string_view cUsersAlias);

// Deletes the selected user after confirmation, with his per-user files and rows.
void DELUSER(UsersWindow& window);
// Clears the selected row's logged-in mark (administrators only, never one's own row).
void GETFREE(UsersWindow& window);
// Whether the user (the current one by default) belongs to group "000" in the open users window.
bool LISADMIN(std::optional<std::string> cCode = std::nullopt);

// The host's configuration editor on the selected user's Config row (nMode 1: right after adding him).
void CONFIGUSER(UsersWindow& window, int nMode = 0);
// Appends a Config row for the code.
void SAVECONFIG(std::string_view cCode, std::string_view cConfigAlias);
// Deletes the code's Config row under its lock.
void DELCONFIG(std::string_view cCode, std::string_view cConfigAlias);

// Whether the alias's current row is at its end (no row selected).
bool AtEnd(std::string_view cAlias);

}  // namespace kx::users
