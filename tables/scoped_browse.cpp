/*
 * Forwards each member as a same-named message to the wrapped object; cAlias and cField answer
 * empty for any non-string reply, the bounds pass through as given, and Refresh adds logical true.
 */
#include "tables/scoped_browse.h"

#include "platform/rt/object.h"

namespace kx::tables {
namespace {

std::string textOf(const rt::Value& value) {
    return value.isString() ? value.string() : std::string();
}

}  // namespace

std::string ObjectBrowse::cAlias() {
    return textOf(rt::send(oBrw_, "cAlias"));
}

std::string ObjectBrowse::cField() {
    return textOf(rt::send(oBrw_, "cField"));
}

rt::Value ObjectBrowse::uValue1() {
    return rt::send(oBrw_, "uValue1");
}

rt::Value ObjectBrowse::uValue2() {
    return rt::send(oBrw_, "uValue2");
}

void ObjectBrowse::BugUp() {
    rt::send(oBrw_, "BugUp");
}

void ObjectBrowse::Refresh() {
    rt::send(oBrw_, "Refresh", {rt::Value::logical(true)});
}

}  // namespace kx::tables
