#pragma once
// The user tables of the start folder: Usuarios.dbf (one row per user), GrpUser.dbf (one row per group) and
// Config.dbf (the host's settings of each user), their indexes, the rows a new installation starts with, and
// the byte copy Usuarios.seg/.sgx kept beside them.

#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::users {

inline constexpr std::string_view kUsersTable = "Usuarios";
inline constexpr std::string_view kGroupsTable = "GrpUser";
inline constexpr std::string_view kConfigTable = "Config";
inline constexpr std::string_view kLiveRows = ".NOT. DELETED()";

inline constexpr std::string_view kSupervisor = "00";
inline constexpr std::string_view kAdministrators = "000";
inline constexpr std::string_view kCodeAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// An access string holds one character per menu record; records past this one have none.
inline constexpr std::size_t kAccessLength = 255;
inline constexpr std::size_t kPasswordLength = 20;
inline constexpr std::size_t kAnswerLength = 200;

// Whether a text is a user code: two characters of the code alphabet. Only such a code names a file.
bool IsUserCode(std::string_view cCode);

// A file of the start folder, in Windows form.
std::string StartFile(std::string_view cName);

// The field lists, as {name, type, length, decimals} rows in creation order.
rt::Value UsuariosStructure();
rt::Value GrpUserStructure();

// Creates what is missing and rebuilds missing indexes (see the README); a table that does not open leaves
// its step undone.
void KXW_CREAUSUARIOS(bool lCreate = false, bool lDropIndexes = false);
// Restores Usuarios.dbf/.cdx from the copy when the table is missing; makes the copy once when it is missing.
void COMPRUEBAFICHEROUSUARIOS();
// Refreshes the copy from the table (a table that does not read as whole is not copied).
void COPIAFINUSUARIOS();

// The login's preparation: the copy restored when the table is missing, then KXW_CREAUSUARIOS(lCreate), then
// the copy made when there is none.
void PrepareUserTables(bool lCreate);

// What Usuarios.dbf is to a reader: missing, held exclusively by another open, whole (a table with every
// field the login reads), or damaged (unreadable, or lacking such a field).
enum class TableHealth { Missing, Busy, Whole, Damaged };
TableHealth UsersTableHealth();
// The message naming a damaged Usuarios.dbf.
void TellUsersTableDamaged();

}  // namespace kx::users
