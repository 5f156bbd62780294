// Random appends, writes, deletes, recalls, packs, zaps and APPEND FROMs against tags of every key kind;
// after each step every tag lists exactly the qualifying rows, sorted afresh here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/db/cdx/compound_index.h"
#include "platform/db/engine.h"
#include "platform/db/table_commands.h"
#include "platform/db/tag_keys.h"
#include "platform/rt/error.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"
#include "tests/support/temp_data_root.h"

namespace kx::db {
namespace {

using rt::Value;
using rt::operator""_cp;

// The test's own model of one record, kept in step with the table; deleted mirrors the record's
// delete mark, which write() never touches.
struct Row {
    std::string name;  // C(8)
    double qty = 0;    // N(5,1)
    // A day number from rt::dayNumber, written to the table as Date{day}.
    int day = 0;       // D, as a day number
    bool flag = false;
    bool deleted = false;
};

// A tag as this test sees it: whether a row belongs, and how two rows compare.
struct Expected {
    const char* name;
    const char* key;
    const char* condition;
    bool unique;
    bool descending;
    // belongs mirrors the tag's FOR condition, and compare mirrors its key order, returning a
    // negative, zero or positive result.
    std::function<bool(const Row&)> belongs;
    std::function<int(const Row&, const Row&)> compare;
};

// NAME is C(8), so the model compares names padded with blanks to eight characters: "nu" becomes
// "nu" plus six blanks, and "" becomes eight blanks.
std::string padded(std::string text) {
    text.resize(8, ' ');
    return text;
}

// Mirrors STR(QTY, 5, 1); randomRow keeps qty between -5 and 15, so the text is always five
// characters: 15.0 gives " 15.0" and -5.0 gives " -5.0".
std::string qtyText(double qty) {
    char text[16];
    std::snprintf(text, sizeof text, "%5.1f", qty);
    return text;
}

template <class T>
int order(const T& a, const T& b) {
    // Three-way compare built from operator< alone; the bool b < a converts to 0 or 1, so order(2,
    // 1) is 1 and order(1, 1) is 0.
    return a < b ? -1 : b < a;
}

// Built once and shared by tag creation and checking, so every tag is checked in the same order as
// it was made.
const std::vector<Expected>& expectedTags() {
    static const std::vector<Expected> tags = {
        {"NAME", "UPPER(NAME)", "", false, false, [](const Row&) { return true; },
         [](const Row& a, const Row& b) {
             // Both sides are upper-cased before collating, so "ana" and "Ana" compare equal here
             // and fall back to record number order.
             return rt::collate(rt::upper(padded(a.name)), rt::upper(padded(b.name)));
         }},
        {"QTY", "QTY", "QTY > 0", false, false, [](const Row& r) { return r.qty > 0; },
         [](const Row& a, const Row& b) { return order(a.qty, b.qty); }},
        {"DAYDOWN", "DAY", ".NOT. DELETED()", false, true, [](const Row& r) { return !r.deleted; },
         [](const Row& a, const Row& b) { return order(a.day, b.day); }},
        {"NAMEQTY", "NAME + STR(QTY, 5, 1)", "", true, false, [](const Row&) { return true; },
         [](const Row& a, const Row& b) {
             // There is no UPPER in this key, so "ana" and "Ana" stay distinct; only rows with the
             // same name and the same STR text compare equal, and the unique tag keeps one of
             // them.
             return rt::collate(padded(a.name) + qtyText(a.qty), padded(b.name) + qtyText(b.qty));
         }},
        {"FLAG", "FLAG", "", false, false, [](const Row&) { return true; },
         [](const Row& a, const Row& b) { return order(a.flag, b.flag); }},
    };
    return tags;
}

class TagProperty : public ::testing::Test {
  protected:
    // Every test starts from the default SET state; TearDown closes all work areas before
    // resetting it again.
    void SetUp() override { rt::resetSets(); }
    void TearDown() override {
        workspace().closeAll();
        rt::resetSets();
    }

