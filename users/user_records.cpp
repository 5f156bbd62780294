/*
 * Turns the user dialog's values into Usuarios rows and handles the per-user housekeeping around
 * them. NewUserValues and RowValues fill a UserValues. ToArray and FromArray move it to and from
 * the dialog's array in one fixed order. SAVUSER writes it back through appendUser or rewriteUser,
 * and both end in writeCommon. Writes happen under a record lock from LNETRECADD or LNETRECLOCK
 * and are released by UnlockUserRow. DELUSER, GETFREE and CONFIGUSER act on the users alias's
 * current row.
 */
#include "users/user_records.h"

#include "foundation/late_calls.h"
#include "foundation/messages.h"
#include "host/hooks.h"
#include "looks/alias_fields.h"
#include "looks/layout_tables.h"
#include "looks/look_rows.h"
#include "platform/db/engine.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/rt/array.h"
#include "platform/rt/dates.h"
#include "platform/rt/frames.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/locks.h"
#include "tables/record_deletion.h"
#include "tables/records.h"
#include "tables/user_files.h"
#include "ui/wbrowse_ex.h"
#include "users/access_rows.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/user_maps.h"
#include "users/user_row.h"
#include "users/user_tables.h"
#include "users/users_window.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr std::size_t kNameLength = 25, kGroupLength = 3;
constexpr const char* kFlagFields[] = {"LVERESCORV", "LPERESCORV", "LEXCLIENT", "LORVANRESP"};

// A value that is not logical counts as lDefault, and numberOf turns anything that is not a number
// into 0, so nil fields read as false and zero.
bool logicalOf(const Value& v, bool lDefault = false) {
    return v.isLogical() ? v.asLogical() : lDefault;
}

std::int64_t numberOf(const Value& v) {
    return v.isNumber() ? v.asInteger() : 0;
}

// Codes and groups are compared trimmed and upper-cased; for example " a1 " becomes "A1".
std::string codeText(const Value& v) {
    return rt::upper(rt::alltrim(v.isString() ? v.text() : std::string_view()));
}

Value padded(const Value& v, std::size_t n) {
    return Value::string(rt::padR(v.isString() ? v.text() : std::string_view(), n));
}

db::WorkArea* areaOf(std::string_view cAlias) {
    return cAlias.empty() ? nullptr : db::workspace().area(cAlias);
}

// Seeks a group's row (key "UPPER( Codigo )"); false for a blank code. The caller keeps the position.
bool seekGroup(std::string_view cGroupsAlias, const std::string& cGroup) {
    // The key is padded to kGroupLength so it has the width of the stored group code. This moves
    // the groups alias, which SAVUSER restores afterwards.
    db::WorkArea* groups = areaOf(cGroupsAlias);
    if (!groups || cGroup.empty()) return false;
    db::setOrder(*groups, Value::integer(1));
    return db::seek(*groups, Value::string(rt::padR(cGroup, kGroupLength)), false);
}

std::string accessField(int n) {
    return "ACCESOS" + std::to_string(n);
}

// The access set comes from a registered KX_NACCESO, or 1 when it is missing or not a number.
// Anything outside 1..4 falls back to 1, so accessField always names one of ACCESOS1 to ACCESOS4.
int accessSet() {
    const Value n = foundation::callIfRegistered("KX_NACCESO", {}, Value::integer(1));
    const std::int64_t set = n.isNumber() ? n.asInteger() : 1;
    return set >= 1 && set <= 4 ? int(set) : 1;
}

std::string currentCode() {
    return std::string(rt::rtrim(CCODUSER().text()));
}

// The stored password and answer: a masked field keeps the row's bytes, anything else is stored anew.
void writeSecrets(std::string_view cAlias, const UserValues& v, bool lNewRow) {
    // On a new row the password is always stored through StoredForm. On a rewrite the mask means
    // the field was left untouched, so the stored bytes stay.
    if (lNewRow || !HoldsMask(v.cPassword))
        looks::PutField(cAlias, "CCLAVE", Value::string(StoredForm(v.cPassword.text(), kPasswordLength)));
    // With lAnswerKept the answer is written back as it came; otherwise it follows the same mask
    // rule as the password.
    if (!v.lAnswerKept && (lNewRow || !HoldsMask(v.cAnswer)))
        looks::PutField(cAlias, "RESPUESTA", Value::string(StoredForm(v.cAnswer.text(), kAnswerLength)));
    else if (v.lAnswerKept)
        looks::PutField(cAlias, "RESPUESTA", v.cAnswer);
}

