/*
 * Holds one replaceable hook each for windows, dialogs and links in function-local statics,
 * created on first use. Each setter swaps in the new hook and hands back the old one.
 */
#include "platform/kit/event_hooks.h"

#include <utility>

namespace kx::kit {
namespace {

EventHook& windowHook() {
    static EventHook hook;
    return hook;
}

EventHook& dialogHook() {
    static EventHook hook;
    return hook;
}

LinkHook& linkHook() {
    static LinkHook hook;
    return hook;
}

}  // namespace

EventHook SetWindowHook(EventHook bHook) {
    return std::exchange(windowHook(), std::move(bHook));
}

EventHook SetDialogHook(EventHook bHook) {
    return std::exchange(dialogHook(), std::move(bHook));
}

LinkHook SetLinkHook(LinkHook bHook) {
    return std::exchange(linkHook(), std::move(bHook));
}

const EventHook& WindowHook() {
    return windowHook();
}

const EventHook& DialogHook() {
    return dialogHook();
}

void RunLinkHook(TWindow& oWnd) {
    // An empty link hook is skipped, so RunLinkHook is harmless before any hook is set.
    if (linkHook()) linkHook()(oWnd);
}

}  // namespace kx::kit
