/*
 * Runs the older login dialog. It shows a browse over the users alias itself, with a state mark,
 * code and name, together with a password field, a forgotten-password link, a picture and buttons
 * to accept, cancel, free a row and locate a user. Each action works on the row the browse has the
 * alias on, through the same AttemptOnCurrentRow and ForgottenOnCurrentRow as the current dialog,
 * and LIDENTIFICAOLD wraps it in RunLogin. Key presses in the browse go through ACTIDENTIF, where
 * Enter moves on to the next tab stop and the letters A, C, L or R, and B repeat the buttons. The
 * callbacks capture the dialog's locals by reference, so they run only inside Activate.
 */
#include "users/login_old.h"

#include <memory>

#include "errors/say_ref.h"
#include "foundation/settings.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/user_font.h"
#include "looks/window_layouts.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/colour.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/messages.h"
#include "platform/kit/resources.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "ui/popup_menu.h"
#include "users/current_user.h"
#include "users/login_attempt.h"
#include "users/login_flow.h"
#include "users/password_dialog.h"
#include "users/state_marks.h"
#include "users/user_locate.h"
#include "users/user_row.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

// The older dialog has resources of its own: the current login's ids are the current dialog's.
constexpr const char* kDialog = "IDENTIFICAOLD";
constexpr const char* kTouchDialog = "IDENTIFICAOLDTACTIL";
constexpr int kMeter = 101, kList = 110, kPassword = 120, kForgotten = 130, kPicture = 771;
constexpr int kAccept = 550, kCancel = 551, kFree = 602, kLocate = 552, kKeyboard = 603;
constexpr int kLocateDialog = 20018;
constexpr kit::Colour kLinkColour = 0xFF0000;  // RGB(0,0,255)

std::string defaultPicture(const std::string& cGiven) {
    if (!cGiven.empty()) return cGiven;
    // With no name given, LZENDA() chooses between the two picture resources.
    return foundation::LZENDA() ? "BMPENTRADA_ZENDA" : "BMPENTRADA_MIRTO";
}

std::vector<Value> rowOf(const std::string& cAlias) {
    // The column order must match the headers and the widths passed to CONFBRWREDEFINE: mark,
    // code, name.
    return {LoggedInMark(cAlias), looks::FieldOf(cAlias, "CCODIGO"), looks::FieldOf(cAlias, "CNOMBRE")};
}

bool atRow(const std::string& cAlias) {
    // A missing alias or one at end of file counts as having no row, so every action does nothing
    // on an empty table.
    const db::WorkArea* area = db::workspace().area(cAlias);
    return area && !area->eof();
}

// The next tab stop after the list.
void focusAfter(kit::TDialog& oDlg, kit::TWindow& oControl) {
    // Children are walked in their order. The first one after oControl that is a visible, enabled
    // tab stop takes focus; if there is none, focus stays where it is.
    bool lPassed = false;
    for (const auto& child : oDlg.Children()) {
        if (lPassed && (child->nStyle & kit::WS_TABSTOP) && child->IsVisible() && child->IsEnabled()) {
            child->SetFocus();
            return;
        }
        lPassed = lPassed || child.get() == &oControl;
    }
}

