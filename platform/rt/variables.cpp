/*
 * Keeps one process-wide map from each name to a deque of bindings: publics go to the front,
 * privates to the back, and lookups read the back. So the latest private hides the rest, and a
 * public is seen only while no private of its name exists.
 */
#include "platform/rt/variables.h"

#include <deque>

#include "platform/rt/error.h"
#include "platform/rt/frames.h"
#include "platform/rt/names.h"

namespace kx::rt {
namespace {

struct Binding {
    Value value;
    const CallFrame* owner = nullptr;
    bool isPublic = false;
};

// Per name, the bindings from the outermost (a public one, when there is one) to the innermost; a deque so
// that pointers to values survive the declarations that follow.
NameMap<std::deque<Binding>>& bindings() {
    static NameMap<std::deque<Binding>> all;
    return all;
}

}  // namespace

void declarePublic(std::string_view name, Value initial) {
    auto& stack = bindings()[upper(name)];
    // Only the front is checked; a new public goes in front, so privates already declared keep
    // hiding it.
    if (!stack.empty() && stack.front().isPublic) return;
    stack.push_front(Binding{std::move(initial), nullptr, true});
}

void declarePrivate(std::string_view name, Value initial) {
    auto* frame = const_cast<CallFrame*>(currentFrame());
    auto& stack = bindings()[upper(name)];
    // A repeat in the same frame assigns instead of stacking, so each name enters privates_ at
    // most once per frame.
    if (!stack.empty() && !stack.back().isPublic && stack.back().owner == frame) {
        stack.back().value = std::move(initial);
        return;
    }
    stack.push_back(Binding{std::move(initial), frame, false});
    if (frame) frame->privates_.push_back(upper(name));
}

Value* findVariable(std::string_view name) {
    auto& all = bindings();
    auto it = all.find(name);
    if (it == all.end() || it->second.empty()) return nullptr;
    return &it->second.back().value;
}

Value variable(std::string_view name) {
    if (Value* found = findVariable(name)) return *found;
    return raise(standardError(GenCode::NoVariable, 1003, name));
}

void assignVariable(std::string_view name, Value value) {
    if (Value* found = findVariable(name))
        *found = std::move(value);
    else
        declarePrivate(name, std::move(value));
}

void releaseAllVariables() {
    bindings().clear();
}

namespace detail {
void releasePrivates(const std::vector<std::string>& names) {
    auto& all = bindings();
    // Pops the innermost binding of each name, newest declaration first, which relies on inner
    // frames having released theirs already. A name left with no bindings leaves the map.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        auto it = all.find(*name);
        if (it == all.end() || it->second.empty()) continue;
        it->second.pop_back();
        if (it->second.empty()) all.erase(it);
    }
}
}  // namespace detail

}  // namespace kx::rt
