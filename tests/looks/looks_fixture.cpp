/*
 * Gives each looks test a fresh user and a fresh folder. The temporary root becomes the start
 * path, with an "inf" folder under it as the report path, and CCODUSER answers the code set by
 * logIn, which starts as "07". The tests use makeColorW, addColorRow and makeFonts to lay out
 * ColorW and Fonts in those paths. They read the tables back as text with dbfread and compare
 * settings with accessor and describe. The destructor closes every open table before it resets
 * settings, working copy and login.
 */
#include "tests/looks/looks_fixture.h"

#include <algorithm>

#include "foundation/settings.h"
#include "looks/colour_table.h"
#include "looks/look_settings.h"
#include "looks/registration.h"
#include "looks/working_copy.h"
#include "platform/db/engine.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/numbers.h"
#include "platform/rt/registry.h"
#include "tests/platform/db/db_test_support.h"

namespace kxtest {
namespace {

using kx::rt::Value;

// The logged-in code is a function-local static, so logIn and the registered CCODUSER lambda share
// one value. It carries from one test to the next unless the destructor clears it.
std::optional<std::string>& loggedIn() {
    static std::optional<std::string> code;
    return code;
}

// Builds one structure row: name, type letter, length and decimals.
Value field(const char* name, const char* type, int length, int decimals = 0) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(decimals)});
}

}  // namespace

// Builds a font choice from face, height, weight, colour, width and italic flag.
kx::kit::FontChoice fontChoice(const std::string& cFace, int nHeight, int nWeight, kx::kit::Colour nColour,
                               int nWidth, bool lItalic) {
    kx::kit::FontChoice choice;
    choice.font.cFaceName = cFace;
    choice.font.nWidth = nWidth;
    choice.font.nHeight = nHeight;
    choice.font.nWeight = nWeight;
    choice.font.lItalic = lItalic;
    choice.nColour = nColour;
    return choice;
}

LooksTest::LooksTest() {
    kx::foundation::resetSettings();
    kx::looks::registerFunctions();
    kx::looks::resetLookSettings();
    kx::looks::resetWorkingCopy();
    // CCODUSER answers an empty Value when nobody is logged in, which the looks code treats as
    // having no user.
    kx::rt::registerFunction("CCODUSER",
                             [](kx::rt::Args) { return loggedIn() ? Value::string(*loggedIn()) : Value(); });
    logIn("07");
    std::filesystem::create_directories(root / "inf");
    // Both paths end in a backslash, because startPath and reportPath add the file name straight
    // after them.
    kx::foundation::CPATHSTART(kx::os::windowsPathFromLinux(root.path()) + "\\");
    kx::foundation::CPATHINFORME(kx::os::windowsPathFromLinux(root / "inf") + "\\");
}

LooksTest::~LooksTest() {
    // Tables are closed first, so no file stays open while the next test's folder is made.
    kx::db::workspace().closeAll();
    logIn(std::nullopt);
    kx::looks::resetLookSettings();
    kx::looks::resetWorkingCopy();
    kx::foundation::resetSettings();
}

void LooksTest::logIn(std::optional<std::string> cCode) {
    loggedIn() = std::move(cCode);
}

std::string LooksTest::startPath(const std::string& name) const {
    return kx::foundation::CPATHSTART() + name;
}

std::string LooksTest::reportPath(const std::string& name) const {
    return kx::foundation::CPATHINFORME() + name;
}

// Each structure row whose name is in `withoutFields` is left out, so a test can make a table that
// lacks some fields. The table is opened to create the ColorW tag and closed again, so every later
// open starts from a closed table.
void LooksTest::makeColorW(const std::vector<std::string>& withoutFields) {
    Value structure = kx::looks::ColorWStructure();
    Value kept = Value::newArray();
    for (const Value& row : structure.array().items())
        if (std::find(withoutFields.begin(), withoutFields.end(), row.array().at(1).string()) ==
            withoutFields.end())
            kept.array().push(row);
    ASSERT_TRUE(kx::db::createTable(startPath("ColorW.dbf"), kept));
    ASSERT_TRUE(kx::db::useArea(true, startPath("ColorW.dbf"), "MAKER", false, false));
    ASSERT_TRUE(kx::db::createTag(kx::looks::kColorWTag, kx::looks::kColorWKey, kx::looks::kColorWFor));
    kx::db::workspace().closeCurrent();
}

// Appends one blank row and fills it field by field, by name. A name the table lacks fails the
// assertion and reports that name.
void LooksTest::addColorRow(const std::map<std::string, Value>& fields) {
    ASSERT_TRUE(kx::db::useArea(true, startPath("ColorW.dbf"), "FILLER", false, false));
    ASSERT_TRUE(kx::db::appendBlank());
    for (const auto& [name, value] : fields)
        ASSERT_TRUE(kx::db::fieldPut(kx::db::fieldPos(name), value)) << name;
    kx::db::workspace().closeCurrent();
}

// Fonts goes under the report path with fixed field positions 1 to 7 and two tags. The tags are a
// font number and the upper-cased face followed by the colour in ten characters.
void LooksTest::makeFonts(const std::vector<FontsRow>& rows) {
    const Value structure =
        Value::arrayOf({field("NFONT", "N", 4), field("CFACENAME", "C", 25), field("LBOLD", "L", 1),
                        field("LITALIC", "L", 1), field("NWIDTH", "N", 4), field("NHEIGHT", "N", 4),
                        field("NCOLOR", "N", 10)});
    ASSERT_TRUE(kx::db::createTable(reportPath("Fonts.dbf"), structure));
    ASSERT_TRUE(kx::db::useArea(true, reportPath("Fonts.dbf"), "MAKER", false, false));
    for (const FontsRow& row : rows) {
        ASSERT_TRUE(kx::db::appendBlank());
        kx::db::fieldPut(1, Value::integer(row.nFont));
        kx::db::fieldPut(2, Value::string(row.cFace));
        kx::db::fieldPut(3, Value::logical(row.lBold));
        kx::db::fieldPut(4, Value::logical(row.lItalic));
        kx::db::fieldPut(5, Value::integer(row.nWidth));
        kx::db::fieldPut(6, Value::integer(row.nHeight));
        kx::db::fieldPut(7, Value::integer(row.nColor));
    }
    ASSERT_TRUE(kx::db::createTag("NFONT", "NFONT"));
    ASSERT_TRUE(kx::db::createTag("FACECOLOR", "UPPER(CFACENAME)+STR(NCOLOR,10)"));
    kx::db::workspace().closeCurrent();
}

std::string LooksTest::dbfread(const std::string& table) const {
    // Reads from the root, which is the start path, so it only sees tables kept there and not the
    // report folder.
    return dbfreadRows(root / table);
}

Value LooksTest::accessor(const std::string& cName) {
    // Calls the named function with no arguments, which reads the setting without changing it.
    return kx::rt::callFunction(cName, {});
}

std::string LooksTest::describe(const Value& value) {
    // Puts the type letter before the text, so a value of the wrong type fails even when the texts
    // match. An empty Value gives just its letter.
    std::string text(1, value.typeLetter());
    if (value.isNumber()) text += kx::rt::numberText(value);
    if (value.isLogical()) text += value.asLogical() ? "T" : "F";
    if (value.isString()) text += value.string();
    return text;
}

}  // namespace kxtest
