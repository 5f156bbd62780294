/*
 * Defines TEXSTRUCT, a runtime class whose records keep their members as [name, value, type,
 * length] entries in an aMembers array. STRUCBEGIN, STRUCMEMBER and STRUCEND build such records,
 * nested ones included, through a static builder stack. Members are read and written through the
 * GetValue and SetValue methods, or through any unknown message, where a leading "_" marks an
 * assignment. Each write is checked against the declared type, and lGenError, true by default,
 * decides whether misses and type mismatches raise a runtime error.
 */
#include "foundation/record_object.h"

#include <vector>

#include "foundation/value_text.h"
#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/error.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::foundation {
namespace {

// Names are stored upper-cased and cut to 32 characters.
constexpr std::size_t kNameLength = 32;
// Assignments match the first 31 characters of a member name.
constexpr std::size_t kAssignedNameLength = 31;

// These are 1-based positions within each member entry, matching the 1-based indexing of rt arrays
// used throughout.
enum Entry : std::size_t { kName = 1, kValue = 2, kType = 3, kLength = 4 };

// Slot indices of the two instance variables, filled in by makeClass when the class is first
// built.
struct Slots {
    std::size_t members;
    std::size_t genError;
};
Slots slots;

rt::Value& members(rt::Value& self) {
    return self.object().slot(slots.members);
}

bool genError(rt::Value& self) {
    const rt::Value& flag = self.object().slot(slots.genError);
    // Only a logical true turns errors on; any other value counts as off.
    return flag.isLogical() && flag.asLogical();
}

std::string memberName(std::string_view name) {
    return rt::upper(rt::left(name, kNameLength));
}

// The first letter of a declared type, upper case; 0 for no type.
char typeLetter(const rt::Value& cType) {
    // A type that is not a string, or an empty string, means the member is untyped and accepts any
    // value.
    if (!cType.isString() || cType.text().empty()) return 0;
    return static_cast<char>(rt::upperChar(static_cast<unsigned char>(cType.text()[0])));
}

rt::Value defaultValue(char type, const rt::Value& given) {
    // An explicit initial value always wins, even one of another type. Otherwise 'N' gives 0, 'B'
    // gives a block returning nil, and unknown types keep nil.
    if (!given.isNil()) return given;
    switch (type) {
        case 'L':
            return rt::Value::logical(false);
        case 'N':
            return rt::Value::integer(0);
        case 'D':
            return rt::Value::emptyDate();
        case 'C':
            return rt::Value::string("");
        case 'B':
            return rt::makeBlock([](rt::Args) { return rt::Value(); });
        case 'A':
            return rt::Value::newArray();
        default:
            return given;
    }
}

rt::Value declaredLength(char type, const rt::Value& nLen) {
    // Logical and date members get the fixed lengths 1 and 8; every other type keeps the length it
    // was given, nil included.
    if (type == 'L') return rt::Value::integer(1);
    if (type == 'D') return rt::Value::integer(8);
    return nLen;
}

rt::Value raiseStructError(std::string description, std::string operation) {
    rt::Error error;
    error.subSystem = "TSTRUC";
    error.severity = rt::kError;
    error.description = std::move(description);
    error.operation = std::move(operation);
    return rt::raise(std::move(error));
}

void addMember(rt::Value& self, const rt::Value& uNames, const rt::Value& cType, const rt::Value& uValue,
               const rt::Value& nLen) {
    // Every name in a list gets the same value, type and length. Values stored here bypass
    // setValue, so they are neither type-checked nor padded.
    char type = typeLetter(cType);
    rt::Value value = defaultValue(type, uValue);
    rt::Value length = declaredLength(type, nLen);
    // Duplicate names are appended rather than merged, and every lookup then finds the first of
    // them.
    auto add = [&](const rt::Value& name) {
        members(self).array().push(
            rt::Value::arrayOf({rt::Value::string(memberName(name.text())), value, cType, length}));
    };
    if (uNames.isArray()) {
        for (const rt::Value& name : uNames.array().items())
            add(name);
    } else {
        add(uNames);
    }
}

std::string memberList(rt::Value& self) {
    std::string list;
    for (const rt::Value& entry : members(self).array().items()) {
        list += entry.array().at(kName).text();
        // Each name is followed by CR LF, the last one included.
        list += "\r\n";
    }
    return list;
}

// The member's position, 0 when missing (after the error, when errors are on).
std::size_t getMember(rt::Value& self, const rt::Value& uMember) {
    const rt::Array& entries = members(self).array();
    std::string operation;
    // A string matches by its upper-cased name cut to 32 characters and a number by its 1-based
    // position; any other value always misses.
    if (uMember.isString()) {
        std::string name = memberName(uMember.text());
        for (std::size_t i = 1; i <= entries.size(); ++i) {
            if (entries.at(i).array().at(kName).text() == name) return i;
        }
        operation = name;
    } else if (uMember.isNumber()) {
        std::int64_t position = uMember.asInteger();
        if (position >= 1 && static_cast<std::size_t>(position) <= entries.size())
            return static_cast<std::size_t>(position);
        operation = std::string(rt::ltrim(CVALTOCHAR(uMember)));
    } else {
        operation = CVALTOCHAR(uMember);
    }
    // With errors off the miss is silent, and the caller sees 0.
    if (genError(self)) raiseStructError("Structure Member does not exist", operation);
    return 0;
}

rt::Value getValue(rt::Value& self, const rt::Value& uMember) {
    std::size_t position = getMember(self, uMember);
    // A miss gives nil, so the caller cannot tell a member holding nil from a missing one.
    if (position == 0) return {};
    return members(self).array().at(position).array().at(kValue);
}

void setValue(rt::Value& self, std::size_t position, rt::Value uValue) {
    rt::Array& entry = members(self).array().at(position).array();
    char type = typeLetter(entry.at(kType));
    // A typed member accepts only values with a matching type letter; with errors off, a
    // mismatched value is dropped and the old value stays.
    if (type != 0 && type != uValue.typeLetter()) {
        if (!genError(self)) return;
        raiseStructError("Data type error " + entry.at(kName).string() + " (" + type + ")",
                         std::string(rt::ltrim(CVALTOCHAR(uValue))) + " (" + uValue.typeLetter() + ")");
    }
    const rt::Value& length = entry.at(kLength);
    // Character members with a positive length are padded with padR, so length 5 turns "ab" into
    // "ab   ".
    if (type == 'C' && uValue.isString() && length.isNumber() && length.asInteger() > 0)
        uValue = rt::Value::string(rt::padR(uValue.text(), length.asInteger()));
    entry.at(kValue) = std::move(uValue);
}

// Any message the class does not define: a member read, or an assignment when it starts with "_".
rt::Value memberByMessage(rt::Value& self, std::string_view message, rt::Args args) {
    // Reads compare the full upper-cased message with the stored names of at most 32 characters,
    // so a longer message never matches.
    std::string name = rt::upper(message);
    rt::Array& entries = members(self).array();
    if (name.starts_with("_")) {
        std::string_view assigned = std::string_view(name).substr(1);
        rt::Value uValue = args.empty() ? rt::Value() : args[0];
        for (std::size_t i = 1; i <= entries.size(); ++i) {
            // An assignment compares the text after "_" with the first 31 characters of each
            // stored name, so "_TOTAL" sets the member TOTAL.
            if (rt::left(entries.at(i).array().at(kName).text(), kAssignedNameLength) == assigned) {
                setValue(self, i, uValue);
                // The value is returned even when setValue refused it.
                return uValue;
            }
        }
        // With errors on, the miss goes to the runtime's no-variable handler, under the name
        // without its "_".
        if (genError(self)) return rt::noVariable(self, assigned);
        return {};
    }
    for (const rt::Value& entry : entries.items()) {
        if (entry.array().at(kName).text() == name) return entry.array().at(kValue);
    }
    if (genError(self)) return rt::noMethod(self, name);
    return {};
}

// The single static class gets its two instance variables and its methods here; TExStructClass's
// static reference ensures this runs only once.
rt::Class& makeClass() {
    static rt::Class cls("TEXSTRUCT");
    // The slot numbers are saved for members() and genError().
    slots.members = cls.addData("aMembers", rt::Value::newArray());
    slots.genError = cls.addData("lGenError", rt::Value::logical(true));
    cls.addMethod("New", [](rt::Value& self, rt::Args) {
        // New replaces aMembers with a fresh, empty array.
        members(self) = rt::Value::newArray();
        return self;
    });
    cls.addMethod("AddMember", [](rt::Value& self, rt::Args args) {
        const rt::Arguments a(args, "ADDMEMBER");
        addMember(self, a[0], a[1], a[2], a[3]);
        return rt::Value();
    });
    cls.addMethod("MemberList",
                  [](rt::Value& self, rt::Args) { return rt::Value::string(memberList(self)); });
    cls.addMethod("GetMember", [](rt::Value& self, rt::Args args) {
        return rt::Value::integer(
            static_cast<std::int64_t>(getMember(self, rt::Arguments(args, "GETMEMBER")[0])));
    });
    cls.addMethod("GetValue", [](rt::Value& self, rt::Args args) {
        return getValue(self, rt::Arguments(args, "GETVALUE")[0]);
    });
    cls.addMethod("SetValue", [](rt::Value& self, rt::Args args) {
        const rt::Arguments a(args, "SETVALUE");
        // The value is stored only when the member is found; a miss has already raised an error,
        // or passed silently, inside getMember.
        if (std::size_t position = getMember(self, a[0])) setValue(self, position, a[1]);
        return rt::Value();
    });
    // Any message the class does not define goes to memberByMessage.
    cls.setUnknownMessage(memberByMessage);
    return cls;
}

// Holds the records under construction, innermost last. STRUCBEGIN pushes and STRUCEND pops, so
// the calls must pair up.
std::vector<rt::Value>& builderStack() {
    static std::vector<rt::Value> stack;
    return stack;
}

}  // namespace