    // One field description as createTable takes it: name, type, length and decimals.
    Value row(const char* name, const char* type, int length, int decimals) {
        return Value::arrayOf(
            {Value::string(name), Value::string(type), Value::integer(length), Value::integer(decimals)});
    }
    // The four fields match Row's members in put() index order. Being an ASSERT in a void helper,
    // a failure here only leaves this helper.
    void create(const std::string& path) {
        ASSERT_TRUE(createTable(path, Value::arrayOf({row("NAME", "C", 8, 0), row("QTY", "N", 5, 1),
                                                      row("DAY", "D", 8, 0), row("FLAG", "L", 1, 0)})));
    }
    // The names give case, accent and empty-string ties for collation; qty runs from -5 to 15 in
    // halves, so QTY > 0 goes both ways; day is one of fifteen dates from January to March.
    Row randomRow() {
        static const std::vector<std::string> names = {"ana",   "Ana", "ÁNGEL"_cp, "ángel"_cp,
                                                       "Ñu"_cp, "nu",  "zeta",     ""};
        Row r;
        // random is the seeded member engine, not the C library function, so every run makes the
        // same sequence of steps.
        r.name = names[random() % names.size()];
        r.qty = double(int(random() % 41) - 10) / 2;
        r.day = rt::dayNumber(2011, 1 + int(random() % 3), 1 + int(random() % 5));
        r.flag = random() % 2;
        return r;
    }
    // Writes to the current record of whichever area is current, by field index, leaving the
    // delete mark alone.
    void write(const Row& r) {
        WorkArea& area = *workspace().currentArea();
        area.put(0, r.name);
        area.put(1, r.qty);
        area.put(2, Date{r.day});
        area.put(3, r.flag);
    }

    // The record numbers each tag should list, in walking order.
    std::vector<std::uint32_t> expectedOrder(const Expected& tag) {
        // Collects the record numbers of qualifying rows; index i is record i + 1, which holds
        // only because pack and zap update rows in the same order as the table.
        std::vector<std::uint32_t> recnos;
        for (std::uint32_t i = 0; i < rows.size(); ++i) {
            if (tag.belongs(rows[i])) recnos.push_back(i + 1);
        }
        // Ties are broken by record number, because std::sort is not stable and the expected walk
        // must be one exact list.
        auto before = [&](std::uint32_t a, std::uint32_t b) {
            int c = tag.compare(rows[a - 1], rows[b - 1]);
            return c < 0 || (c == 0 && a < b);
        };
        std::sort(recnos.begin(), recnos.end(), before);
        // After sorting, each run of equal keys starts with its lowest record number, and
        // std::unique keeps that one: if records 3 and 7 both hold "ana" and 2.5, only 3 is
        // listed.
        if (tag.unique) {
            recnos.erase(std::unique(recnos.begin(), recnos.end(),
                                     [&](std::uint32_t a, std::uint32_t b) {
                                         return tag.compare(rows[a - 1], rows[b - 1]) == 0;
                                     }),
                         recnos.end());
        }
        // A descending tag reverses the whole list, ties included, so two rows with the same day
        // at records 2 and 5 walk as 5 then 2.
        if (tag.descending) std::reverse(recnos.begin(), recnos.end());
        return recnos;
    }
    // Walks each tag from the top and from the bottom and compares both walks with a fresh sort.
    // Afterwards it restores natural order and the record it started on.
    void checkEveryTag(const std::string& step) {
        WorkArea& area = *workspace().currentArea();
        std::uint32_t position = area.recno();
        for (const Expected& tag : expectedTags()) {
            area.setOrder(area.orderNamed(tag.name));
            std::vector<std::uint32_t> seen;
            for (area.goTop(); !area.eof(); area.skip())
                seen.push_back(area.recno());
            ASSERT_EQ(seen, expectedOrder(tag)) << tag.name << " after " << step;
            std::vector<std::uint32_t> back;
            // Walks backwards until BOF; inserting at the front rebuilds top-to-bottom order, so
            // the two walks can be compared directly.
            for (area.goBottom(); !area.eof() && !area.bof(); area.skip(-1))
                back.insert(back.begin(), area.recno());
            ASSERT_EQ(back, seen) << tag.name << " backwards after " << step;
        }
        // Order 0 means no tag is active, so later goTo and appendBlank calls act in record order.
        area.setOrder(0);
        area.goTo(position);
    }

