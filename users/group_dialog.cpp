/*
 * Runs the groups window's add, modify, delete and pick actions on one row of the groups table,
 * using one dialog for both add and modify. LINSMODGRP is the entry point. It chooses the action
 * by mode, saves the users table's position before the action and puts it back afterwards. Add and
 * modify pass a GroupValues copy to editGroup, which binds that copy to the dialog's controls and
 * returns it only when Accept is pressed. The caller then writes it to the current row and unlocks
 * that row. Modify writes only when a setting changed. Delete refuses the administrators group and
 * any group that a user row still names.
 */
#include "users/group_dialog.h"

#include "foundation/messages.h"
#include "foundation/validators.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/look_settings.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/colour.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/locks.h"
#include "tables/record_deletion.h"
#include "tables/records.h"
#include "users/access_rows.h"
#include "users/password_messages.h"
#include "users/user_row.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kGroupDialog = 20216;
constexpr int kCode = 100, kDescription = 110, kExpiry = 120, kValidity = 130, kWarning = 140;
constexpr int kAccept = 550, kCancel = 551;

// The dialog's values in the order of GrpUser's settings.
struct GroupValues {
    // Defaults for a new group: a blank three-character code, a blank description, no expiry, and
    // 30 validity and 7 warning days. These are the same 30/7 that ticking the expiry box
    // restores.
    Value cCode = Value::string(std::string(3, ' '));
    Value cDescription = Value::string(std::string(25, ' '));
    Value lExpiry = Value::logical(false);
    Value nValidity = Value::integer(30);
    Value nWarning = Value::integer(7);

    // The fields are listed in member order because the braces fill code, description, expiry,
    // validity and warning in that sequence.
    static GroupValues FromRow(const std::string& cAlias) {
        return {looks::FieldOf(cAlias, "CODIGO"), looks::FieldOf(cAlias, "DESCRIPC"),
                looks::FieldOf(cAlias, "CADUCAPAS"), looks::FieldOf(cAlias, "DIASVIGEN"),
                looks::FieldOf(cAlias, "PREAVISO")};
    }
    // The code is left out of the comparison because modify disables the code field, so only these
    // four can differ. Equal settings make modifyGroup skip the lock, the write and the offer to
    // update users.
    bool SameSettings(const GroupValues& o) const {
        return cDescription.text() == o.cDescription.text() && lExpiry.asLogical() == o.lExpiry.asLogical() &&
               nValidity.asInteger() == o.nValidity.asInteger() &&
               nWarning.asInteger() == o.nWarning.asInteger();
    }
    // CODIGO is never written here: addGroup writes the trimmed code itself, and modify keeps the
    // row's key as it is.
    void Write(const std::string& cAlias) const {
        looks::PutField(cAlias, "DESCRIPC", cDescription);
        looks::PutField(cAlias, "CADUCAPAS", lExpiry);
        looks::PutField(cAlias, "DIASVIGEN", nValidity);
        looks::PutField(cAlias, "PREAVISO", nWarning);
    }
};

// A value that is not a number counts as 0, so an empty days field is treated like the "no expiry"
// pair 0/0.
std::int64_t number(const Value& v) {
    return v.isNumber() ? v.asInteger() : 0;
}

// Validity and warning days: both at least 0, the warning below the validity; no expiry at all (both 0)
// is a valid pair too.
bool validDays(const GroupValues& v) {
    // Worked cases: 30/7 and 0/0 pass; 10/10 fails because the warning must be strictly below the
    // validity; 0/5 fails because it is neither 0/0 nor warning < validity.
    const std::int64_t nValidity = number(v.nValidity), nWarning = number(v.nWarning);
    if (nValidity == 0 && nWarning == 0) return true;
    return nValidity >= 0 && nWarning >= 0 && nWarning < nValidity;
}

// A new group's code: not in GrpUser, not empty, three characters.
bool validNewCode(const UsersTables& t, const Value& cCode) {
    // The checks run in order (not already a group code, not empty, then exactly three
    // characters), and each stops at its first failure.
    if (!foundation::LNOTEXIST(cCode, {.cAlias = t.cGroups, .nOrder = 1, .cMsg = "Grupo ya existe"}))
        return false;
    if (!foundation::LNOTEMPTY(cCode)) return false;
    // The length is counted after trimming, so "AB " counts as 2 and is refused with the message
    // below.
    if (rt::alltrim(cCode.text()).size() == 3) return true;
    foundation::MSGSTOP(Value::string("El código del grupo debe tener 3 caracteres."_cp),
                        "Valor no Aceptado");
    return false;
}

