/*
 * Implements the spool class and its process-wide instance. NEWMSG builds an oMsg record from
 * positional arguments, gives it a fresh id and appends it to AMSGS. SENDMSG checks the lists'
 * lengths and hands the request to the panel under a notice. HANDLEEVENT or READINFO later calls
 * the request's block with (id, result) and removes the request, found by its NID.
 */
#include "shell/mail_spool.h"

#include <chrono>
#include <string>

#include "foundation/messages.h"
#include "foundation/record_object.h"
#include "platform/kit/message_loop.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/clock.h"
#include "platform/rt/text.h"
#include "shell/cell_dialog.h"
#include "shell/mail_lists.h"
#include "shell/panel_link.h"
#include "shell/panel_records.h"
#include "shell/request_ids.h"
#include "shell/runtime_class.h"

namespace kx::shell {
namespace {

using rt::Arguments;
using rt::Value;

// How long the notice stays up after the send call returns.
constexpr std::uint32_t kNoticeMs = 3000;

Value spool;

Value text(std::string_view cText) {
    return Value::string(cText);
}

// The requests' array, shared with the object.
Value requests(Value& self) {
    return rt::send(self, "AMSGS");
}

Value newRequest() {
    Value record = foundation::STRUCBEGIN(text("oMsg"));
    auto member = [](const char* cName, const char* cType, Value value) {
        foundation::STRUCMEMBER(text(cName), text(cType), std::move(value));
    };
    // Defaults for what NEWMSG's arguments leave out: no addresses or files, a no-op callback, the
    // panel's dialog shown, no automatic send.
    member("nId", "NUMERIC", Value::integer(0));
    member("aDest", "ARRAY", Value::newArray());
    member("aCC", "ARRAY", Value::newArray());
    member("aCCO", "ARRAY", Value::newArray());
    member("cSubject", "CHARACTER", text("Asunto"));
    member("cMsgText", "CHARACTER", text(" "));
    member("aFiles", "ARRAY", Value::newArray());
    member("bCallBack", "BLOCK", rt::makeBlock([](rt::Args) { return Value(); }));
    member("lShowDialog", "LOGICAL", Value::logical(true));
    member("lAutoSend", "LOGICAL", Value::logical(false));
    foundation::STRUCEND();
    return record;
}

// What a list's field cannot hold whole, or nothing when every list fits.
std::optional<std::string> listTooLong(Value& request) {
    // An address list may fill kAddressField exactly, while the attachments' XML must be shorter
    // than kFilesField.
    for (const char* list : {"ADEST", "ACC", "ACCO"})
        if (JoinedList(rt::send(request, list)).size() > kAddressField)
            return "la lista de direcciones ocupa más de 256 caracteres";
    if (ARRAY2XML(rt::send(request, "AFILES")).size() >= kFilesField)
        return "la lista de ficheros adjuntos ocupa más de 2047 caracteres";
    return std::nullopt;
}

bool flag(Value& request, const char* cMember) {
    Value value = rt::send(request, cMember);
    // A member that is not a logical counts as false.
    return value.isLogical() && value.asLogical();
}

// The notice shown while the panel takes the mail, and the messages served meanwhile.
void noticeWhileSending(const std::function<void()>& bSend) {
    auto notice = CellDialog(3, 30, "", kNoticeStyle);
    CellSay(*notice, 0.5, 1, "Enviando mensaje, espere....");
    notice->Activate({.lCentered = true, .lModal = false});
    bSend();
    std::uint32_t start = rt::clock().tickCount();
    // Messages are pumped every 10 ms during the wait, so pending window messages are served while
    // the notice shows.
    while (rt::clock().tickCount() - start < kNoticeMs) {
        kit::SysRefresh();
        rt::clock().sleep(std::chrono::milliseconds(10));
    }
    notice->End();
}

Value sendMsg(Value& self, const Value& nId) {
    Value list = requests(self);
    if (list.array().size() == 0) return Value::logical(false);
    // Without a numeric id, the last request added is sent; an id with no request answers nil.
    Value id = nId.isNumber() ? nId : rt::send(list.array().at(list.array().size()), "NID");
    Value request = FindById(list, "NID", id);
    if (request.isNil()) return {};
    if (std::optional<std::string> tooLong = listTooLong(request)) {
        foundation::MSGSTOP(text(rt::toCp1252("El mensaje no se ha enviado: " + *tooLong + ".")));
        // The request is dropped at once, so HANDLEEVENT finds nothing for it later.
        RemoveById(list, "NID", id);
        return Value::logical(false);
    }
    // A sent request stays in the list and SENDMSG answers nil; its callback runs when the panel's
    // answer reaches HANDLEEVENT.
    noticeWhileSending([&] {
        // Address lists are padded to their field; a missing KXCC window is passed as 0.
        SENDEMAIL(id.asInteger(), ARRAY2STRING(rt::send(request, "ADEST"), kAddressField),
                  ARRAY2STRING(rt::send(request, "ACC"), kAddressField),
                  ARRAY2STRING(rt::send(request, "ACCO"), kAddressField),
                  rt::send(request, "CSUBJECT").string(), rt::send(request, "CMSGTEXT").string(),
                  ARRAY2XML(rt::send(request, "AFILES")), flag(request, "LSHOWDIALOG") ? 1 : 0, APPHWND(),
                  KXCCHWND().value_or(0));
    });
    return {};
}

Value newMsg(Value& self, Arguments& a) {
    Value request = newRequest();
    const char* members[] = {"_ADEST",  "_ACC",       "_ACCO",        "_CSUBJECT", "_CMSGTEXT",
                             "_AFILES", "_BCALLBACK", "_LSHOWDIALOG", "_LAUTOSEND"};
    // Arguments follow the order of members: NEWMSG({"a@x"}, , , "Hola") sets only ADEST and
    // CSUBJECT.
    for (std::size_t i = 0; i < std::size(members); ++i)
        if (a.given(i)) rt::send(request, members[i], {a[i]});
    Value id = Value::integer(NewRequestId());
    rt::send(request, "_NID", {id});
    requests(self).array().push(request);
    // With LAUTOSEND the request goes out before its id is returned.
    if (flag(request, "LAUTOSEND")) sendMsg(self, id);
    return id;
}

void handleEvent(Value& self, const Value& nId, const Value& nResult) {
    Value id = NumericId(nId);
    Value list = requests(self);
    Value request = FindById(list, "NID", id);
    if (request.isNil()) return;
    Value callback = rt::send(request, "BCALLBACK");
    // The callback runs before the request is removed, so it can still look the request up by id;
    // a callback that is not a block is skipped.
    if (callback.isBlock()) rt::eval(callback, {id, NumericId(nResult)});
    RemoveById(list, "NID", id);
}

const rt::Class* makeClass() {
    static rt::Class c("TKXSPOOLMSG");
    c.addData("AMSGS");
    AddMethod(c, "NEW", [](Value& self, Arguments&) {
        rt::send(self, "_AMSGS", {Value::newArray()});
        return self;
    });
    AddMethod(c, "NEWMSG", newMsg);
    AddMethod(c, "SENDMSG", [](Value& self, Arguments& a) { return sendMsg(self, a[0]); });
    AddMethod(c, "HANDLEEVENT", [](Value& self, Arguments& a) {
        handleEvent(self, a[0], a[1]);
        return Value();
    });
    AddMethod(c, "READINFO", [](Value& self, Arguments& a) {
        // MREADINFO's answer carries the id at item 1 and the result at item 2.
        Value info = MREADINFO(a.integer(0, 0));
        handleEvent(self, info.array().at(1), info.array().at(2));
        return Value();
    });
    AddMethod(c, "GETMSGFROMID", [](Value& self, Arguments& a) {
        Value list = requests(self);
        return FindById(list, "NID", a[0]);
    });
    AddMethod(c, "DELMSG", [](Value& self, Arguments& a) {
        Value list = requests(self);
        RemoveById(list, "NID", a[0]);
        return Value();
    });
    AddMethod(c, "END", [](Value& self, Arguments&) {
        // Pending requests are dropped without their callbacks.
        rt::send(self, "_AMSGS", {Value::newArray()});
        return Value();
    });
    return &c;
}

}  // namespace

const rt::Class& SpoolMsgClass() {
    static const rt::Class* cls = makeClass();
    return *cls;
}

void INITMAILSYSTEM() {
    // Only the first call makes the spool; one ended by END keeps existing and is not remade.
    if (spool.isNil()) {
        spool = SpoolMsgClass().instantiate();
        rt::send(spool, "NEW");
    }
}

void ENDMAILSYSTEM() {
    if (!spool.isNil()) rt::send(spool, "END");
}

Value OMAILSPOOL() {
    return spool;
}

}  // namespace kx::shell
