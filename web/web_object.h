#pragma once
// TKXWeb as the run time sees it, so that a writer in stored code or a host hook can use it, and the reply
// actions (DELETETHISDOCUMENT, DOEXPLORE) can be called by name with it: a run-time object standing for the
// C++ object, answering its members and methods by message.

#include <memory>

#include "platform/rt/value.h"

namespace kx::web {

class TKXWeb;

rt::Value WebObject(std::shared_ptr<TKXWeb> web);
std::shared_ptr<TKXWeb> WebOf(const rt::Value& value);

}  // namespace kx::web
