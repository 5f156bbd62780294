#pragma once
// The hooks by name: every hook the library calls, registered in the run time's function registry under its
// name so that stored expressions and the subsystems reach it, and the list of who answers each. A window
// crosses as its handle (a number), nothing for none.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/registry.h"

namespace kx::host {

// Registers every hook of the Hooks interface by its name; each asks hooks() when it is called.
void RegisterHooks();
// Registers only the hooks named (a program that supplies a few, as the updater does).
void RegisterHooks(std::initializer_list<std::string_view> cNames);
// Registers a hook that something outside the Hooks interface answers (a subsystem's class, a writer),
// noting who answers it.
void AnswerHook(std::string_view cName, std::string_view cAnsweredBy, rt::Function function);

struct HookAnswer {
    std::string cName;
    std::string cAnsweredBy;  // "" when nobody answers
};
// Every hook the library calls (the Hooks interface's and the print layer's), in that order.
std::vector<HookAnswer> HookTable();
// The names nobody answers.
std::vector<std::string> MissingHooks();

}  // namespace kx::host