bool runDialog(const LoginRequest& r, const std::string& cAlias, int& nFailed, bool& lMoved) {
    const bool lTouch = LISTACTIL();
    auto dialog = kit::TDialog::New(kit::ResourceName(lTouch ? kTouchDialog : kDialog), nullptr,
                                    looks::FontFromArray(looks::DialogFontArray()));
    dialog->SetText(" Identificación de usuario"_cp);
    // The browse starts on the first row in order 1, which RunLogin set.
    db::goTop(*db::workspace().area(cAlias));

    Value nProgress = Value::integer(0);
    std::make_shared<kit::TMeter>()->ReDefine(kMeter, kit::SetGetBlock(nProgress), 100, dialog.get());
    Value cTyped = Value::string(std::string(kPasswordLength, ' ')).markSecret();
    auto passwordGet = std::make_shared<kit::TGet>();
    auto forgotten = std::make_shared<errors::TSayRef>();
    // Runs on each row change and in bInit. The link is visible only on the Supervisor's row and
    // enabled only when his PREGUNTA is not blank.
    auto showForgotten = [&] {
        if (TrimmedField(cAlias, "CCODIGO") == kSupervisor) {
            forgotten->Show();
        } else {
            forgotten->Hide();
        }
        if (rt::rtrim(looks::FieldOf(cAlias, "PREGUNTA").text()).empty()) {
            forgotten->Disable();
        } else {
            forgotten->Enable();
        }
    };
    bool lIdentified = false;
    // An attempt on the list's row; a failed one from the button clears the password.
    auto attempt = [&](bool lClearOnFailure) {
        passwordGet->Assign();
        // Without a row, lMoved stays false. A double-click passes false, so a failed attempt
        // keeps the typed password.
        if (!atRow(cAlias)) return;
        lMoved = true;
        if ((lIdentified = AttemptOnCurrentRow(nFailed, cTyped, *dialog)) || !lClearOnFailure) return;
        cTyped = Value::string(std::string(kPasswordLength, ' ')).markSecret();
        passwordGet->Refresh();
        passwordGet->SetFocus();
    };
    std::shared_ptr<kit::TWBrowse> list;
    ui::Controls aButtons;
    list = looks::CONFBRWREDEFINE(
        kList, [&] { return rowOf(cAlias); }, dialog.get(), {"E.", "Cód."_cp, "Nombre usuario"},
        {16, 40, 250}, "", {}, {},
        [&] {
            LPASSWORD(passwordGet.get());
            showForgotten();
        },
        [&](int, int, unsigned) { attempt(false); },
        [&](int nRow, int nCol, unsigned) { ui::POPUPMENU(nRow, nCol, list.get(), aButtons, "ACLB", false); },
        nullptr, nullptr, std::nullopt, std::nullopt, "", false, cAlias);
    // The bitmaps draw the LoggedInMark column.
    list->aBitmaps = StateMarks();
    passwordGet->ReDefine(kPassword, SecretSetGet(cTyped), dialog.get());
    passwordGet->SetFont(PasswordFont());
    passwordGet->SetColor(kit::GetSysColor(kit::COLOR_WINDOWTEXT), kit::GetSysColor(kit::COLOR_WINDOW));
    passwordGet->bValid = [get = passwordGet.get()] { return LPASSWORD(get); };
    forgotten->ReDefine(kForgotten, kit::Text("¿Olvidó su contraseña?"_cp), dialog.get(), "", false,
                        kLinkColour);
    forgotten->lTransparent = true;
    forgotten->bLButtonUp = [&](int, int, unsigned) {
        if (atRow(cAlias)) {
            lMoved = true;
            lIdentified = ForgottenOnCurrentRow(nFailed, *dialog);
        }
        return Value();
    };
    std::make_shared<kit::TBitmap>()->ReDefine(kPicture, defaultPicture(r.cBitmap), "", dialog.get());

    // aButtons receives the buttons in this order: accept, cancel, free, locate.
    for (auto [nId, bAction] :
         std::vector<std::pair<int, kit::Action>>{{kAccept, [&] { attempt(true); }},
                                                  {kCancel, [&] { dialog->End(); }},
                                                  {kFree, [&] { login::GETFREE(list.get()); }},
                                                  {kLocate, [&] { login::UDBLUSER(list.get()); }}}) {
        auto button = std::make_shared<kit::TButton>();
        button->ReDefine(nId, std::move(bAction), dialog.get());
        aButtons.push_back(button);
    }
    if (lTouch) BindKeyboard(*dialog, {passwordGet.get()}, kKeyboard);
    list->bKeyChar = [&](unsigned nKey, unsigned) {
        // TriesOf() is read from the current row at the moment of the key press. Assign then
        // copies the typed text, and it is copied again into keys so the attempt uses the field's
        // latest text.
        OldLoginKeys keys{*dialog, *list, lIdentified, nFailed, TriesOf(), cTyped};
        passwordGet->Assign();
        keys.cTyped = cTyped;
        // lMoved is set here for A because ACTIDENTIF has no access to it. The result is inverted,
        // so a handled key returns false.
        if (atRow(cAlias) && rt::upperChar((unsigned char)nKey) == 'A') lMoved = true;
        return !ACTIDENTIF(nKey, keys);
    };
    dialog->Activate({.lCentered = true, .bInit = [&] { showForgotten(); }});
    return lIdentified;
}

}  // namespace

bool ACTIDENTIF(unsigned nKey, OldLoginKeys& k) {
    // Enter is checked before the letters. Codes of 256 and above fall to default and return
    // false.
    if (nKey == kit::VK_RETURN) {
        focusAfter(k.oDlg, k.oBrowse);
        return true;
    }
    switch (nKey < 256 ? rt::upperChar((unsigned char)nKey) : 0) {
        case 'A':
            if (!atRow(LoginUsersAlias())) return true;
            // When the attempt fails and nFailed reaches nTries, the dialog ends unidentified.
            // With TriesOf() 3, the third wrong password gives nFailed 3 and ends the dialog.
            k.lDone = AttemptOnCurrentRow(k.nFailed, k.cTyped, k.oDlg);
            if (!k.lDone && k.nFailed >= k.nTries) k.oDlg.End();
            return true;
        case 'C':
            k.oDlg.End();
            return true;
        case 'L':
        case 'R':
            login::GETFREE(&k.oBrowse);
            return true;
        case 'B':
            login::UDBLUSER(&k.oBrowse);
            return true;
        default:
            return false;
    }
}

namespace login {

void GETFREE(kit::TWBrowse* oBrowse) {
    // The row is freed first. A null browse skips the refresh; otherwise the browse is refocused
    // and refreshed so the mark column shows the change.
    FreeUserRow();
    if (!oBrowse) return;
    oBrowse->SetFocus();
    oBrowse->Refresh();
}

void UDBLUSER(kit::TWBrowse* oBrowse) {
    // Locates through users::UDBLUSER with the dialog 20018 and the login variant.
    users::UDBLUSER(LoginUsersAlias(), oBrowse, {.nResource = kLocateDialog, .lLoginVariant = true});
}

}  // namespace login

bool LIDENTIFICAOLD(const LoginRequest& r) {
    // r is captured by reference; RunLogin calls the dialog before LIDENTIFICAOLD returns.
    return RunLogin(r, "LIDENTIFICAOLD", [&r](const std::string& cAlias, int& nFailed, bool& lMoved) {
        return runDialog(r, cAlias, nFailed, lMoved);
    });
}

}  // namespace kx::users
