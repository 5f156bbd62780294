/*
 * Drives the TExStruct record object through the runtime's message sending. ADDMEMBER declares
 * members with a type, an optional default and an optional length; a message named after a member
 * reads it, and the same name with a leading underscore assigns it. GETVALUE, SETVALUE and
 * GETMEMBER reach members by name or by 1-based position, and the _LGENERROR flag chooses whether
 * wrong types and missing members raise errors or are passed over silently. The fixture's error
 * block collects each raised error and lets the operation go on, so tests check both the error
 * fields and the state left afterwards. The last test nests records through the STRUCBEGIN,
 * STRUCMEMBER and STRUCEND builder stack.
 */
#include "foundation/record_object.h"

#include <optional>

#include "foundation_fixture.h"
#include "platform/rt/array.h"
#include "platform/rt/error.h"

namespace kf = kx::foundation;
using kx::rt::Value;

namespace {

Value txt(std::string_view text) {
    return Value::string(text);
}

// Returns the descriptor array of one member; at() counts from 1 here, so position 1 is the first
// declared member, and in each descriptor element 3 holds the type name and element 4 the length.
Value entry(Value& record, std::size_t position) {
    return kx::rt::send(record, "AMEMBERS").array().at(position);
}

}  // namespace

class RecordObject : public kxtest::FoundationTest {
  protected:
    // Records every error raised and answers nothing.
    std::vector<kx::rt::Error> errors;
    // The handler keeps a copy of each error and returns nil; tests rely on the failing operation
    // then going on.
    kx::rt::ScopedErrorBlock catcher{[this](kx::rt::Error& e) {
        errors.push_back(e);
        return Value();
    }};
};

TEST_F(RecordObject, DeclaredTypesGiveDefaultsAndLengths) {
    Value record = kf::TExStruct();
    // The length 5 given here is not kept: the descriptor shows length 1 for a logical member, and
    // a date member shows 8.
    kx::rt::send(record, "ADDMEMBER", {txt("lFlag"), txt("LOGICAL"), Value(), Value::integer(5)});
    kx::rt::send(record, "ADDMEMBER", {txt("dDay"), txt("DATE")});
    kx::rt::send(record, "ADDMEMBER", {txt("nId"), txt("N")});
    // An array of names declares several members in one call; ADEST and ACC then hold the same
    // array reference, not two copies.
    kx::rt::send(record, "ADDMEMBER", {Value::arrayOf({txt("aDest"), txt("aCC")}), txt("ARRAY")});
    kx::rt::send(record, "ADDMEMBER", {txt("oAny"), txt("OBJECT")});

    EXPECT_EQ(entry(record, 1).array().at(4).asInteger(), 1);
    EXPECT_FALSE(kx::rt::send(record, "LFLAG").asLogical());
    EXPECT_EQ(entry(record, 2).array().at(4).asInteger(), 8);
    EXPECT_TRUE(kx::rt::send(record, "DDAY").isDate());
    EXPECT_EQ(kx::rt::send(record, "NID").asInteger(), 0);
    EXPECT_TRUE(kx::rt::send(record, "ADEST").sameReference(kx::rt::send(record, "ACC")));
    EXPECT_TRUE(kx::rt::send(record, "OANY").isNil());
    // Names come back upper-cased, in declaration order, each followed by CRLF, with the two array
    // members listed separately.
    EXPECT_EQ(kx::rt::send(record, "MEMBERLIST").text(), "LFLAG\r\nDDAY\r\nNID\r\nADEST\r\nACC\r\nOANY\r\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecordObject, TextMembersArePaddedOrCutToTheirLength) {
    Value record = kf::TExStruct();
    kx::rt::send(record, "ADDMEMBER", {txt("cCode"), txt("CHARACTER"), Value(), Value::integer(5)});
    // Assigning "abc" to a CHARACTER member of length 5 pads it to "abc  "; SETVALUE finds "ccode"
    // regardless of case and cuts "abcdefg" to "abcde".
    kx::rt::send(record, "_CCODE", {txt("abc")});
    EXPECT_EQ(kx::rt::send(record, "CCODE").text(), "abc  ");
    kx::rt::send(record, "SETVALUE", {txt("ccode"), txt("abcdefg")});
    EXPECT_EQ(kx::rt::send(record, "GETVALUE", {Value::integer(1)}).text(), "abcde");
}

TEST_F(RecordObject, WrongTypeIsAnErrorOrIgnored) {
    Value record = kf::TExStruct();
    kx::rt::send(record, "ADDMEMBER", {txt("cSubject"), txt("CHARACTER"), txt("old")});

    // With errors off, the number assigned to a CHARACTER member is dropped and "old" stays.
    kx::rt::send(record, "_LGENERROR", {Value::logical(false)});
    kx::rt::send(record, "_CSUBJECT", {Value::integer(7)});
    EXPECT_EQ(kx::rt::send(record, "CSUBJECT").text(), "old");
    EXPECT_TRUE(errors.empty());

    // With errors on, the description names the member and its declared type letter, and the
    // operation shows the value and its type letter, as in "7 (N)".
    kx::rt::send(record, "_LGENERROR", {Value::logical(true)});
    kx::rt::send(record, "_CSUBJECT", {Value::integer(7)});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].subSystem, "TSTRUC");
    EXPECT_EQ(errors[0].severity, kx::rt::kError);
    EXPECT_EQ(errors[0].description, "Data type error CSUBJECT (C)");
    EXPECT_EQ(errors[0].operation, "7 (N)");
    // The handler returned: the assignment went on.
    EXPECT_EQ(kx::rt::send(record, "CSUBJECT").asInteger(), 7);
}

