/*
 * Tests SET options: set returns the value from before the change, watchers hear each change until
 * unwatched, Century rewrites the date format, and a value of the wrong kind is refused with an
 * error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/rt/set.h"
#include "rt_fixture.h"

using namespace kx::rt;
using kxtest::num;
using kxtest::txt;

class Sets : public kxtest::RtTest {};

// The epoch starts at 1900, and a one-argument set only reads. The date format is stored
// lower-cased. Setting Deleted to NIL stores nothing and tells no watcher, and Exact is set after
// unwatching, so only two changes arrive.
TEST_F(Sets, SetReturnsThePreviousValueAndTellsWatchers) {
    std::vector<SetOption> changes;
    int id = watchSets([&](SetOption option) { changes.push_back(option); });
    EXPECT_EQ(set(SetOption::Epoch, num(1920)).asInteger(), 1900);
    EXPECT_EQ(set(SetOption::Epoch).asInteger(), 1920);
    EXPECT_EQ(sets().epoch, 1920);
    set(SetOption::DateFormat, txt("DD-MM-YY"));
    EXPECT_EQ(sets().dateFormat, "dd-mm-yy");
    set(SetOption::Deleted, Value());  // nothing stores nothing
    unwatchSets(id);
    set(SetOption::Exact, Value::logical(true));
    EXPECT_EQ(changes, (std::vector<SetOption>{SetOption::Epoch, SetOption::DateFormat}));
}

// Century turns the two-digit year of the date format into four digits, and turning it off brings
// back two.
TEST_F(Sets, CenturyRewritesTheDateFormat) {
    set(SetOption::DateFormat, txt("dd-mm-yy"));
    set(SetOption::Century, Value::logical(true));
    EXPECT_EQ(sets().dateFormat, "dd-mm-yyyy");
    EXPECT_TRUE(set(SetOption::Century).asLogical());
    set(SetOption::Century, Value::logical(false));
    EXPECT_EQ(sets().dateFormat, "dd-mm-yy");
}

TEST_F(Sets, AValueOfTheWrongTypeChangesNothing) {
    set(SetOption::Exact, num(1));
    EXPECT_FALSE(sets().exact);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].genCode, 1);
}
