// The look settings before any load, through their names as the window classes call them, through the
// kit's look hook, and the user font.

#include <cmath>

#include "host/hooks.h"
#include "host/print_hooks.h"
#include "looks/look_settings.h"
#include "looks/user_font.h"
#include "looks/value_guards.h"
#include "platform/kit/font.h"
#include "platform/kit/look.h"
#include "platform/kit/print/runtime_objects.h"
#include "platform/rt/array.h"
#include "platform/rt/operators.h"
#include "platform/rt/registry.h"
#include "tests/looks/looks_fixture.h"

namespace kx::looks {
namespace {

using rt::Value;

// Each test starts from the fixture's reset settings, with no ColorW row loaded.
class LookSettings : public kxtest::LooksTest {};

Value n(std::int64_t value) {
    return Value::integer(value);
}
Value l(bool value) {
    return Value::logical(value);
}

TEST_F(LookSettings, BeforeAnyLoadEachAccessorAnswersItsFallbackWithTheClassicLookOffAndOn) {
    // `house` is the answer with the classic look off and `classic` the answer with it on. An
    // empty Value means the accessor answers nothing for that setting.
    struct Case {
        const char* cName;
        Value house;
        Value classic;
    };
    const Case cases[] = {
        {"NCLRDESKTOP", {}, {}},
        {"NCLRENA1", {}, {}},
        {"NCLRENA2", {}, {}},
        {"NCLRDISA1", {}, {}},
        {"NCLRDISA2", {}, {}},
        {"NCLRSAY", {}, {}},
        {"NFONTTITULO", {}, {}},
        {"NFONTLINEA", {}, {}},
        {"NFONTSTOTAL", {}, {}},
        {"NFONTTOTAL", {}, {}},
        {"NCLRTITULO", n(0), n(0)},
        {"NCLRLINEA", n(0), n(0)},
        {"NCLRSTOTAL", n(0), n(0)},
        {"NCLRTOTAL", n(0), n(0)},
        {"NLINESTYLE", n(5), n(5)},
        {"LCOLORBRW", l(false), l(true)},
        {"NXCLRLINE", n(0), n(0)},
        {"NCLRFHDR", n(0), n(0)},
        {"NCLRBHDR", n(13292503), n(13292503)},
        {"NCLRTEXT", n(0), n(0)},
        {"NCLRPANE", n(15396845), n(12632256)},
        {"NCLRTROW1", n(0), n(0)},
        {"NCLRPROW1", n(16777215), n(16777215)},
        {"NCLRTROW2", n(0), n(0)},
        {"NCLRPROW2", n(15396845), n(15396845)},
        {"LALTERCLR", l(true), l(true)},
        {"NHLINE", n(5), n(5)},
        {"NCLRBACKFOCUS", n(8750724), n(8750724)},
        {"NCLRFOREFOCUS", n(16777215), n(16777215)},
        {"LCLASSIC", l(false), l(true)},
    };
    for (bool classic : {false, true}) {
        // Nothing resets the classic flag between the two passes, so the house pass must run
        // first.
        if (classic) rt::callFunction("LCLASSIC", {l(true)});
        for (const Case& c : cases) {
            const Value& expected = classic ? c.classic : c.house;
            EXPECT_EQ(describe(accessor(c.cName)), describe(expected)) << c.cName << " classic " << classic;
        }
    }
}

TEST_F(LookSettings, TheKitTakesTheClassicFlagTheHouseListLookAndThePictureFromTheSettings) {
    // With nothing loaded, the kit sees the house look, an empty list look and a house background
    // picture.
    EXPECT_FALSE(kit::LookIsClassic());
    EXPECT_EQ(kit::CurrentListLook(), kit::ListLook{});
    EXPECT_NE(kit::HouseBackground(), nullptr);
    NCLRBACKFOCUS(255);
    NXCLRLINE(6842472);
    NHLINE(2);
    kit::ListLook expected;
    expected.nClrBackFocus = 255;
    expected.nClrLine = 6842472;
    expected.nHLine = 2;
    EXPECT_EQ(kit::CurrentListLook(), expected);
    // Turning the classic look on replaces the list look with the kit's classic one and takes away
    // the background picture.
    LCLASSIC(true);
    EXPECT_TRUE(kit::LookIsClassic());
    EXPECT_EQ(kit::CurrentListLook(), kit::ClassicListLook());
    EXPECT_EQ(kit::HouseBackground(), nullptr);
}

TEST_F(LookSettings, AnAccessorStoresAValueOfItsTypeAndIgnoresAnyOther) {
    // A string handed to a numeric accessor is ignored, so the 4210752 stored by the first call is
    // kept. Likewise the number 1 leaves the logical flag false.
    EXPECT_EQ(rt::callFunction("NCLRDESKTOP", {n(4210752)}).asInteger(), 4210752);
    EXPECT_EQ(rt::callFunction("NCLRDESKTOP", {Value::string("rojo")}).asInteger(), 4210752);
    EXPECT_FALSE(rt::callFunction("LALTERCLR", {l(false)}).asLogical());
    EXPECT_FALSE(rt::callFunction("LALTERCLR", {n(1)}).asLogical());
    // The list flag is kept but lists follow the classic look.
    EXPECT_FALSE(rt::callFunction("LCOLORBRW", {l(true)}).asLogical());
    EXPECT_TRUE(StoredLook(Look::ColorBrw).asLogical());
}

TEST_F(LookSettings, TheUserFontFlipsTheCallersOwnArrayOnlyWhenBothSizesAreNegative) {
    // Before any load: the dialog font.
    std::shared_ptr<kit::TFont> font = OUSERFONT();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->cFaceName(), "MS Shell Dlg");
    EXPECT_EQ(font->nHeight(), -11);

