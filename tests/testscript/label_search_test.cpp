/*
 * Checks RectIndex against a plain scan in order. Random rectangles, some of them empty or
 * inverted, are added one at a time. After every hundred additions, firstMeeting must return for
 * random targets the same index that firstByTryingEach returns. The second test fills an in-memory
 * dialog with crowded labels and fields and builds, for each static, one zone beside it and one
 * below it. Each field's cLabel, as set by TTestPartner, must match the static that scanning those
 * zones in order picks.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/kit/binding.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_functions.h"
#include "testscript/rect_index.h"
#include "testscript/test_partner.h"
#include "testscript/window_functions.h"

namespace {

using namespace kx::kit;
using kx::rt::Value;
using kx::testscript::RectIndex;
using kx::testscript::TTestPartner;

// Reference answer: the lowest index whose rectangle meets target by INTERSECTRECT, or nullopt
// when none meets or the list is empty.
std::optional<std::size_t> firstByTryingEach(const std::vector<Rect>& rects, const Rect& target) {
    for (std::size_t n = 0; n < rects.size(); ++n)
        if (kx::testscript::INTERSECTRECT(rects[n], target)) return n;
    return std::nullopt;
}

// Small, empty, negative and very wide rectangles, close together or far apart (the grid's squares grow),
// and rectangles added after a search: the index finds what trying each in order finds.
TEST(RectIndex, FindsTheFirstRectangleMeetingAsTryingEachInOrder) {
    // A fixed seed keeps every run, and any failure, the same.
    std::mt19937 random(11);
    // Near the origin, or as far again.
    auto any = [&](int far, int size) {
        // shift is 0 or far, so with far 400000 the rectangles fall in two clusters, one near the
        // origin and one 400000 away, each spread over -150 to 449.
        int shift = int(random() % 2) * far;
        int top = shift + int(random() % 600) - 150;
        int left = shift + int(random() % 600) - 150;
        // Sizes run from -2 to size - 3, so some rectangles are empty or negative; with size 90
        // that is -2 to 87.
        return Rect::fromSize(top, left, int(random() % size) - 2, int(random() % size) - 2);
    };
    for (int far : {0, 400000}) {
        std::vector<Rect> rects;
        RectIndex index;
        int found = 0;
        for (std::size_t n = 0; n < 400; ++n) {
            rects.push_back(n % 50 == 0 ? any(far, 2000) : any(far, 90));
            // Rectangle 300 is replaced by one starting at -far and spanning 3 * far + 900, which
            // covers both clusters, so later searches always have a wide rectangle to meet.
            if (n == 300) rects.back() = Rect::fromSize(-far, -far, 3 * far + 900, 3 * far + 900);
            index.add(rects.back(), n);
            // Searches run only after rectangles 99, 199, 299 and 399, so rectangles added after a
            // search are checked too.
            if (n % 100 != 99) continue;
            for (int k = 0; k < 500; ++k) {
                Rect target = k % 100 == 0 ? any(far, 3000) : any(far, 60);
                std::optional<std::size_t> expected = firstByTryingEach(rects, target);
                // Only hits on a rectangle other than 300 are counted, so the giant one cannot
                // make the check below pass by itself.
                found += expected.has_value() && *expected != 300;
                ASSERT_EQ(index.firstMeeting(target), expected) << far << " " << n << " " << k;
            }
        }
        EXPECT_GT(found, 1000) << far;
    }
    EXPECT_EQ(RectIndex().firstMeeting(Rect::fromSize(0, 0, 10, 10)), std::nullopt);
}

// Crowded labels and fields at random: each field's label is the first static in reading order reaching
// it from beside, else the first reaching it from above.
TEST(RectIndex, FieldsAmongCrowdedStaticsTakeTheFirstThatReachesThem) {
    auto dialog = TDialog::NewInMemory(0, 0, 400, 500, "Campos");
    std::mt19937 random(5);
    std::vector<Value> values(150);
    for (int n = 0; n < 150; ++n) {
        std::string text = "L" + std::to_string(n);
        std::make_shared<TSay>()->New(
            int(random() % 370), int(random() % 470), [text] { return text; }, dialog.get(), "", nullptr,
            false, false, false, true, std::nullopt, std::nullopt, 10 + int(random() % 60), 12);
        values[n] = Value::string("    ");
        std::make_shared<TGet>()->New(int(random() % 370), int(random() % 470), SetGetBlock(values[n]),
                                      dialog.get(), 10 + int(random() % 60), 14);
    }
    auto partner = TTestPartner::New(*dialog);
    std::vector<Rect> beside, above;
    for (const auto& label : partner->aStatics) {
        Rect rect = *GetWindowRect(label.hWnd);
        beside.push_back({rect.top, rect.left, rect.bottom, rect.right + 50});
        // The zone below reaches 30 past the label's bottom but covers only its first 30 columns.
        above.push_back({rect.top, rect.left, rect.bottom + 30, rect.left + 30});
    }
    int labelled = 0;
    for (const auto& item : partner->aItems) {
        if (item->cxClassName != "TGET") continue;
        Rect field = *GetWindowRect(item->oObject);
        std::optional<std::size_t> first = firstByTryingEach(beside, field);
        // The zones beside win; the zones below are tried only when no zone beside meets the
        // field.
        if (!first) first = firstByTryingEach(above, field);
        std::string expected = first ? GetWindowText(partner->aStatics[*first].hWnd) : "";
        EXPECT_EQ(item->cLabel, expected);
        labelled += !expected.empty();
    }
    // Guards against a vacuous pass where almost no field had a label.
    EXPECT_GT(labelled, 20);
}

}  // namespace
