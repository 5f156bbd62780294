#pragma once
// A start folder with ColorW (and its index) and a report folder with Fonts, a logged-in user answered by
// name as the users' library will, the look settings as a new process has them, the manual clock for lock
// waits, and readers of the rows as another program sees them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/backend.h"
#include "platform/rt/value.h"
#include "tests/support/manual_clock.h"
#include "tests/tables/tables_fixture.h"

namespace kxtest {

// A Fonts.dbf row: number, face, bold, italic, width, height, colour.
struct FontsRow {
    int nFont;
    std::string cFace;
    bool lBold = false;
    bool lItalic = false;
    int nWidth = 0;
    int nHeight = -12;
    std::int64_t nColor = 0;
};

// What the font dialog answers: a face, sizes, weight, italic and colour.
kx::kit::FontChoice fontChoice(const std::string& cFace, int nHeight, int nWeight = 400,
                               kx::kit::Colour nColour = 0, int nWidth = 0, bool lItalic = false);

class LooksTest : public TablesTest {
  protected:
    LooksTest();
    ~LooksTest() override;

    // CCODUSER() answers this code (nothing: nobody logged in).
    static void logIn(std::optional<std::string> cCode);
    // ColorW.dbf with its tag in the start folder; a field list without some fields when given.
    void makeColorW(const std::vector<std::string>& withoutFields = {});
    // Appends a row: the given fields, the rest blank.
    void addColorRow(const std::map<std::string, kx::rt::Value>& fields);
    // Fonts.dbf with its two orders in the report folder.
    void makeFonts(const std::vector<FontsRow>& rows);
    // The rows of a table of the start folder (or of another path) as python3-dbfread reads them.
    std::string dbfread(const std::string& table) const;
    std::filesystem::path startFile(const std::string& name) const { return root / name; }
    std::filesystem::path reportFile(const std::string& name) const { return root / "inf" / name; }
    // Windows-form paths.
    std::string startPath(const std::string& name) const;
    std::string reportPath(const std::string& name) const;
    // Every value of the accessor of that name (called by name with no argument).
    static kx::rt::Value accessor(const std::string& cName);
    // A value as its type letter and contents ("N1001", "LT", "U"), for comparing answers of any type.
    static std::string describe(const kx::rt::Value& value);

    ManualClock clock;
};

}  // namespace kxtest