void writeExpiry(std::string_view cAlias, const Value& lExpires, const Value& nValidity,
                 const Value& nWarning) {
    looks::PutField(cAlias, "CADUCAPAS", Value::logical(logicalOf(lExpires)));
    looks::PutField(cAlias, "DIASVIGEN", Value::integer(numberOf(nValidity)));
    looks::PutField(cAlias, "PREAVISO", Value::integer(numberOf(nWarning)));
}

// What both modes write after the group: state, policy, question, answer, date, tries and the four flags.
void writeCommon(std::string_view cAlias, const UserValues& v, bool lWithExpiry, bool lNewRow) {
    // Any state other than 2 is stored as enabled. Only an enabled user gets 3 in TRY; a disabled
    // one gets 0.
    const bool lEnabled = numberOf(v.nState) != 2;
    looks::PutField(cAlias, "ESTADO", Value::string(lEnabled ? "1" : "2"));
    looks::PutField(cAlias, "CHGPASS", Value::logical(logicalOf(v.lChangeAtLogin)));
    if (lWithExpiry) writeExpiry(cAlias, v.lExpires, v.nValidity, v.nWarning);
    looks::PutField(cAlias, "PREGUNTA", padded(v.cQuestion, kAnswerLength));
    writeSecrets(cAlias, v, lNewRow);
    looks::PutField(cAlias, "DFECHA", Value::date(rt::today()));
    looks::PutField(cAlias, "TRY", Value::integer(lEnabled ? 3 : 0));
    // Older tables lack the flags.
    if (looks::FieldOf(cAlias, "LVERESCORV").isNil()) return;
    // The flags follow kFlagFields' order, and a flag that is not logical is written as true.
    const Value* flags[] = {&v.lSeeDesk, &v.lShapeDesk, &v.lOnlyClients, &v.lPanelAnswers};
    for (std::size_t i = 0; i < 4; ++i)
        looks::PutField(cAlias, kFlagFields[i], Value::logical(logicalOf(*flags[i], true)));
}

void followTable(UsersWindow& w) {
    if (!w.oList) return;
    w.oList->BugUp();
    w.oList->Refresh();
}

void appendUser(UsersWindow& w, const UserValues& v, const std::string& cGroup) {
    const std::string& users = w.tables.cUsers;
    // If the alias cannot be selected or the append fails, nothing is written.
    if (!looks::SelectAlias(users) || !tables::LNETRECADD(1)) return;
    looks::PutField(users, "CCODIGO", Value::string(codeText(v.cCode)));
    looks::PutField(users, "CNOMBRE", padded(v.cName, kNameLength));
    looks::PutField(users, "LLOGO", Value::logical(true));
    // A blank group, or one not found in the groups table, is stored blank. The new user then gets
    // four access strings of kAccessLength '0' characters instead of the group's.
    const bool lGroup = seekGroup(w.tables.cGroups, cGroup);
    looks::PutField(users, "GRUPO", Value::string(lGroup ? cGroup : ""));
    for (int n = 1; n <= 4; ++n)
        looks::PutField(users, accessField(n),
                        lGroup ? looks::FieldOf(w.tables.cGroups, accessField(n))
                               : Value::string(std::string(kAccessLength, '0')));
    writeCommon(users, v, true, true);
    looks::PutField(users, "LOOK2010", Value::logical(false));
    UnlockUserRow(users);
}

