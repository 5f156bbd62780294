/*
 * Holds the SET options in one SetState and lets callers read or change them by option, telling
 * registered watchers after each accepted change. logicalOption and textOption map an option to
 * its field so set() handles most options alike; Century has no field and is read from, and
 * written into, the date format.
 */
#include "platform/rt/set.h"

#include <map>

#include "platform/rt/error.h"
#include "platform/rt/text.h"

namespace kx::rt {
namespace {

SetState state;
// Ids only grow, so the map calls watchers in registration order and no id is handed out twice.
std::map<int, SetWatcher> watchers;
int nextWatcher = 1;

void notify(SetOption option) {
    // A copy: a watcher may unregister itself.
    auto current = watchers;
    for (auto& [id, watcher] : current)
        watcher(option);
}

bool* logicalOption(SetOption option) {
    switch (option) {
        case SetOption::Exact:
            return &state.exact;
        case SetOption::Fixed:
            return &state.fixed;
        case SetOption::Deleted:
            return &state.deleted;
        case SetOption::Exclusive:
            return &state.exclusive;
        case SetOption::Confirm:
            return &state.confirm;
        case SetOption::Escape:
            return &state.escape;
        case SetOption::Intensity:
            return &state.intensity;
        case SetOption::Scoreboard:
            return &state.scoreboard;
        case SetOption::Wrap:
            return &state.wrap;
        case SetOption::SoftSeek:
            return &state.softSeek;
        default:
            return nullptr;
    }
}

std::string* textOption(SetOption option) {
    switch (option) {
        case SetOption::DateFormat:
            return &state.dateFormat;
        case SetOption::Default:
            return &state.defaultFolder;
        case SetOption::Path:
            return &state.path;
        default:
            return nullptr;
    }
}

bool hasCentury() {
    return state.dateFormat.find("yyyy") != std::string::npos;
}

// Replaces the first run of 'y' with "yyyy" or "yy", so "mm/dd/yy" becomes "mm/dd/yyyy" and back;
// a format with no 'y' is left alone.
void setCentury(bool on) {
    std::string& format = state.dateFormat;
    std::size_t at = format.find('y');
    if (at == std::string::npos) return;
    std::size_t end = format.find_first_not_of('y', at);
    if (end == std::string::npos) end = format.size();
    format.replace(at, end - at, on ? "yyyy" : "yy");
}

}  // namespace

const SetState& sets() {
    return state;
}

Value set(SetOption option) {
    if (bool* flag = logicalOption(option)) return Value::logical(*flag);
    if (std::string* text = textOption(option)) return Value::string(*text);
    switch (option) {
        case SetOption::Decimals:
            return Value::integer(state.decimals);
        case SetOption::Epoch:
            return Value::integer(state.epoch);
        case SetOption::Century:
            return Value::logical(hasCentury());
        default:
            return {};
    }
}

Value set(SetOption option, const Value& value) {
    // Read before any change, so it is the answer to a nil query, a wrong type and an accepted
    // change alike.
    Value previous = set(option);
    if (value.isNil()) return previous;
    bool wrongType = false;
    if (bool* flag = logicalOption(option)) {
        if (value.isLogical())
            *flag = value.asLogical();
        else
            wrongType = true;
    } else if (std::string* text = textOption(option)) {
        // Date formats are kept in lower case so the 'y' and "yyyy" searches also match a format
        // given as "DD/MM/YYYY".
        if (value.isString())
            *text = option == SetOption::DateFormat ? lower(value.text()) : value.string();
        else
            wrongType = true;
    } else if (option == SetOption::Century) {
        if (value.isLogical())
            setCentury(value.asLogical());
        else
            wrongType = true;
    } else if (value.isNumber()) {
        int n = static_cast<int>(value.asInteger());
        // Decimals are clamped to 0..20 (25 stores 20, -3 stores 0); Epoch takes the number as it
        // is.
        if (option == SetOption::Decimals) state.decimals = n < 0 ? 0 : n > 20 ? 20 : n;
        if (option == SetOption::Epoch) state.epoch = n;
    } else {
        wrongType = true;
    }
    if (wrongType) {
        Value args[] = {previous, value};
        // The handler's answer is dropped: the option keeps its value and no watcher is told.
        argumentError(2020, "SET", args);
        return previous;
    }
    notify(option);
    // Century rewrote the date format, so watchers of DateFormat hear of it as well.
    if (option == SetOption::Century) notify(SetOption::DateFormat);
    return previous;
}

void resetSets() {
    state = SetState{};
    // Only these six options are announced after a reset.
    notify(SetOption::DateFormat);
    notify(SetOption::Epoch);
    notify(SetOption::Deleted);
    notify(SetOption::Exact);
    notify(SetOption::Default);
    notify(SetOption::Path);
}

int watchSets(SetWatcher watcher) {
    watchers[nextWatcher] = std::move(watcher);
    return nextWatcher++;
}

void unwatchSets(int id) {
    watchers.erase(id);
}

}  // namespace kx::rt
