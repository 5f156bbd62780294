#pragma once
// The mail spool TKXSpoolMsg: a run-time object (answering by message, as the HTML output and the window
// hooks call it) that keeps the mail requests sent to the panel until the panel answers each, then calls the
// requester back with (id, result) and forgets the request. Data member AMSGS; methods NEW, NEWMSG, SENDMSG,
// HANDLEEVENT, READINFO, GETMSGFROMID, DELMSG, END. A request is a record "oMsg" (NID, ADEST, ACC, ACCO,
// CSUBJECT, CMSGTEXT, AFILES, BCALLBACK, LSHOWDIALOG, LAUTOSEND).
//
// A list that its record's field cannot hold whole (an address list over 256 bytes, the attachments' list
// over 2,047) is not sent: the user is told, the request is dropped and SENDMSG answers false.

#include "platform/rt/object.h"
#include "platform/rt/value.h"

namespace kx::shell {

const rt::Class& SpoolMsgClass();

// The process's one mail spool: made once, ended when it exists, nothing before INITMAILSYSTEM.
void INITMAILSYSTEM();
void ENDMAILSYSTEM();
rt::Value OMAILSPOOL();

}  // namespace kx::shell