void rewriteUser(UsersWindow& w, const UserValues& v, std::string cGroup) {
    const std::string& users = w.tables.cUsers;
    if (!looks::SelectAlias(users) || !tables::LNETRECLOCK(1)) return;
    // The stored group is upper-cased to match the upper-cased cGroup that SAVUSER passes, so only
    // a real change triggers the question.
    const std::string cStored = rt::upper(TrimmedField(users, "GRUPO"));
    const std::string cCode = TrimmedField(users, "CCODIGO");
    // Nobody but an administrator moves his own row to another group.
    if (cCode == currentCode() && !CurrentUserIsAdministrator(w.tables)) cGroup = cStored;
    looks::PutField(users, "CNOMBRE", padded(v.cName, kNameLength));
    bool lWithExpiry = true;
    const bool lGroup = seekGroup(w.tables.cGroups, cGroup);
    // Only a move to an existing, different group asks. Yes keeps the row's accesses and expiry.
    // No copies the active access set and the three expiry fields from the group. In both cases
    // writeCommon then leaves expiry alone.
    if (lGroup && cGroup != cStored) {
        const bool lKeep = foundation::MSGYESNO(
            Value::string("Se ha cambiado la asignación de grupo para este usuario. ¿Desea conservar sus "
                          "permisos y configuración actuales?"_cp),
            "Atención"_cp);
        lWithExpiry = false;
        if (!lKeep) {
            const std::string cField = accessField(accessSet());
            const std::string& groups = w.tables.cGroups;
            looks::PutField(users, cField, looks::FieldOf(groups, cField));
            writeExpiry(users, looks::FieldOf(groups, "CADUCAPAS"), looks::FieldOf(groups, "DIASVIGEN"),
                        looks::FieldOf(groups, "PREAVISO"));
        }
    }
    // A group that was not found is stored blank.
    looks::PutField(users, "GRUPO", Value::string(lGroup ? cGroup : ""));
    writeCommon(users, v, lWithExpiry, false);
    UnlockUserRow(users);
}

}  // namespace

Value UserValues::ToArray() const {
    return Value::arrayOf({cCode, cName, cPassword, cGroup, nState, lChangeAtLogin, lExpires, nValidity,
                           nWarning, cQuestion, cAnswer, lSeeDesk, lShapeDesk, lOnlyClients, lPanelAnswers});
}

UserValues UserValues::FromArray(const Value& aValues) {
    UserValues v;
    // The members list has the same order as ToArray; the two functions stay inverse only while
    // both lists change together.
    Value* members[] = {&v.cCode,          &v.cName,    &v.cPassword,  &v.cGroup,       &v.nState,
                        &v.lChangeAtLogin, &v.lExpires, &v.nValidity,  &v.nWarning,     &v.cQuestion,
                        &v.cAnswer,        &v.lSeeDesk, &v.lShapeDesk, &v.lOnlyClients, &v.lPanelAnswers};
    // A non-array leaves every member default-constructed, and a shorter array leaves the trailing
    // members so.
    if (!aValues.isArray()) return v;
    for (std::size_t i = 0; i < std::size(members) && i < aValues.array().size(); ++i)
        *members[i] = aValues.array().at(i + 1);
    // Password and answer are marked secret again after the copy.
    v.cPassword.markSecret();
    v.cAnswer.markSecret();
    return v;
}

UserValues NewUserValues(const std::string& cCode) {
    UserValues v;
    v.cCode = Value::string(cCode);
    // Text fields are blank-padded to their full widths, and the four flags start true.
    v.cName = Value::string(std::string(kNameLength, ' '));
    v.cPassword = Value::string(std::string(kPasswordLength, ' ')).markSecret();
    v.cGroup = Value::string(std::string(kGroupLength, ' '));
    v.nState = Value::integer(1);
    v.lChangeAtLogin = Value::logical(true);
    v.lExpires = Value::logical(false);
    v.nValidity = Value::integer(0);
    v.nWarning = Value::integer(0);
    v.cQuestion = Value::string(std::string(kAnswerLength, ' '));
    v.cAnswer = Value::string(std::string(kAnswerLength, ' ')).markSecret();
    for (Value* flag : {&v.lSeeDesk, &v.lShapeDesk, &v.lOnlyClients, &v.lPanelAnswers})
        *flag = Value::logical(true);
    return v;
}

