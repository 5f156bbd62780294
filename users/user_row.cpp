/*
 * Reads and guards a user's row in a users alias: whether a password or answer is stored, whether
 * typed text matches the stored password, whether a dialog field still holds the mask, and locking
 * or unlocking the current row. Stored secrets are only compared in their StoredForm.
 */
#include "users/user_row.h"

#include "looks/alias_fields.h"
#include "platform/db/engine.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/locks.h"
#include "users/cipher.h"
#include "users/user_tables.h"

namespace kx::users {

using namespace rt::literals;

bool HasPassword(std::string_view cAlias) {
    // A password counts as stored whenever CCLAVE differs from the stored form of an empty
    // password.
    return looks::FieldOf(cAlias, "CCLAVE").text() != StoredForm("", kPasswordLength);
}

bool PasswordMatches(std::string_view cAlias, std::string_view cTyped) {
    const std::string stored = StoredForm(cTyped, kPasswordLength);
    // An empty stored form never matches, whatever CCLAVE holds.
    return !stored.empty() && looks::FieldOf(cAlias, "CCLAVE").text() == stored;
}

bool HasAnswer(std::string_view cAlias) {
    const std::string_view stored = looks::FieldOf(cAlias, "RESPUESTA").text();
    // An answer needs both non-blank text and a value other than the stored form of an empty
    // answer.
    return !rt::alltrim(stored).empty() && stored != StoredForm("", kAnswerLength);
}

bool HoldsMask(const rt::Value& cField) {
    return cField.isString() && rt::rtrim(cField.text()) == kSecretMask;
}

std::string TrimmedField(std::string_view cAlias, std::string_view cField) {
    return std::string(rt::rtrim(looks::FieldOf(cAlias, cField).text()));
}

bool LockUserRow(std::string_view cAlias) {
    if (!looks::SelectAlias(cAlias)) return false;
    // The lock message names the user from CNOMBRE. False is also returned when the alias cannot
    // be selected.
    return tables::LNETQSTLOCK(
        {"El usuario " + TrimmedField(cAlias, "CNOMBRE"), "está bloqueado por otro puesto."_cp});
}

void UnlockUserRow(std::string_view cAlias) {
    if (db::WorkArea* area = db::workspace().area(cAlias)) area->unlockRecord(area->recno());
}

}  // namespace kx::users