TEST_F(RecordObject, MissingMembers) {
    Value record = kf::TExStruct();
    kx::rt::send(record, "ADDMEMBER", {txt("nId"), txt("NUMERIC"), Value::integer(3)});
    EXPECT_EQ(kx::rt::send(record, "nid").asInteger(), 3);  // messages are matched in upper case

    // Four errors follow in order: GETMEMBER beyond the one member (operation "2"), GETVALUE of an
    // unknown name (operation upper-cased to "NOTHER"), reading an unknown member (subCode 1004)
    // and assigning one (subCode 1005).
    EXPECT_EQ(kx::rt::send(record, "GETMEMBER", {Value::integer(2)}).asInteger(), 0);
    EXPECT_TRUE(kx::rt::send(record, "GETVALUE", {txt("nOther")}).isNil());
    kx::rt::send(record, "NOTHER");
    kx::rt::send(record, "_NOTHER", {Value::integer(1)});
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].description, "Structure Member does not exist");
    EXPECT_EQ(errors[0].operation, "2");
    EXPECT_EQ(errors[1].operation, "NOTHER");
    EXPECT_EQ(errors[2].subCode, 1004);
    EXPECT_EQ(errors[3].subCode, 1005);

    errors.clear();
    // With errors off, the same misses answer nil and raise nothing.
    kx::rt::send(record, "_LGENERROR", {Value::logical(false)});
    EXPECT_TRUE(kx::rt::send(record, "NOTHER").isNil());
    EXPECT_TRUE(kx::rt::send(record, "GETVALUE", {Value::integer(9)}).isNil());
    kx::rt::send(record, "_NOTHER", {Value::integer(1)});
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecordObject, AssignmentMatchesTheFirst31CharactersOfAName) {
    Value record = kf::TExStruct();
    std::string name(32, 'X');
    // The declared name is 32 X followed by YZ, 34 characters; MEMBERLIST shows only the 32 X, so
    // the stored name is cut to 32.
    kx::rt::send(record, "ADDMEMBER", {txt(name + "YZ")});
    // The setter message carries only 31 X and still reaches the member, since assignment compares
    // the first 31 characters.
    kx::rt::send(record, "_" + std::string(31, 'X'), {Value::integer(4)});
    EXPECT_EQ(kx::rt::send(record, "GETVALUE", {Value::integer(1)}).asInteger(), 4);
    EXPECT_EQ(kx::rt::send(record, "MEMBERLIST").text(), name + "\r\n");
}

TEST_F(RecordObject, BuilderNestsNamedRecords) {
    // A named STRUCBEGIN while another record is open adds the new record to the open one as an
    // OBJECT member; STRUCMEMBER always goes to the innermost open record.
    Value outer = kf::STRUCBEGIN(txt("Mail"));
    kf::STRUCMEMBER(txt("nId"), txt("NUMERIC"));
    Value inner = kf::STRUCBEGIN(txt("oFiles"));
    kf::STRUCMEMBER(txt("cName"), txt("CHARACTER"));
    kf::STRUCEND();
    // The unnamed record is not added to outer: outer lists only three members, and this one lists
    // none.
    Value unnamed = kf::STRUCBEGIN();
    kf::STRUCEND();
    // With inner and the unnamed record closed, outer is innermost again and takes lAutoSend.
    kf::STRUCMEMBER(txt("lAutoSend"), txt("LOGICAL"));
    kf::STRUCEND();
    kf::STRUCEND();  // an empty stack: nothing happens

    EXPECT_EQ(kx::rt::send(outer, "MEMBERLIST").text(), "NID\r\nOFILES\r\nLAUTOSEND\r\n");
    EXPECT_TRUE(kx::rt::send(outer, "OFILES").sameReference(inner));
    EXPECT_EQ(entry(outer, 2).array().at(3).text(), "OBJECT");
    EXPECT_EQ(kx::rt::send(unnamed, "MEMBERLIST").text(), "");
}
