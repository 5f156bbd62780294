/*
 * Runs the dialog that adds (mode 1), modifies (2) or views (3) one user row, along with the
 * group-policy helpers it uses. LINSMODUSER loads the row's values or a fresh code, works out the
 * editor's rights, then build binds each control to a field of UserValues, and start enables or
 * hides controls once the dialog shows. Handlers write straight into those values, and the group
 * field reloads expiry defaults from the groups table through LHEREDA. Field-level refusals are
 * counted in nRefusals and lGroupRefused, which Accept checks before SAVUSER writes the row.
 */
#include "users/user_dialog.h"

#include <memory>

#include "foundation/late_calls.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "foundation/validators.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/look_settings.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/colour.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/rt/array.h"
#include "platform/rt/frames.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/records.h"
#include "users/access_rows.h"
#include "users/current_user.h"
#include "users/password_dialog.h"
#include "users/password_messages.h"
#include "users/user_records.h"
#include "users/user_row.h"
#include "users/user_tables.h"
#include "users/users_window.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kCode = 100, kName = 110, kPassword = 120, kDefine = 200, kGroup = 130, kGroupName = 90;
constexpr int kPicker = 600, kEnabled = 140, kDisabled = 150, kChange = 160, kExpires = 170;
constexpr int kValidity = 180, kWarning = 190, kSeeDesk = 91, kShapeDesk = 92, kOnlyClients = 93;
constexpr int kPanelAnswers = 94, kAccept = 550, kCancel = 551;
// The menu record whose access keeps an ordinary editor from setting policy fields even when adding.
constexpr std::size_t kPolicyRecord = 166;

// Any non-string value gives an empty string.
std::string trimmedUpper(const Value& v) {
    return rt::upper(rt::alltrim(v.isString() ? v.text() : std::string_view()));
}

bool ticked(const Value& v) {
    return v.isLogical() && v.asLogical();
}

// A non-number gives 0, so an empty warning counts as no warning.
std::int64_t number(const Value& v) {
    return v.isNumber() ? v.asInteger() : 0;
}

// Only trailing padding is removed; case is kept as stored.
std::string currentCode() {
    return std::string(rt::rtrim(CCODUSER().text()));
}

// The current user's access character for a menu record, from the menus' option registry.
std::string accessOfRecord(std::size_t nRecord) {
    // If there is no AMNUREADO entry, or its array is shorter than nRecord, the result is an empty
    // string.
    const Value access = foundation::callIfRegistered("AMNUREADO", {});
    if (!access.isArray() || access.array().size() < nRecord) return "";
    const Value& slot = access.array().at(nRecord);
    return slot.isString() ? slot.string() : "";
}

// Enabled controls take the system window colours. Disabled ones take NCLRDISA1 and NCLRDISA2,
// falling back to the system grey-text and button-face colours.
void paint(kit::TWindow* oControl, bool lEnabled) {
    if (!oControl) return;
    if (lEnabled) {
        oControl->SetColor(kit::GetSysColor(kit::COLOR_WINDOWTEXT), kit::GetSysColor(kit::COLOR_WINDOW));
        return;
    }
    oControl->SetColor(kit::Colour(looks::NCLRDISA1().value_or(kit::GetSysColor(kit::COLOR_GRAYTEXT))),
                       kit::Colour(looks::NCLRDISA2().value_or(kit::GetSysColor(kit::COLOR_BTNFACE))));
}

void enable(kit::TWindow* oControl, bool lOn) {
    // A null control is ignored, so group and picker can be passed even in the layout that has
    // neither.
    if (!oControl) return;
    if (lOn) {
        oControl->Enable();
    } else {
        oControl->Disable();
    }
}

// The group's description, "Sin asignar" when there is no such group.
std::string groupDescription(const std::string& cGroupsAlias, const std::string& cGroup) {
    if (cGroup.empty()) return "Sin asignar";
    // The key is padded to 3 characters before the lookup. A row whose element at 1 is blank
    // counts as not found; otherwise the element at 2 gives the description.
    const Value row = tables::AGETFIELD(Value::string(rt::padR(cGroup, 3)), 1, cGroupsAlias);
    const bool lFound =
        row.isArray() && row.array().size() >= 2 && !rt::alltrim(row.array().at(1).text()).empty();
    return lFound ? std::string(rt::rtrim(row.array().at(2).text())) : "Sin asignar";
}