    kxtest::TempDataRoot root;
    std::mt19937 random{20110615};
    // The model of every record, index i standing for record i + 1.
    std::vector<Row> rows;
    // Any runtime error raised during the test becomes a test failure instead of aborting, and the
    // handler answers logical false.
    rt::ScopedErrorBlock block{[](rt::Error& error) -> Value {
        ADD_FAILURE() << "raised " << error.genCode << ": " << error.description;
        return Value::logical(false);
    }};
};

TEST_F(TagProperty, EveryTagEqualsAFreshSortAfterEachStep) {
    std::string path = (root / "Moves.dbf").string();
    create(path);
    ASSERT_TRUE(useArea(true, path, "", false, false));
    // The FLAG tag goes into the separate EXTRA bag, while the other tags go to the default one;
    // both bags are validated at the end.
    for (const Expected& tag : expectedTags())
        ASSERT_TRUE(createTag(tag.name, tag.key, tag.condition, tag.unique, tag.descending,
                              tag.name == std::string("FLAG") ? "EXTRA" : ""));
    WorkArea& area = *workspace().currentArea();
    // Each step takes choice from 0 to 99: below 30 append, below 60 write, below 75 delete, below
    // 85 recall, below 92 pack, 92 zap, and the rest append from. An empty table always appends.
    for (int step = 0; step < 400; ++step) {
        std::string what;
        int choice = int(random() % 100);
        if (rows.empty() || choice < 30) {
            what = "append";
            ASSERT_TRUE(area.appendBlank());
            // A blank model row stands for the new blank record until the random values are
            // written into both.
            rows.push_back({"", 0, 0, false, false});
            Row r = randomRow();
            write(r);
            rows.back() = r;
        } else if (choice < 60) {
            what = "write";
            std::uint32_t recno = 1 + random() % rows.size();
            area.goTo(recno);
            Row r = randomRow();
            // Writing field values does not change the delete mark, so the model keeps it.
            r.deleted = rows[recno - 1].deleted;
            write(r);
            rows[recno - 1] = r;
        } else if (choice < 75) {
            what = "delete";
            std::uint32_t recno = 1 + random() % rows.size();
            area.goTo(recno);
            area.deleteRecord();
            rows[recno - 1].deleted = true;
        } else if (choice < 85) {
            what = "recall";
            std::uint32_t recno = 1 + random() % rows.size();
            area.goTo(recno);
            area.recall();
            rows[recno - 1].deleted = false;
        } else if (choice < 92) {
            what = "pack";
            area.pack();
            // Pack drops deleted records and renumbers the rest in order; erase_if keeps order
            // too, so the indices match the new record numbers.
            std::erase_if(rows, [](const Row& r) { return r.deleted; });
        } else if (choice < 93) {
            what = "zap";
            area.zap();
            rows.clear();
        } else {
            what = "append from";
            // Each step gets its own source file name, so an earlier source is never reopened.
            std::string source = (root / ("Source" + std::to_string(step) + ".dbf")).string();
            create(source);
            // Opens the source in another area, which becomes current, so the appendBlank and
            // write calls below fill the source.
            ASSERT_TRUE(useArea(true, source, "SOURCE", false, false));
            std::vector<Row> added;
            for (int n = int(random() % 30); n > 0; --n) {
                ASSERT_TRUE(appendBlank());
                Row r = randomRow();
                write(r);
                // About one source row in four is deleted and left out of added, so the check
                // expects APPEND FROM to skip deleted source rows.
                if (random() % 4 == 0) {
                    workspace().currentArea()->deleteRecord();
                } else {
                    added.push_back(r);
                }
            }
            // Closes the source and makes area 1 current again before appending into it.
            workspace().closeCurrent();
            workspace().select(1);
            appendFrom(area, source);
            rows.insert(rows.end(), added.begin(), added.end());
        }
        checkEveryTag(std::to_string(step) + " " + what);
        // The ASSERTs inside checkEveryTag only leave that helper, so the loop stops here on the
        // first mismatch.
        if (HasFatalFailure()) return;
    }
    // The count is read before closeAll, then each bag is checked against it and the table's
    // collation.
    std::uint32_t count = area.recordCount();
    workspace().closeAll();
    for (const char* bag : {"Moves.cdx", "EXTRA.cdx"}) {
        auto index = cdx::CompoundIndex::open(cdx::openPath(root / bag, false));
        index.validate(count, &eswinCollation());
    }
}

}  // namespace
}  // namespace kx::db
