/*
 * Picks one of two roads for pages and mails and carries each request along it. panelRoad decides
 * from the Delivery setting and, in Auto mode, from whether KXCCHWND reports a panel window;
 * openInBrowser and sendMail branch on its answer. The panel road calls the shell's functions by
 * name and gets the spool's answer through a block. The desktop road composes the mail at once,
 * then posts the reply through a zero-delay timer, so on both roads the reply action runs later
 * from the message loop.
 */
#include "web/delivery.h"

#include <algorithm>
#include <cstdio>

#include "foundation/late_calls.h"
#include "platform/kit/timer.h"
#include "platform/os/desktop.h"
#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/clock.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "platform/rt/value.h"
#include "web/settings.h"

namespace kx::web {
namespace {

using rt::Value;

// The mail spool takes each address list as one text in a list: the addresses joined by ";", whole.
Value joinedList(const std::vector<std::string>& addresses) {
    std::string joined;
    for (const std::string& address : addresses) {
        // Skipping empty entries avoids ";;" and a leading ";": {"a", "", "b"} becomes the
        // one-element list {"a;b"}, and an empty list gives {""}.
        if (address.empty()) continue;
        if (!joined.empty()) joined += ";";
        joined += address;
    }
    return Value::arrayOf({Value::string(joined)});
}

// Runs an action from the message loop, as an answer arriving later would.
void runFromLoop(std::function<void()> action) {
    auto timer = kit::TTimer::New(0, nullptr);
    timer->bAction = [timer = timer.get(), action = std::move(action)] {
        // The timer ends itself before running the action, so the action runs once even if it
        // takes long or opens a message loop of its own.
        timer->End();
        action();
    };
    timer->Activate();
}

// Ids are tick counts, never the same twice in a process.
std::int64_t newDesktopId() {
    static std::int64_t last = 0;
    // The id moves to the tick count or one past the last id, whichever is larger. Two calls
    // within one tick of 5000 give 5000, then 5001.
    last = std::max<std::int64_t>(rt::clock().tickCount(), last + 1);
    return last;
}

std::optional<std::int64_t> sendThroughPanel(const MailRequest& mail, ReplyAction bReply) {
    // When OMAILSPOOL is not registered the call yields no object, and the mail is dropped with a
    // message on stderr.
    Value spool = foundation::callIfRegistered("OMAILSPOOL", {});
    if (!spool.isObject()) {
        std::fprintf(stderr, "HTML output: no mail spool: the mail was not sent\n");
        return std::nullopt;
    }
    Value callback = rt::makeBlock([bReply](rt::Args args) {
        rt::Arguments answer(args, "reply");
        // The spool calls back with the id in argument 0 and the result in argument 1; a missing
        // or non-numeric one reads as 0.
        if (bReply) bReply(answer.integer(0, 0), answer.integer(1, 0));
        return Value();
    });
    Value id = rt::send(spool, "NEWMSG",
                        {joinedList(mail.aTo), joinedList(mail.aCc), joinedList(mail.aBcc),
                         Value::string(mail.cSubject), Value::string(mail.cText), rt::textArray(mail.aFiles),
                         callback, Value::logical(mail.lShowDialog), Value::logical(true)});
    // An id counts only if the spool still holds a message under it; otherwise the caller gets
    // nothing to wait for.
    if (!id.isNumber() || rt::send(spool, "GETMSGFROMID", {id}).isNil()) return std::nullopt;
    return id.asInteger();
}

std::optional<std::int64_t> sendThroughDesktop(const MailRequest& mail, ReplyAction bReply) {
    os::MailRequest request{mail.aTo, mail.aCc, mail.aBcc, mail.cSubject, mail.cText, mail.aFiles};
    os::MailOutcome outcome = os::composeMail(request);
    std::int64_t id = newDesktopId();
    // The composer's outcome maps to 0 when handed over, 2 when failed and -1 for any other
    // outcome.
    std::int64_t result = outcome == os::MailOutcome::HandedOver ? 0
                          : outcome == os::MailOutcome::Failed   ? 2
                                                                 : -1;
    if (bReply) runFromLoop([bReply, id, result] { bReply(id, result); });
    return id;
}

}  // namespace

bool panelRoad() {
    switch (deliveryMode()) {
        case DeliveryMode::Panel:
            return true;
        case DeliveryMode::Desktop:
            return false;
        case DeliveryMode::Auto:
            break;
    }
    // When KXCCHWND is not registered the default 0 applies, so Auto mode falls to the desktop
    // road.
    Value panel = foundation::callIfRegistered("KXCCHWND", {}, Value::integer(0));
    return panel.isNumber() && panel.asInteger() != 0;
}

void openInBrowser(std::string_view cTarget) {
    if (panelRoad()) {
        foundation::callIfRegistered("KXCCWEBBROWSE", {Value::string(cTarget), Value::logical(false)});
        return;
    }
    os::openWithDesktop(cTarget);
}

std::optional<std::int64_t> sendMail(const MailRequest& mail, ReplyAction bReply) {
    return panelRoad() ? sendThroughPanel(mail, std::move(bReply))
                       : sendThroughDesktop(mail, std::move(bReply));
}

}  // namespace kx::web
