/*
 * Keeps the shadow stack as a list linked through each frame's caller pointer, with the innermost
 * frame in a global, so frames must end in the reverse order of their start, as automatic objects
 * do.
 */
#include "platform/rt/frames.h"

#include "platform/rt/variables.h"

namespace kx::rt {
namespace {

CallFrame* innermost = nullptr;
std::size_t statics = 0;

}  // namespace

CallFrame::CallFrame(std::string_view routine, int line)
    : routine_(routine), line_(line), caller_(innermost) {
    innermost = this;
}

CallFrame::~CallFrame() {
    // The frame's PRIVATE variables are released before its caller becomes innermost again.
    if (!privates_.empty()) detail::releasePrivates(privates_);
    innermost = caller_;
}

CallFrame& CallFrame::param(Value value, bool secret) {
    params_.push_back(Slot{std::move(value), nullptr, secret});
    return *this;
}

CallFrame& CallFrame::local(const Value& variable, bool secret) {
    locals_.push_back(Slot{Value(), &variable, secret});
    return *this;
}

const CallFrame* currentFrame() {
    return innermost;
}

std::vector<const CallFrame*> callStack(std::size_t levels) {
    std::vector<const CallFrame*> frames;
    // Stops at the outermost frame or after `levels` frames, whichever comes first.
    for (const CallFrame* frame = innermost; frame && frames.size() < levels; frame = frame->caller())
        frames.push_back(frame);
    return frames;
}

void registerStatics(std::size_t count) {
    statics += count;
}

std::size_t staticCount() {
    return statics;
}

}  // namespace kx::rt
