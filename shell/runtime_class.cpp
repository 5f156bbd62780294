/*
 * Finds and removes records of a run-time array by comparing a numeric member with an id, and
 * accepts ids given as text. FindById and RemoveById share one scan, which compares as doubles.
 */
#include "shell/runtime_class.h"

#include "platform/rt/array.h"
#include "platform/rt/numbers.h"

namespace kx::shell {
namespace {

// Returns a 1-based position because the array is read from 1. Zero means no match, and it is also
// the result when aList is not an array or nId is not a number.
std::size_t position(rt::Value& aList, std::string_view cMember, const rt::Value& nId) {
    if (!aList.isArray() || !nId.isNumber()) return 0;
    rt::Array& list = aList.array();
    for (std::size_t i = 1; i <= list.size(); ++i) {
        rt::Value id = rt::send(list.at(i), cMember);
        if (id.isNumber() && id.asDouble() == nId.asDouble()) return i;
    }
    return 0;
}

}  // namespace

rt::Value FindById(rt::Value& aList, std::string_view cMember, const rt::Value& nId) {
    std::size_t at = position(aList, cMember, nId);
    return at ? aList.array().at(at) : rt::Value();
}

bool RemoveById(rt::Value& aList, std::string_view cMember, const rt::Value& nId) {
    std::size_t at = position(aList, cMember, nId);
    if (!at) return false;
    rt::Array& list = aList.array();
    list.shiftOut(at);
    list.resize(list.size() - 1);
    return true;
}

rt::Value NumericId(const rt::Value& nId) {
    if (nId.isNumber()) return nId;
    if (nId.isString()) return rt::val(nId.text());
    return {};
}

}  // namespace kx::shell