const rt::Class& TExStructClass() {
    static const rt::Class& cls = makeClass();
    return cls;
}

rt::Value TExStruct() {
    rt::Value record = TExStructClass().instantiate();
    return rt::send(record, "NEW");
}

rt::Value STRUCBEGIN(const rt::Value& cName) {
    rt::Value record = TExStruct();
    std::vector<rt::Value>& stack = builderStack();
    // A named record opened inside another is added to the enclosing record as an "OBJECT" member
    // that holds it. The outermost record, or an unnamed one, is only pushed.
    if (!stack.empty() && !cName.isEmpty())
        addMember(stack.back(), cName, rt::Value::string("OBJECT"), record, {});
    stack.push_back(record);
    return record;
}

void STRUCMEMBER(const rt::Value& uNames, const rt::Value& cType, const rt::Value& uValue,
                 const rt::Value& nLen) {
    std::vector<rt::Value>& stack = builderStack();
    // Outside any STRUCBEGIN this call does nothing.
    if (!stack.empty()) addMember(stack.back(), uNames, cType, uValue, nLen);
}

void STRUCEND() {
    std::vector<rt::Value>& stack = builderStack();
    // A STRUCEND with no open record is ignored.
    if (!stack.empty()) stack.pop_back();
}

}  // namespace kx::foundation
