/*
 * Routes every window and dialog message through two hook functions, which the kit receives when
 * InstallWindowHooks runs. WM_COPYDATA goes to PanelDispatch, which asks the registered KXGETMSG
 * function for a command code and then passes the message on to the mail or exec spool object, or
 * to the close function. The registered script message with wParam 10000 runs the SCRIPT function.
 * Link, the third hook, stores that message's number in nMsgScript, which both handlers check; a
 * window whose nMsgScript is unset never runs a script.
 */
#include "ui/window_hooks.h"

#include "foundation/late_calls.h"
#include "platform/kit/event_hooks.h"
#include "platform/kit/input.h"
#include "platform/kit/object_viewer.h"
#include "platform/kit/registered_messages.h"
#include "platform/rt/object.h"

namespace kx::ui {
namespace {

constexpr kit::WParam kScriptAction = 10000;

bool isScriptMessage(const kit::TWindow& oWnd, unsigned nMsg) {
    // A window without a registered number never matches.
    return oWnd.nMsgScript && nMsg == *oWnd.nMsgScript;
}

void runScript(kit::TWindow& oWnd, kit::LParam nLParam) {
    // SCRIPT receives two zeros, the window handle and lParam, and the call goes through
    // callIfRegistered.
    foundation::callIfRegistered("SCRIPT", {rt::Value::integer(0), rt::Value::integer(0),
                                            rt::Value::integer(oWnd.hWnd), rt::Value::integer(nLParam)});
}

// The spool object a function answers, when it answers one.
rt::Value spool(const char* cName) {
    return foundation::callIfRegistered(cName, {});
}

}  // namespace

void PanelDispatch(kit::LParam nLParam) {
    rt::Value code = foundation::callIfRegistered("KXGETMSG", {rt::Value::integer(nLParam)});
    // An answer that is not a number is ignored, and codes outside the cases below are dropped.
    if (!code.isNumber()) return;
    switch (code.asInteger()) {
        case 1001:
            if (rt::Value mail = spool("OMAILSPOOL"); !mail.isNil())
                rt::send(mail, "READINFO", {rt::Value::integer(nLParam)});
            break;
        case 1003:
        case 1005:
        case 1006:
            if (rt::Value run = spool("OEXECSPOOL"); !run.isNil())
                rt::send(run, "READINFO", {code, rt::Value::integer(nLParam)});
            break;
        case 1012:
            foundation::callIfRegistered("KXCC_CLOSEAPP", {});
            break;
        default:
            break;
    }
}

kit::LResult DialogHandleEvent(kit::TDialog& oDlg, unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam) {
    // A dialog answers a script run with 1. The script message with any other wParam goes straight
    // to the dialog's own handling and skips the switch.
    if (isScriptMessage(oDlg, nMsg) && nWParam == kScriptAction) {
        runScript(oDlg, nLParam);
        return 1;
    }
    if (isScriptMessage(oDlg, nMsg)) return oDlg.mdHandleEvent(nMsg, nWParam, nLParam);
    switch (nMsg) {
        case kit::WM_COPYDATA:
            PanelDispatch(nLParam);
            return 0;
        case kit::WM_INITDIALOG:
            return oDlg.Initiate(nWParam, nLParam);
        case kit::WM_PAINT:
            return oDlg.Display();
        default:
            return oDlg.mdHandleEvent(nMsg, nWParam, nLParam);
    }
}

kit::LResult WindowHandleEvent(kit::TWindow& oWnd, unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam) {
    // A window checks WM_COPYDATA before the script message, the reverse of the dialog order, and
    // answers both with 0.
    if (nMsg == kit::WM_COPYDATA) {
        PanelDispatch(nLParam);
        return 0;
    }
    if (isScriptMessage(oWnd, nMsg) && nWParam == kScriptAction) {
        runScript(oWnd, nLParam);
        return 0;
    }
    return oWnd.mHandleEvent(nMsg, nWParam, nLParam);
}

void Link(kit::TWindow& oWnd) {
    kit::TWindow* window = &oWnd;
    // The lambda captures the window's address. A middle click opens the object inspector only
    // while Ctrl is held, and does nothing otherwise.
    oWnd.bMButtonDown = [window](int, int, unsigned) {
        if (kit::IsKeyDown(kit::VK_CONTROL)) kit::InspectObject(*window);
    };
    oWnd.nMsgScript = kit::RegisterWindowMessage("WM_SCRIP_TESTPARNER");
}

void InstallWindowHooks() {
    kit::SetDialogHook([](kit::TWindow& oWnd, unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam) {
        // The dialog hook treats every window it is given as a TDialog.
        return DialogHandleEvent(static_cast<kit::TDialog&>(oWnd), nMsg, nWParam, nLParam);
    });
    kit::SetWindowHook(WindowHandleEvent);
    kit::SetLinkHook(Link);
}

}  // namespace kx::ui