// An edit that can be changed only while the expiry is ticked, in the enabled or disabled colours.
void paintEditable(kit::TGet& oGet, bool lEditable) {
    // The configured colours are optional; when one is unset, the matching system colour is used
    // instead (window text/window when editable, grey text/button face when not).
    const auto fore = lEditable ? looks::NCLRENA1() : looks::NCLRDISA1();
    const auto back = lEditable ? looks::NCLRENA2() : looks::NCLRDISA2();
    oGet.SetColor(
        kit::Colour(fore.value_or(kit::GetSysColor(lEditable ? kit::COLOR_WINDOWTEXT : kit::COLOR_GRAYTEXT))),
        kit::Colour(back.value_or(kit::GetSysColor(lEditable ? kit::COLOR_WINDOW : kit::COLOR_BTNFACE))));
    if (lEditable) {
        oGet.Enable();
    } else {
        oGet.Disable();
    }
}

// Dialog 20216 for modes 1 and 2; the accepted values, nothing when cancelled.
std::optional<GroupValues> editGroup(const UsersTables& t, kit::TWBrowse& oList, int nMode, GroupValues v) {
    // Only an existing administrators group is affected. For it, the days always stay read-only
    // and the expiry box is disabled at start.
    const bool lAdministrators = nMode == kGroupModify && rt::alltrim(v.cCode.text()) == kAdministrators;
    auto dialog = looks::LookDialog(kGroupDialog, oList.TopLevel());
    dialog->SetText(nMode == kGroupAdd ? "Añadir grupo de usuarios"_cp : "Modificar grupo de usuarios"_cp);
    auto code = std::make_shared<kit::TGet>();
    code->ReDefine(kCode, kit::SetGetBlock(v.cCode), dialog.get(), 0, "@!");
    // The code check exists only when adding. It reads v through the reference capture, so it sees
    // what has been typed.
    if (nMode == kGroupAdd) code->bValid = [&] { return validNewCode(t, v.cCode); };
    std::make_shared<kit::TGet>()->ReDefine(kDescription, kit::SetGetBlock(v.cDescription), dialog.get());
    auto validity = std::make_shared<kit::TGet>();
    auto warning = std::make_shared<kit::TGet>();
    auto expiry = std::make_shared<kit::TCheckBox>();
    // The days can be edited only while expiry is ticked, and never for the administrators group.
    auto paintDays = [&] {
        const bool lEditable = v.lExpiry.asLogical() && !lAdministrators;
        paintEditable(*validity, lEditable);
        paintEditable(*warning, lEditable);
    };
    // VarPut writes through the gets into v, so unticking leaves 0/0, the pair validDays accepts
    // as no expiry, and ticking restores 30/7.
    expiry->ReDefine(kExpiry, kit::SetGetBlock(v.lExpiry), dialog.get(), [&] {
        const bool lOn = v.lExpiry.asLogical();
        validity->VarPut(Value::integer(lOn ? 30 : 0));
        warning->VarPut(Value::integer(lOn ? 7 : 0));
        paintDays();
    });
    // The validity check returns whatever DIASAVISONOVALIDOS returns. The warning check below
    // always refuses and resets the warning to 0, which is valid for any positive validity.
    validity->ReDefine(kValidity, kit::SetGetBlock(v.nValidity), dialog.get(), 0, "999", [&] {
        if (validDays(v)) return true;
        return DIASAVISONOVALIDOS();
    });
    warning->ReDefine(kWarning, kit::SetGetBlock(v.nWarning), dialog.get(), 0, "99", [&] {
        if (validDays(v)) return true;
        DIASAVISONOVALIDOS();
        warning->VarPut(Value::integer(0));
        return false;
    });
    bool lAccepted = false;
    // Accept repeats both rules because each get checks its own rule only when it is left. On
    // failure it moves focus to the code or warning field, and the dialog stays open.
    looks::BindButton(*dialog, kAccept, [&] {
        if (nMode == kGroupAdd && !validNewCode(t, v.cCode)) return code->SetFocus();
        if (!validDays(v)) {
            DIASAVISONOVALIDOS();
            return warning->SetFocus();
        }
        lAccepted = true;
        dialog->End(kit::IDOK);
    });
    // Cancel ends without IDOK, so lAccepted stays false and editGroup returns nothing.
    looks::BindButton(*dialog, kCancel, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    // When the dialog opens, the code field is disabled in modify mode so the row's key cannot
    // change, and the days are painted to match the current expiry value.
    dialog->Activate({.lCentered = true, .bInit = [&] {
                          if (nMode == kGroupModify) code->Disable();
                          if (lAdministrators) expiry->Disable();
                          paintDays();
                      }});
    if (!lAccepted) return std::nullopt;
    return v;
}

void addGroup(const UsersTables& t, kit::TWBrowse& oList) {
    const std::optional<GroupValues> v = editGroup(t, oList, kGroupAdd, {});
    // This stops silently when the dialog is cancelled, the groups alias cannot be selected, or
    // LNETRECADD(1) fails.
    if (!v || !looks::SelectAlias(t.cGroups) || !tables::LNETRECADD(1)) return;
    // The code is stored trimmed. Each of the four access fields starts as kAccessLength '0'
    // characters.
    looks::PutField(t.cGroups, "CODIGO", Value::string(rt::alltrim(v->cCode.text())));
    for (const char* cField : {"ACCESOS1", "ACCESOS2", "ACCESOS3", "ACCESOS4"})
        looks::PutField(t.cGroups, cField, Value::string(std::string(kAccessLength, '0')));
    v->Write(t.cGroups);
    UnlockUserRow(t.cGroups);
}

void modifyGroup(const UsersTables& t, kit::TWBrowse& oList) {
    // stored is used both as the dialog's starting values and as the reference for deciding
    // whether anything changed.
    const GroupValues stored = GroupValues::FromRow(t.cGroups);
    const std::optional<GroupValues> v = editGroup(t, oList, kGroupModify, stored);
    if (!v || v->SameSettings(stored) || !LockRowForWrite(t.cGroups)) return;
    v->Write(t.cGroups);
    UnlockUserRow(t.cGroups);
    // The offer to pass the settings on to the group's users comes only after the row is written
    // and unlocked.
    if (MSGACTUALIZARPERMISOS()) PassGroupToUsers(t, GroupSettingsFields());
    db::goTop(*db::workspace().area(t.cGroups));
    oList.Refresh();
}

bool groupInUse(const UsersTables& t, const std::string& cCode) {
    // A non-blank value at index 1 of what AGETFIELD returns for the code in the users table's
    // order 3 counts as a user assigned to the group.
    return !rt::alltrim(tables::AGETFIELD(Value::string(cCode), 3, t.cUsers).array().at(1).text()).empty();
}

void deleteGroup(const UsersTables& t, kit::TWBrowse& oList) {
    const std::string cCode = TrimmedField(t.cGroups, "CODIGO");
    if (cCode == kAdministrators) {
        foundation::MSGSTOP(Value::string("El grupo Administradores no puede eliminarse"), "Atención"_cp);
        return;
    }
    if (groupInUse(t, cCode)) {
        foundation::MSGSTOP(Value::string("No es posible eliminar este grupo de usuarios.\n\r"
                                          "Existen usuarios asignados a este grupo"),
                            "Atención"_cp);
        return;
    }
    // The row is deleted only if it can be locked, and it is unlocked right after LDELRECORD.
    if (!LockRowForWrite(t.cGroups)) return;
    tables::LDELRECORD();
    UnlockUserRow(t.cGroups);
    oList.BugUp();
}

void pickGroup(const UsersTables& t, kit::TGet* oGet) {
    // With no field to fill, nothing happens. Otherwise the current group's code goes into the
    // field, and the field's own check runs as if the user had left it.
    if (!oGet) return;
    oGet->VarPut(looks::FieldOf(t.cGroups, "CODIGO"));
    oGet->Refresh();
    if (oGet->bValid) oGet->bValid();
    oGet->SetFocus();
}

}  // namespace