// Everything the dialog's actions share.
struct UserDialog {
    UserDialog(UsersWindow& window, int mode) : w(window), nMode(mode) {}

    UsersWindow& w;
    int nMode;
    UserValues v;
    // The group whose defaults LHEREDA last applied; a lookup of the same group without the expiry
    // check loads nothing.
    std::string cPrevGroup;
    // The text the group-name say draws.
    std::string cDescription;
    bool lAdmin = false;
    bool lPolicy = false;
    bool lSupervisorRow = false;
    // The group field refused what it holds; a key typed in it asks again.
    bool lGroupRefused = false;
    // Values the fields refused as the focus left them.
    int nRefusals = 0;
    std::shared_ptr<kit::TDialog> dialog;
    std::shared_ptr<kit::TGet> code, name, password, group, validity, warning;
    std::shared_ptr<kit::TSay> description;
    std::shared_ptr<kit::TBitmap> picker;
    std::shared_ptr<kit::TRadio> state[2];
    std::shared_ptr<kit::TCheckBox> change, expires, flags[4];
    std::shared_ptr<kit::TButton> define, accept;

    // Raw pointers into the shared controls, valid while this object holds them.
    PolicyControls policy() const {
        return {{state[0].get(), state[1].get()}, change.get(), expires.get(), validity.get(), warning.get()};
    }

    // Validity and warning: editable only by administrators, outside viewing, while expiry is ticked.
    void refreshDays() {
        // An administrator modifying an ordinary row with expiry ticked gets both fields editable.
        // The same administrator viewing it (mode 3) does not.
        const bool lOn = lAdmin && lPolicy && !lSupervisorRow && nMode != 3 && ticked(v.lExpires);
        for (kit::TGet* oGet : {validity.get(), warning.get()}) {
            // Refresh runs first so the fields show values LHEREDA or the expiry handler has just
            // written.
            oGet->Refresh();
            enable(oGet, lOn);
            paint(oGet, lOn);
        }
    }

    bool groupAllowed() {
        // The match ignores case and surrounding spaces; an empty group passes.
        if (trimmedUpper(v.cGroup) != kAdministrators || lAdmin) return true;
        foundation::MSGSTOP(
            Value::string("Sólo un administrador puede asignar usuarios al grupo de administradores."_cp),
            "Acceso denegado");
        return false;
    }

    bool groupValid() {
        // The flag stays set until a key is typed in the group field, so Accept refuses only while
        // the refused value is unchanged.
        lGroupRefused = !checkGroup();
        if (lGroupRefused) ++nRefusals;
        return !lGroupRefused;
    }

    bool checkGroup() {
        // Group defaults are loaded before the existence check, and only if the group differs from
        // cPrevGroup.
        LHEREDA(v, policy(), w.tables.cGroups, false, cPrevGroup);
        refreshDays();
        if (trimmedUpper(v.cGroup).empty()) {
            cDescription.clear();
            description->SetText("");
            return true;
        }
        if (!groupAllowed()) return false;
        // On a match, LEXIST puts field 2 of the group row into the description say.
        return foundation::LEXIST(v.cGroup,
                                  {.cAlias = w.tables.cGroups, .nOrder = 1, .cMsg = "Grupo NO existe"},
                                  {.nField = 2, .oSay = description.get()});
    }

    void openPicker() {
        // Does nothing in the layout without a group field, or when start has fixed the group.
        if (!group || !group->IsEnabled()) return;
        // The list handle is 0 when there is no list. Afterwards the field is refreshed and
        // validated, since the picker may have written it.
        foundation::callIfRegistered(
            "GRPUSER", {Value::integer(w.oList ? w.oList->hWnd : 0), Value::integer(dialog->hWnd),
                        Value::logical(true), Value::integer(43), Value::integer(group->hWnd)});
        group->Refresh();
        groupValid();
    }

    void defineOwnPassword() {
        // The supervisor case depends on the row's code, not the editor's. Non-administrators are
        // shown the old password. In add mode no alias is passed, because no stored row exists
        // yet.
        const bool lRowSupervisor = trimmedUpper(v.cCode) == kSupervisor;
        const std::optional<NewPassword> chosen = DEFPASS({.oDlg = dialog.get(),
                                                           .lSupervisor = lRowSupervisor,
                                                           .nMode = nMode,
                                                           .lShowOld = !lAdmin,
                                                           .cAlias = nMode == 1 ? "" : w.tables.cUsers});
        // A cancelled password dialog leaves every value unchanged.
        if (!chosen) return;
        v.cPassword = Value(chosen->cNew).markSecret();
        v.cQuestion = chosen->cQuestion;
        v.cAnswer = Value(chosen->cAnswer).markSecret();
        v.lAnswerKept = chosen->lAnswerKept;
        password->Refresh();
    }

