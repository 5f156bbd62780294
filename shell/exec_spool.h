#pragma once
// The program-run spool TKXExec32: a run-time object that asks the panel to run programs and calls the
// requester back with (id, result) when the panel answers. Data member AINSTANCES; methods NEW, NEWEXE32,
// NEWGENERIC, READINFO, HANDLEEVENT, RUNINSTANCE, RUNSINGLEINSTANCE, CREATEDLGWAIT, GETINSTANCEFROMID,
// DELINSTANCE, END. A request is a record "oInstance" (NIDINSTANCE, NMSGTYPE, CFULLPATH, CDIREXEC, CPROGID,
// CFUNCNAME, CPARAMS, LWAITRUN, BCALLBACK, LAUTOEXEC, LSHOWPROGRESS).
//
// A request that waits for its result does so behind a dialog nobody can close, which closes when the
// result comes; it is not opened when no panel runs, closes when the send fails or the panel's window goes
// (then no callback comes).

#include "platform/rt/object.h"
#include "platform/rt/value.h"

namespace kx::shell {

const rt::Class& Exec32Class();

void INITEXECSYSTEM();
void ENDEXECSYSTEM();
rt::Value OEXECSPOOL();

// Whether a wait dialog is open (tests).
bool WaitDialogOpen();

}  // namespace kx::shell