bool LINSMODGRP(const UsersTables& t, kit::TWBrowse& oList, int nMode, kit::TGet* oGet) {
    db::WorkArea* groups = db::workspace().area(t.cGroups);
    // With no groups table open, every mode does nothing and still returns true.
    if (!groups) return true;
    // Picking needs neither the users position save nor the own-group check, because it changes no
    // rows.
    if (nMode == kGroupPick) {
        if (!groups->eof()) pickGroup(t, oGet);
        return true;
    }
    // The users table's position is saved because the actions below look up and update user rows.
    // It is restored at the end.
    const tables::PositionSnapshot users = tables::ASETSTATUS(t.cUsers);
    if (nMode == kGroupAdd) {
        addGroup(t, oList);
    } else if (!groups->eof()) {
        const std::string cCode = TrimmedField(t.cGroups, "CODIGO");
        // A user who is not an administrator may not modify or delete their own group. Adding a
        // group is unaffected.
        if (!CurrentUserIsAdministrator(t) && cCode == CurrentUserGroup(t)) {
            RefuseOwnRights();
        } else if (nMode == kGroupModify) {
            modifyGroup(t, oList);
        } else if (nMode == kGroupDelete) {
            deleteGroup(t, oList);
        }
    }
    oList.Refresh();
    oList.SetFocus();
    tables::GETSTATUS(t.cUsers, users);
    return true;
}

}  // namespace kx::users
