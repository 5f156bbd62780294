#pragma once
// Call frames: a shadow stack of the routines running now, read by the error report. Each routine of the
// system opens a CallFrame with its name (a string literal: it is not copied), keeps its line up to date
// where it matters, and registers its parameters and the locals it wants shown. A secret frame or value
// prints as asterisks.
//
// PRIVATE variables (see variables.h) belong to the innermost frame and are released with it.

#include <string_view>
#include <vector>

#include "platform/rt/value.h"

namespace kx::rt {

class CallFrame {
  public:
    explicit CallFrame(std::string_view routine, int line = 0);
    ~CallFrame();
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

    void setLine(int line) { line_ = line; }
    // A parameter as passed (copied now).
    CallFrame& param(Value value, bool secret = false);
    // A local variable, read when the report is written (it must outlive the frame's use).
    CallFrame& local(const Value& variable, bool secret = false);
    CallFrame& markSecret() {
        secret_ = true;
        return *this;
    }

    struct Slot {
        Value copy;
        const Value* live = nullptr;
        bool secret = false;
        const Value& value() const { return live ? *live : copy; }
    };
    std::string_view routine() const { return routine_; }
    int line() const { return line_; }
    bool secret() const { return secret_; }
    const std::vector<Slot>& params() const { return params_; }
    const std::vector<Slot>& locals() const { return locals_; }
    const CallFrame* caller() const { return caller_; }

  private:
    friend void declarePrivate(std::string_view name, Value initial);
    std::string_view routine_;
    int line_;
    bool secret_ = false;
    std::vector<Slot> params_;
    std::vector<Slot> locals_;
    std::vector<std::string> privates_;
    CallFrame* caller_;
};

// The innermost frame (nullptr outside every routine).
const CallFrame* currentFrame();
// The running routines from the innermost outwards, at most `levels` of them.
std::vector<const CallFrame*> callStack(std::size_t levels = 72);

// Module statics: each module adds the number of its static variables when it starts.
void registerStatics(std::size_t count);
std::size_t staticCount();

}  // namespace kx::rt