UserValues RowValues(std::string_view cAlias) {
    auto field = [cAlias](std::string_view cName) { return looks::FieldOf(cAlias, cName); };
    // A stored secret shows as kSecretMask padded to the field width, which writeSecrets later
    // recognises through HoldsMask. A secret that is not stored shows as blanks.
    auto secret = [](bool lStored, std::size_t nWidth) {
        return Value::string(lStored ? rt::padR(kSecretMask, nWidth) : std::string(nWidth, ' ')).markSecret();
    };
    UserValues v;
    v.cCode = Value::string(TrimmedField(cAlias, "CCODIGO"));
    v.cName = padded(field("CNOMBRE"), kNameLength);
    v.cPassword = secret(HasPassword(cAlias), kPasswordLength);
    v.cGroup = padded(field("GRUPO"), kGroupLength);
    const std::string cState = TrimmedField(cAlias, "ESTADO");
    // An empty ESTADO reads as enabled; any value other than "1" or empty reads as 2.
    v.nState = Value::integer(cState == "1" || cState.empty() ? 1 : 2);
    v.lChangeAtLogin = Value::logical(logicalOf(field("CHGPASS")));
    v.lExpires = Value::logical(logicalOf(field("CADUCAPAS")));
    v.nValidity = Value::integer(numberOf(field("DIASVIGEN")));
    v.nWarning = Value::integer(numberOf(field("PREAVISO")));
    v.cQuestion = padded(field("PREGUNTA"), kAnswerLength);
    v.cAnswer = secret(HasAnswer(cAlias), kAnswerLength);
    Value* flags[] = {&v.lSeeDesk, &v.lShapeDesk, &v.lOnlyClients, &v.lPanelAnswers};
    for (std::size_t i = 0; i < 4; ++i)
        *flags[i] = Value::logical(logicalOf(field(kFlagFields[i]), true));
    return v;
}

void SAVUSER(UsersWindow& w, const UserValues& v, int nMode) {
    rt::CallFrame frame("SAVUSER");
    frame.markSecret();
    const std::string cGroup = codeText(v.cGroup);
    // seekGroup moves the groups alias, so its position is taken before either write and restored
    // after it.
    const tables::PositionSnapshot groups = tables::ASETSTATUS(w.tables.cGroups);
    if (nMode == 1) {
        appendUser(w, v, cGroup);
    } else {
        rewriteUser(w, v, cGroup);
    }
    tables::GETSTATUS(w.tables.cGroups, groups);
    followTable(w);
    // Only an append goes on to write the user's look row. When a Config alias is open, it also
    // adds his Config row and runs the editor in mode 1 on the users alias's current row.
    if (nMode != 1) return;
    const std::string cCode = codeText(v.cCode);
    looks::SAVECOLORS(w.tables.cColors, {.lNew = true, .cCode = cCode, .cFontsAlias = w.tables.cFonts});
    if (w.tables.cConfig.empty()) return;
    SAVECONFIG(cCode, w.tables.cConfig);
    looks::SelectAlias(w.tables.cUsers);
    CONFIGUSER(w, 1);
}

std::optional<std::string> CNEWCODIGO(std::string_view cAlias) {
    db::WorkArea* area = areaOf(cAlias);
    if (!area) return std::nullopt;
    const tables::PositionSnapshot saved = tables::ASETSTATUS(cAlias);
    db::setOrder(*area, Value::integer(1));
    area->goBottom();
    // The bottom row of order 1 gives the last code. An empty table gives kSupervisor as the first
    // code.
    const std::string cLast = area->eof() ? "" : TrimmedField(cAlias, "CCODIGO");
    tables::GETSTATUS(cAlias, saved);
    if (cLast.empty()) return std::string(kSupervisor);
    if (!IsUserCode(cLast)) return std::nullopt;
    // The second character advances along kCodeAlphabet. When it is the alphabet's last character,
    // the first advances and the second restarts at '0'. When both are last, no code is left.
    const std::size_t first = kCodeAlphabet.find(cLast[0]), second = kCodeAlphabet.find(cLast[1]);
    if (second + 1 < kCodeAlphabet.size()) return std::string{cLast[0], kCodeAlphabet[second + 1]};
    if (first + 1 < kCodeAlphabet.size()) return std::string{kCodeAlphabet[first + 1], '0'};
    return std::nullopt;
}

bool AtEnd(std::string_view cAlias) {
    db::WorkArea* area = areaOf(cAlias);
    return !area || area->eof();
}

