#pragma once
// Methods of this library's run-time classes, reading their arguments as registered functions do.

#include <functional>
#include <string>
#include <string_view>

#include "platform/rt/arguments.h"
#include "platform/rt/object.h"

namespace kx::shell {

using MethodBody = std::function<rt::Value(rt::Value& self, rt::Arguments& a)>;

inline void AddMethod(rt::Class& cls, std::string_view cName, MethodBody body) {
    cls.addMethod(cName, [name = std::string(cName), body = std::move(body)](rt::Value& self, rt::Args args) {
        rt::Arguments a(args, name);
        try {
            return body(self, a);
        } catch (rt::Arguments::Refused& refused) {
            return std::move(refused.answer);
        }
    });
}

// The first record of a list whose numeric member equals nId; nothing when none.
rt::Value FindById(rt::Value& aList, std::string_view cMember, const rt::Value& nId);
// Removes the first record whose member equals nId; whether one was removed.
bool RemoveById(rt::Value& aList, std::string_view cMember, const rt::Value& nId);
// An id given as a number or as the text of one; nothing for anything else.
rt::Value NumericId(const rt::Value& nId);

}  // namespace kx::shell