    bool warningValid() {
        const std::int64_t nWarning = number(v.nWarning);
        // With validity 30, a warning of 7 passes, while 30 or -1 is refused, reset to 0 and
        // counted. A warning of 0 always passes.
        if (nWarning == 0 || (nWarning > 0 && nWarning < number(v.nValidity))) return true;
        DIASAVISONOVALIDOS();
        v.nWarning = Value::integer(0);
        warning->Refresh();
        ++nRefusals;
        return false;
    }

    void seeDeskChanged() {
        // Applies only under LZENDA and never to the Supervisor's row. Unticking see-desk clears
        // shape-desk, which stays enabled only while see-desk is enabled and ticked.
        if (!foundation::LZENDA() || lSupervisorRow) return;
        if (!ticked(v.lSeeDesk)) {
            v.lShapeDesk = Value::logical(false);
            flags[1]->Refresh();
        }
        enable(flags[1].get(), flags[0]->IsEnabled() && ticked(v.lSeeDesk));
    }

    void acceptValues() {
        // The field the focus leaves checks its value first; a refusal there keeps the dialog open.
        const int nBefore = nRefusals;
        // Moving focus to Accept fires the bValid of the field being left; any refusal there
        // raises nRefusals and stops here.
        accept->SetFocus();
        if (nRefusals != nBefore) return;
        if (!foundation::LNOTEMPTY(v.cName)) {
            name->SetFocus();
            return;
        }
        if (rt::alltrim(v.cPassword.text()).empty()) {
            foundation::MSGINFO(
                Value::string("Es necesario definir una contraseña válida para el usuario"_cp),
                "Atención"_cp);
            return;
        }
        // The warning is checked again only when expiry is ticked.
        if (ticked(v.lExpires) && !warningValid()) {
            warning->SetFocus();
            return;
        }
        if (lGroupRefused) {
            group->SetFocus();
            return;
        }
        SAVUSER(w, v, nMode);
        dialog->End(kit::IDOK);
    }

    void build();
    void start();
};

