/*
 * Implements the run-time class TKXEXEC32 and its single spool object, which queues requests to
 * run programs through the panel. newGeneric builds each request record with a new id and appends
 * it to AINSTANCES. RUNINSTANCE sends a request at once, or behind a wait dialog when it waits.
 * The panel's answer arrives through READINFO or HANDLEEVENT, which closes that dialog and
 * evaluates the request's callback. The dialog, its timer and the answer handler share the one
 * tracked dialog in openWait.
 */
#include "shell/exec_spool.h"

#include <memory>

#include "foundation/record_object.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/remote_messages.h"
#include "platform/kit/timer.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/strings.h"
#include "shell/cell_dialog.h"
#include "shell/panel_link.h"
#include "shell/panel_records.h"
#include "shell/request_ids.h"
#include "shell/runtime_class.h"

namespace kx::shell {
namespace {

using rt::Arguments;
using rt::Value;

constexpr unsigned kPumpMs = 999;

Value spool;

// The wait dialog that is open, class-wide.
struct WaitDialog {
    // Both point into createDlgWait's locals and are set only while it runs.
    kit::TDialog* dialog = nullptr;
    bool* mayClose = nullptr;
};
WaitDialog openWait;

void closeWait() {
    if (!openWait.dialog) return;
    *openWait.mayClose = true;
    kit::TDialog* dialog = openWait.dialog;
    openWait = {};
    dialog->End();
}

Value text(std::string_view cText) {
    return Value::string(cText);
}

Value instances(Value& self) {
    return rt::send(self, "AINSTANCES");
}

bool flag(Value& request, const char* cMember) {
    Value value = rt::send(request, cMember);
    return value.isLogical() && value.asLogical();
}

std::string trimmed(Value& request, const char* cMember) {
    Value value = rt::send(request, cMember);
    return value.isString() ? std::string(rt::alltrim(value.text())) : std::string();
}

Value newGeneric(Value& self, const Value& nMsgType, const Value& cFullPath, const Value& cDirExec,
                 const Value& cFuncName, const Value& cParams, const Value& lWaitRun, const Value& bCallBack,
                 const Value& lAutoExec, const Value& lShowProgress) {
    // Members are declared between STRUCBEGIN and STRUCEND in this order with their types; CPROGID
    // is always empty.
    Value request = foundation::STRUCBEGIN(text("oInstance"));
    auto member = [](const char* cName, const char* cType, const Value& value) {
        foundation::STRUCMEMBER(text(cName), text(cType), value);
    };
    Value id = Value::integer(NewRequestId());
    member("nIdInstance", "NUMERIC", id);
    member("nMsgType", "NUMERIC", nMsgType);
    member("cFullPath", "CHARACTER", cFullPath);
    member("cDirExec", "CHARACTER", cDirExec);
    member("cProgID", "CHARACTER", text(""));
    member("cFuncName", "CHARACTER", cFuncName);
    member("cParams", "CHARACTER", cParams);
    member("lWaitRun", "LOGICAL", lWaitRun);
    member("bCallBack", "BLOCK", bCallBack);
    member("lAutoExec", "LOGICAL", lAutoExec);
    member("lShowProgress", "LOGICAL", lShowProgress);
    foundation::STRUCEND();
    instances(self).array().push(request);
    // With LAUTOEXEC the request runs at once by its id; otherwise it waits for RUNINSTANCE. The
    // id is returned either way.
    if (flag(request, "LAUTOEXEC")) rt::send(self, "RUNINSTANCE", {id});
    return id;
}

bool runSingleInstance(Value& request) {
    // Text members are trimmed and the parameters escaped. Flags go as 1 or 0, and a missing panel
    // handle as 0. createDlgWait reads a false result as a failed send.
    return EXECINSTANCE(rt::send(request, "NIDINSTANCE").asInteger(), trimmed(request, "CFULLPATH"),
                        KXCC_ESCAPE(trimmed(request, "CPARAMS")), trimmed(request, "CDIREXEC"),
                        flag(request, "LWAITRUN") ? 1 : 0, flag(request, "LSHOWPROGRESS") ? 1 : 0,
                        rt::send(request, "NMSGTYPE").asInteger(), KXCCHWND().value_or(0), APPHWND());
}

void createDlgWait(Value& request) {
    kit::Handle panel = KXCCHWND().value_or(0);
    // With no panel, no answer could close a wait dialog, so the request is sent without one.
    if (panel == 0) {
        runSingleInstance(request);
        return;
    }
    auto dialog = CellDialog(3, 30, "", kNoticeStyle);
    CellSay(*dialog, 0.5, 1, "Realizando proceso, espere...");
    bool mayClose = false;
    kit::TDialog* dlg = dialog.get();
    std::shared_ptr<kit::TTimer> timer;
    openWait = {dlg, &mayClose};
    // The request is sent once the dialog has started; a failed send closes it, but only while it
    // is still the tracked dialog.
    dialog->bStart = [&request, dlg] {
        if (!runSingleInstance(request) && openWait.dialog == dlg) closeWait();
    };
    dialog->Activate({.lCentered = true,
                      .bValid = [&mayClose] { return mayClose; },
                      .bInit =
                          [&] {
                              timer = kit::TTimer::New(kPumpMs, nullptr, dlg);
                              // Every 999 ms the timer checks the panel's window; when the window
                              // is gone the dialog closes and no callback follows.
                              timer->bAction = [panel, dlg] {
                                  kit::SysRefresh();
                                  if (openWait.dialog == dlg && !kit::IsWindow(panel)) closeWait();
                              };
                              timer->Activate();
                          }});
    if (timer) timer->End();
    // Cleared only when it is still this dialog, so another dialog tracked since then is kept.
    if (openWait.dialog == dlg) openWait = {};
}

void handleEvent(Value& self, const Value& nId, const Value& nResult) {
    Value list = instances(self);
    Value request = FindById(list, "NIDINSTANCE", NumericId(nId));
    if (request.isNil()) return;
    // Only a waiting request has a dialog to close; the callback gets the id and the result as
    // numbers.
    if (flag(request, "LWAITRUN")) closeWait();
    Value callback = rt::send(request, "BCALLBACK");
    if (callback.isBlock()) rt::eval(callback, {NumericId(nId), NumericId(nResult)});
}

Value given(const Arguments& a, std::size_t i, Value fallback) {
    return a.given(i) ? a[i] : std::move(fallback);
}

Value noAction() {
    return rt::makeBlock([](rt::Args) { return Value(); });
}

const rt::Class* makeClass() {
    static rt::Class c("TKXEXEC32");
    c.addData("AINSTANCES");
    AddMethod(c, "NEW", [](Value& self, Arguments&) {
        rt::send(self, "_AINSTANCES", {Value::newArray()});
        return self;
    });
    AddMethod(c, "NEWEXE32", [](Value& self, Arguments& a) {
        // The defaults are an empty path, folder ".\\", empty parameters, no wait, a callback that
        // does nothing, no auto-run and progress shown.
        return newGeneric(self, Value::integer(kRunRecord), given(a, 0, text("")), given(a, 1, text(".\\")),
                          text(""), given(a, 2, text("")), given(a, 3, Value::logical(false)),
                          given(a, 4, noAction()), given(a, 5, Value::logical(false)),
                          given(a, 6, Value::logical(true)));
    });
    AddMethod(c, "NEWGENERIC", [](Value& self, Arguments& a) {
        return newGeneric(self, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
    });
    AddMethod(c, "READINFO", [](Value& self, Arguments& a) {
        Value info = MREADINFO(a.integer(1, 0));
        // Only run records are handled; items 1 and 2 of the info read by that number are the id
        // and the result.
        if (a.integer(0, 0) == kRunRecord) handleEvent(self, info.array().at(1), info.array().at(2));
        return Value();
    });
    AddMethod(c, "HANDLEEVENT", [](Value& self, Arguments& a) {
        handleEvent(self, a[1], a[2]);
        return Value();
    });
    AddMethod(c, "RUNINSTANCE", [](Value& self, Arguments& a) {
        Value list = instances(self);
        if (list.array().size() == 0) return Value();
        // Without a numeric id, the item at the list's size, its last one, is run.
        Value id = a[0].isNumber() ? a[0] : rt::send(list.array().at(list.array().size()), "NIDINSTANCE");
        Value request = FindById(list, "NIDINSTANCE", id);
        if (request.isNil()) return Value();
        rt::send(self, flag(request, "LWAITRUN") ? "CREATEDLGWAIT" : "RUNSINGLEINSTANCE", {request});
        return Value();
    });
    AddMethod(c, "RUNSINGLEINSTANCE", [](Value&, Arguments& a) {
        Value request = a[0];
        return Value::logical(runSingleInstance(request));
    });
    AddMethod(c, "CREATEDLGWAIT", [](Value&, Arguments& a) {
        Value request = a[0];
        createDlgWait(request);
        return Value();
    });
    AddMethod(c, "GETINSTANCEFROMID", [](Value& self, Arguments& a) {
        Value list = instances(self);
        return FindById(list, "NIDINSTANCE", a[0]);
    });
    AddMethod(c, "DELINSTANCE", [](Value& self, Arguments& a) {
        // A non-numeric id removes nothing and gives false; a numeric one gives true whether or
        // not it matched.
        if (!a[0].isNumber()) return Value::logical(false);
        Value list = instances(self);
        RemoveById(list, "NIDINSTANCE", a[0]);
        return Value::logical(true);
    });
    AddMethod(c, "END", [](Value& self, Arguments&) {
        // END empties the queue but keeps the object, so INITEXECSYSTEM does not make a new one.
        rt::send(self, "_AINSTANCES", {Value::newArray()});
        return Value();
    });
    return &c;
}

}  // namespace

const rt::Class& Exec32Class() {
    // The class is built on first use and then reused.
    static const rt::Class* cls = makeClass();
    return *cls;
}

void INITEXECSYSTEM() {
    if (spool.isNil()) {
        spool = Exec32Class().instantiate();
        rt::send(spool, "NEW");
    }
}

void ENDEXECSYSTEM() {
    if (!spool.isNil()) rt::send(spool, "END");
}

Value OEXECSPOOL() {
    return spool;
}

bool WaitDialogOpen() {
    return openWait.dialog != nullptr;
}

}  // namespace kx::shell
