#pragma once
// SET options: process-wide settings read by the value functions and the table engine. Watchers learn of
// every change (the table engine follows date format, epoch, deleted, exact, default folder and path).

#include <functional>
#include <string>

#include "platform/rt/value.h"

namespace kx::rt {

enum class SetOption {
    Exact,       // L: "=" compares whole strings (off: the right operand may be a prefix)
    Fixed,       // L: numbers display with Decimals decimals
    Decimals,    // N: decimals of divisions and of displays under Fixed
    DateFormat,  // C: "dd-mm-yy", "dd/mm/yy", "dd-mm-yyyy", "mm/dd/yy" ...
    Epoch,       // N: first year of the hundred that two-digit years fall into
    Century,     // L: four-digit years (changes DateFormat)
    Deleted,     // L: deleted records hidden
    Exclusive,   // L: tables open exclusively unless asked otherwise
    Confirm,     // L: a full input field waits for Enter
    Escape,      // L: Escape leaves a form
    Intensity,   // L
    Scoreboard,  // L
    Wrap,        // L: menus wrap around
    SoftSeek,    // L
    Default,     // C: default folder for tables
    Path,        // C: search path for tables
};

// The options in force, typed, for code that reads them often.
struct SetState {
    bool exact = false;
    bool fixed = false;
    int decimals = 2;
    std::string dateFormat = "mm/dd/yy";
    int epoch = 1900;
    bool deleted = false;
    bool exclusive = true;
    bool confirm = false;
    bool escape = true;
    bool intensity = true;
    bool scoreboard = true;
    bool wrap = false;
    bool softSeek = false;
    std::string defaultFolder;
    std::string path;
};

const SetState& sets();
// Set(): the option's value.
Value set(SetOption option);
// Set(option, value): stores the value (nothing stores nothing) and returns the previous one. A value of
// the wrong type is an argument error and changes nothing.
Value set(SetOption option, const Value& value);
// Back to the run time's defaults (those of SetState), telling the watchers.
void resetSets();

using SetWatcher = std::function<void(SetOption)>;
// Registers a watcher called after each change; returns its id for unwatchSets.
int watchSets(SetWatcher watcher);
void unwatchSets(int id);

}  // namespace kx::rt