void UserDialog::build() {
    // LLUMINA picks the smaller layout, which has no group field or picker, so group and picker
    // stay null.
    const bool lSmallest = foundation::LLUMINA();
    dialog = looks::LookDialog(lSmallest ? 20078 : 20077, w.oWnd.get());
    // Controls bind to v's fields by reference, so this object must outlive the dialog, as it does
    // inside LINSMODUSER.
    auto get = [&](int nId, Value& value, const std::string& cPicture = "") {
        auto oGet = std::make_shared<kit::TGet>();
        oGet->ReDefine(nId, kit::SetGetBlock(value), dialog.get(), 0, cPicture);
        return oGet;
    };
    code = get(kCode, v.cCode, "@!");
    name = get(kName, v.cName);
    // Viewing never refuses an empty name.
    name->bValid = [this] { return nMode == 3 || foundation::LNOTEMPTY(v.cName); };
    password = std::make_shared<kit::TGet>();
    // The password is bound through SecretSetGet; it changes only through the define button, since
    // start disables the field.
    password->ReDefine(kPassword, SecretSetGet(v.cPassword), dialog.get());
    define = std::make_shared<kit::TButton>();
    define->ReDefine(
        kDefine, [this] { defineOwnPassword(); }, dialog.get());
    description = std::make_shared<kit::TSay>();
    description->ReDefine(
        kGroupName, [this] { return cDescription; }, dialog.get(), "",
        kit::Colour(looks::NCLRSAY().value_or(0)));
    if (!lSmallest) {
        group = get(kGroup, v.cGroup, "@!");
        group->bValid = [this] { return groupValid(); };
        // Any key clears the refusal. '+' opens the picker and is swallowed instead of typed.
        group->bChange = [this](unsigned nKey, unsigned) {
            lGroupRefused = false;
            if (nKey != '+') return true;
            openPicker();
            return false;
        };
        picker = std::make_shared<kit::TBitmap>();
        picker->ReDefine(kPicker, "Lupa", "", dialog.get(), [this](int, int, unsigned) { openPicker(); });
    }
    for (int i = 0; i < 2; ++i) {
        state[i] = std::make_shared<kit::TRadio>();
        // The two radios share nState, writing 1 for the first and 2 for the second.
        state[i]->ReDefine(i == 0 ? kEnabled : kDisabled, kit::SetGetBlock(v.nState), i + 1, dialog.get());
    }
    change = std::make_shared<kit::TCheckBox>();
    change->ReDefine(kChange, kit::SetGetBlock(v.lChangeAtLogin), dialog.get());
    expires = std::make_shared<kit::TCheckBox>();
    // Ticking reloads the group's validity and warning (30 and 7 when the group is not found)
    // without touching the tick itself. Unticking zeroes both values.
    expires->ReDefine(kExpires, kit::SetGetBlock(v.lExpires), dialog.get(), [this] {
        if (ticked(v.lExpires)) {
            LHEREDA(v, policy(), w.tables.cGroups, true, cPrevGroup);
        } else {
            v.nValidity = Value::integer(0);
            v.nWarning = Value::integer(0);
        }
        refreshDays();
    });
    validity = get(kValidity, v.nValidity, "999");
    validity->bValid = [this] { return number(v.nValidity) >= 0; };
    warning = get(kWarning, v.nWarning, "99");
    warning->bValid = [this] { return warningValid(); };
    // Parallel arrays: flags[0] is see-desk and flags[1] is shape-desk, as seeDeskChanged and
    // start expect.
    Value* values[] = {&v.lSeeDesk, &v.lShapeDesk, &v.lOnlyClients, &v.lPanelAnswers};
    const int ids[] = {kSeeDesk, kShapeDesk, kOnlyClients, kPanelAnswers};
    for (int i = 0; i < 4; ++i) {
        flags[i] = std::make_shared<kit::TCheckBox>();
        flags[i]->ReDefine(ids[i], kit::SetGetBlock(*values[i]), dialog.get());
    }
    flags[0]->bChange = [this] { seeDeskChanged(); };
    accept = std::make_shared<kit::TButton>();
    accept->ReDefine(
        kAccept, [this] { acceptValues(); }, dialog.get());
    // Cancel in add mode puts the users table back where it stood when the dialog was built.
    const tables::PositionSnapshot start = tables::ASETSTATUS(w.tables.cUsers);
    looks::BindButton(*dialog, kCancel, [this, start] {
        if (nMode == 1) tables::GETSTATUS(w.tables.cUsers, start);
        dialog->End();
    });
    looks::BindHelpButton(*dialog);
}

// What the editor may touch, set when the dialog shows.
void UserDialog::start() {
    // Runs as the dialog's init, after every control exists.
    const bool lView = nMode == 3;
    const std::string cEditor = currentCode();
    const std::string cRow = trimmedUpper(v.cCode);
    code->Disable();
    password->Disable();
    if (lView) {
        for (kit::TGet* oGet : {code.get(), name.get(), password.get(), group.get()})
            paint(oGet, false);
        name->Disable();
        define->Disable();
        accept->Disable();
    }
    // Nobody moves the Supervisor's row, a viewed row or, unless an administrator, his own row.
    const bool lGroupFixed = lView || lSupervisorRow || (nMode == 2 && cRow == cEditor && !lAdmin);
    enable(group.get(), !lGroupFixed);
    enable(picker.get(), !lGroupFixed);
    // Once hidden, the change box is disabled, so later LHEREDA calls return without loading
    // anything.
    if (!lPolicy || lSupervisorRow || lView) HIDECTRLUSERS(policy());
    refreshDays();
    // Only the Supervisor as editor can set the four flags.
    const bool lFlags = cEditor == kSupervisor && !lView;
    for (auto& flag : flags)
        enable(flag.get(), lFlags);
    if (!foundation::LZENDA()) flags[1]->Hide();
    enable(flags[1].get(), lFlags && ticked(v.lSeeDesk));
    // Add mode always starts with the no-group description, whatever group the new values hold.
    cDescription = groupDescription(w.tables.cGroups, nMode == 1 ? "" : trimmedUpper(v.cGroup));
    description->SetText(cDescription);
}

}  // namespace

// All six policy controls are disabled, but the two radios keep their colours. Null entries are
// skipped.
void HIDECTRLUSERS(const PolicyControls& c) {
    for (kit::TWindow* oControl : {c.aState[0], c.aState[1], c.oChange, c.oExpires, c.oValidity, c.oWarning})
        enable(oControl, false);
    for (kit::TWindow* oControl : {c.oChange, c.oExpires, c.oValidity, c.oWarning})
        paint(oControl, false);
}