    // Width -7 and height -13 are both negative, so the caller's own array is changed to 7 and 13.
    // The call answers null, and the next plain call returns the font built from the flipped
    // values.
    Value both = Value::arrayOf({Value::string("Arial"), n(-7), n(-13), l(true), l(false)});
    EXPECT_EQ(OUSERFONT(both, false), nullptr);
    font = OUSERFONT();
    EXPECT_EQ(both.array().at(2).asInteger(), 7);
    EXPECT_EQ(both.array().at(3).asInteger(), 13);
    EXPECT_EQ(font->cFaceName(), "Arial");
    EXPECT_EQ(font->nWidth(), 7);
    EXPECT_EQ(font->nHeight(), 13);
    EXPECT_TRUE(font->lBold());

    // A width of 0 is not negative, so the height -13 stays as it was in the array. The call
    // answers a font, read here through print::FontOf.
    Value widthZero = Value::arrayOf({Value::string("Arial"), n(0), n(-13), l(false), l(true)});
    font = print::FontOf(rt::callFunction("OUSERFONT", {widthZero}));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(widthZero.array().at(3).asInteger(), -13);
    EXPECT_EQ(font->nHeight(), -13);
    EXPECT_TRUE(font->lItalic());
}

TEST_F(LookSettings, PointsOfAHeightComeInQuartersOnTheScreen) {
    // The library function, the host hook and the registered NSIZE must agree on each height. The
    // sign matters: -13 gives 10 points but 13 gives 9.5.
    const std::pair<double, double> cases[] = {{-13, 10}, {-11, 8}, {13, 9.5}, {-12, 9}, {-16, 12}, {0, 0}};
    for (const auto& [nHeight, points] : cases) {
        EXPECT_EQ(NSIZE(nHeight), points) << nHeight;
        EXPECT_EQ(host::TI_NSIZE(nHeight), points) << nHeight;
        EXPECT_EQ(rt::callFunction("NSIZE", {n(std::int64_t(nHeight))}).asDouble(), points) << nHeight;
    }
}

TEST_F(LookSettings, TheGuardsAndTheComparisonAnswerAsTheHostsHooks) {
    // The pairs cover mixed types, spaces and case, partial matches and two empty Values. Each
    // registered guard must answer as the host's hook does for the same pair.
    const std::pair<Value, Value> pairs[] = {
        {Value::string(" arial  "), Value::string("ARIAL")},
        {Value::string("Arial"), Value::string("Arial Narrow")},
        {Value::string("12"), n(12)},
        {n(12), Value::string(" 12")},
        {n(12), Value::string("12abc")},
        {n(3), n(4)},
        {l(true), l(true)},
        {l(true), l(false)},
        {Value(), Value()},
    };
    for (const auto& [x, y] : pairs) {
        EXPECT_EQ(rt::callFunction("LCOMPARE", {x, y}).asLogical(), host::hooks().TI_COMPARE(x, y))
            << x.typeLetter() << y.typeLetter();
        EXPECT_EQ(rt::callFunction("LVALTOL", {x}).asLogical(), host::hooks().TI_LVALTOL(x));
        EXPECT_TRUE(
            rt::exactlyEqual(rt::callFunction("NVALTON", {x}), host::hooks().TI_NVALTON(x)).asLogical());
    }
    // The comparison ignores surrounding spaces and case, but not a longer name that merely starts
    // with the same text.
    EXPECT_TRUE(LCOMPARE(Value::string(" arial  "), Value::string("ARIAL")));
    EXPECT_FALSE(LCOMPARE(Value::string("Arial"), Value::string("Arial Narrow")));
}

}  // namespace
}  // namespace kx::looks