void DELUSER(UsersWindow& w) {
    const std::string& users = w.tables.cUsers;
    if (AtEnd(users)) return;
    const std::string cCode = TrimmedField(users, "CCODIGO");
    // The running user and kSupervisor are refused before any lock is taken.
    if (cCode == currentCode()) {
        foundation::MSGSTOP(Value::string("No se puede eliminar el usuario activo"), "Acceso denegado");
        return;
    }
    if (cCode == kSupervisor) {
        foundation::MSGSTOP(Value::string("El Supervisor no puede ser eliminado"), "Eliminación denegada"_cp);
        return;
    }
    if (!looks::SelectAlias(users) || !tables::LNETRECLOCK(1)) return;
    // When the list is a TWBrowseEx, its scope is handed to LDELRECORD.
    auto* counting = dynamic_cast<ui::TWBrowseEx*>(w.oList.get());
    // Per-user files and rows are removed only when the delete went through and the code is a user
    // code.
    if (tables::LDELRECORD(counting ? &counting->Scope() : nullptr) && IsUserCode(cCode)) {
        tables::DELIMPRDBF(cCode);
        tables::DELVENDBF(cCode);
        looks::DELCONFBRW(cCode);
        DELMAPAS(cCode);
        looks::DELCOLORES(cCode, w.tables.cColors);
        if (!w.tables.cConfig.empty()) DELCONFIG(cCode, w.tables.cConfig);
    }
    // Every lock of the users area is released, whether or not the delete happened.
    if (db::WorkArea* area = areaOf(users)) area->unlockAll();
    if (w.oList) w.oList->SetFocus();
}

bool LISADMIN(std::optional<std::string> cCode) {
    UsersWindow* w = OpenUsersWindow();
    // An open users window is needed; without one the answer is false. The group is compared
    // upper-cased with kAdministrators.
    return w && rt::upper(UserGroup(w->tables, cCode ? *cCode : currentCode())) == kAdministrators;
}

void GETFREE(UsersWindow& w) {
    const std::string& users = w.tables.cUsers;
    if (AtEnd(users)) return;
    // Only an administrator may clear the mark, and never on his own row; clearing writes false
    // into LACTIVO.
    if (TrimmedField(users, "CCODIGO") == currentCode() || !LISADMIN()) return;
    if (looks::SelectAlias(users) && tables::LNETRECLOCK(1)) {
        looks::PutField(users, "LACTIVO", Value::logical(false));
        UnlockUserRow(users);
    }
    if (!w.oList) return;
    w.oList->Refresh();
    w.oList->SetFocus();
}

void CONFIGUSER(UsersWindow& w, int nMode) {
    const std::string& users = w.tables.cUsers;
    const std::string& config = w.tables.cConfig;
    if (AtEnd(users) || config.empty()) return;
    const std::string cCode = TrimmedField(users, "CCODIGO");
    // kSupervisor's row is refused except in mode 1. A current user other than kSupervisor sees an
    // extra notice first.
    if (nMode != 1 && cCode == kSupervisor) {
        if (currentCode() != kSupervisor)
            foundation::MSGSTOP(
                Value::string("Sólo el usuario Supervisor puede modificar o visualizar sus datos."_cp),
                " Atención"_cp);
        foundation::MSGSTOP(Value::string("El Supervisor no es configurable"), "Acceso denegado");
        return;
    }
    db::WorkArea* area = areaOf(config);
    db::setOrder(*area, Value::integer(1));
    // The editor runs only on a found, locked Config row. When that row is the running user's, his
    // settings are loaded again through KX_AUSUARIO.
    if (db::seek(*area, Value::string(cCode), false) && looks::SelectAlias(config) &&
        tables::LNETRECLOCK(1)) {
        host::hooks().KX_USERCONFIG(config);
        area->unlockRecord(area->recno());
        if (cCode == currentCode()) KX_AUSUARIO({.lLoad = true, .cAlias = config});
    }
    // The users alias is selected again whatever happened above.
    looks::SelectAlias(users);
    if (w.oList) w.oList->SetFocus();
}

void SAVECONFIG(std::string_view cCode, std::string_view cConfigAlias) {
    // The new row gets only its CCODIGO, and its lock is released at once.
    if (!looks::SelectAlias(cConfigAlias) || !tables::LNETRECADD(1)) return;
    looks::PutField(cConfigAlias, "CCODIGO", Value::string(cCode));
    db::WorkArea* area = areaOf(cConfigAlias);
    area->unlockRecord(area->recno());
}

void DELCONFIG(std::string_view cCode, std::string_view cConfigAlias) {
    db::WorkArea* area = areaOf(cConfigAlias);
    if (!area) return;
    db::setOrder(*area, Value::integer(1));
    if (!db::seek(*area, Value::string(cCode), false) || !looks::SelectAlias(cConfigAlias) ||
        !tables::LNETRECLOCK(1))
        return;
    // The record number is kept before the delete so the same record is unlocked after it.
    const std::uint32_t recno = area->recno();
    db::deleteRecord(*area);
    area->unlockRecord(recno);
}

}  // namespace kx::users
