#pragma once
// TExStruct: a record whose members are declared at run time (name, value, declared type, length) and then
// read and assigned by message, as if they were data members: send(record, "CSUBJECT") reads the member,
// send(record, "_CSUBJECT", {value}) assigns it. Records are shared by reference and may nest.
//
// Methods: NEW, ADDMEMBER(uNames, cType, uValue, nLen), MEMBERLIST, GETMEMBER(uMember), GETVALUE(uMember),
// SETVALUE(uMember, uValue); data members AMEMBERS (entries {name, value, type, length}) and LGENERROR (true:
// unknown members and wrong types raise errors; false: such calls quietly do nothing).

#include "platform/rt/object.h"
#include "platform/rt/value.h"

namespace kx::foundation {

const rt::Class& TExStructClass();
// A new record with no members (TExStruct():New()).
rt::Value TExStruct();

// The declarative builder: STRUCBEGIN starts a record (and, inside another one and given a name, adds it to
// that one as an "OBJECT" member), STRUCMEMBER adds members to the innermost record, STRUCEND finishes it.
rt::Value STRUCBEGIN(const rt::Value& cName = {});
void STRUCMEMBER(const rt::Value& uNames, const rt::Value& cType = {}, const rt::Value& uValue = {},
                 const rt::Value& nLen = {});
void STRUCEND();

}  // namespace kx::foundation