void LHEREDA(UserValues& v, const PolicyControls& c, const std::string& cGroupsAlias, bool lFromCheck,
             std::string& cPrevGroup) {
    // Does nothing unless the change box exists and is enabled, as it is not after HIDECTRLUSERS.
    if (!c.oChange || !c.oChange->IsEnabled()) return;
    const std::string cGroup = trimmedUpper(v.cGroup);
    // Without the expiry check, re-entering the same group reloads nothing. cPrevGroup updates
    // even when no groups area is open.
    if (cGroup == cPrevGroup && !lFromCheck) return;
    cPrevGroup = cGroup;
    db::WorkArea* groups = db::workspace().area(cGroupsAlias);
    if (!groups) return;
    // The groups table's position and order are saved here and restored at the end, so the lookup
    // does not disturb other users of that alias.
    const tables::PositionSnapshot saved = tables::ASETSTATUS(cGroupsAlias);
    db::setOrder(*groups, Value::integer(1));
    if (!cGroup.empty() && db::seek(*groups, Value::string(rt::padR(cGroup, 3)), false)) {
        // From the expiry check the user's tick is kept; otherwise it follows the group's
        // CADUCAPAS.
        if (!lFromCheck) v.lExpires = Value::logical(ticked(looks::FieldOf(cGroupsAlias, "CADUCAPAS")));
        v.nValidity = Value::integer(number(looks::FieldOf(cGroupsAlias, "DIASVIGEN")));
        v.nWarning = Value::integer(number(looks::FieldOf(cGroupsAlias, "PREAVISO")));
    } else if (lFromCheck) {
        v.nValidity = Value::integer(30);
        v.nWarning = Value::integer(7);
    }
    for (kit::TWindow* oControl : {c.oExpires, c.oValidity, c.oWarning})
        if (oControl) oControl->Refresh();
    tables::GETSTATUS(cGroupsAlias, saved);
}

// Returns false without showing the dialog when modes 2 or 3 sit at the end of the users table,
// when no code is free, or when a non-Supervisor opens the Supervisor's row. Otherwise it returns
// true after the dialog closes, whether accepted or cancelled.
bool LINSMODUSER(UsersWindow& w, int nMode) {
    rt::CallFrame frame("LINSMODUSER");
    // The frame is marked secret because it holds the password and answer values.
    frame.markSecret();
    const std::string& users = w.tables.cUsers;
    if (nMode != 1 && AtEnd(users)) return false;
    UserDialog d(w, nMode);
    std::string cCaption;
    if (nMode == 1) {
        const std::optional<std::string> cCode = CNEWCODIGO(users);
        if (!cCode) {
            foundation::MSGSTOP(Value::string("No quedan códigos libres para nuevos usuarios."_cp),
                                "Atención"_cp);
            return false;
        }
        d.v = NewUserValues(*cCode);
        cCaption = " Añadir usuario"_cp;
    } else {
        d.v = RowValues(users);
        cCaption = nMode == 2 ? " Modificar usuario" : " Visualizar usuario";
    }
    d.lSupervisorRow = trimmedUpper(d.v.cCode) == kSupervisor;
    if (nMode != 1 && d.lSupervisorRow && currentCode() != kSupervisor) {
        foundation::MSGSTOP(
            Value::string("Sólo el usuario Supervisor puede modificar o visualizar sus datos."_cp),
            " Atención"_cp);
        if (w.oList) w.oList->Refresh();
        return false;
    }
    d.lAdmin = CurrentUserIsAdministrator(w.tables);
    // An editor who is not an administrator gets the policy fields only when adding and their
    // access character for record 166 is not "2".
    d.lPolicy = d.lAdmin || (nMode == 1 && accessOfRecord(kPolicyRecord) != "2");
    // Seeded with the row's own group, so the first lookup without the expiry check loads defaults
    // only after the group changes.
    d.cPrevGroup = trimmedUpper(d.v.cGroup);
    d.build();
    d.dialog->SetText(cCaption);
    d.dialog->Activate({.lCentered = true, .bInit = [&d] { d.start(); }});
    // The list is refreshed after the dialog closes, accepted or cancelled.
    if (w.oList) w.oList->Refresh();
    return true;
}

}  // namespace kx::users
