// A cell browse as it is drawn, compared with a reviewed PNG within a small tolerance: a frozen column
// scrolled past, a colour action, footers, the house list look and the grey bar of a browse without the
// focus.
#include "platform/kit/controls/cbrowse.h"
#include "platform/kit/controls/column.h"
#include "platform/kit/image.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "tests/platform/kit_browse/browse_fixture.h"
#include "tests/support/picture_compare.h"

namespace kx::kit {
namespace {

using rt::Value;

class BrowsePicture : public kxtest::BrowseTest {};

TEST_F(BrowsePicture, ACellBrowseMatchesItsReviewedPicture) {
    Value rows = Value::newArray(0);
    const char* names[] = {"Alicante", "Burgos", "Cuenca", "Girona", "Huesca", "Lugo"};
    for (int n = 0; n < 6; ++n)
        rows.array().push(Value::arrayOf({Value::string(std::to_string(n + 1)), Value::string(names[n]),
                                          Value::decimal((n - 2) * 125.5, 2, 8), Value::string("extra")}));
    auto browse = std::make_shared<TCBrowse>();
    browse->New(10, 10, 330, 160, nullptr, {}, {}, dialog.get(), "", {}, {}, nullptr, nullptr, nullptr,
                nullptr, nullptr, std::nullopt, std::nullopt, "", false, "ARRAY");
    browse->SetArray(rows);
    auto cell = [&rows, b = browse.get()](int n) {
        return rt::makeBlock([&rows, b, n](rt::Args) {
            return rows.array().at(static_cast<std::size_t>(b->nAt)).array().at(static_cast<std::size_t>(n));
        });
    };
    auto code = TColumn::New("N", cell(1), "", nullptr, nullptr, 2, 30);
    auto name = TColumn::New("Provincia", cell(2), "", nullptr, nullptr, 0, 110);
    auto amount = TColumn::New("Importe", cell(3), "@E 99,999.99", nullptr, nullptr, 1, 110);
    amount->cFooting = "627.50";
    // Negative amounts in red.
    amount->bClrFore = [&rows, b = browse.get()](int, int) -> Colour {
        return rows.array().at(static_cast<std::size_t>(b->nAt)).array().at(3).asDouble() < 0 ? 0x0000FF : 0;
    };
    auto extra = TColumn::New("Otro", cell(4), "", nullptr, nullptr, 0, 120);
    for (const auto& column : {code, name, amount, extra})
        browse->AddColumn(column);
    code->cFooting = "6";
    browse->lFooting = true;
    browse->nFreeze = 1;
    browse->nColPos = 3;  // the second column scrolled past
    browse->GoDown();
    browse->GoDown();
    auto shot = snapshot();
    ASSERT_TRUE(shot);
    EXPECT_LT(kxtest::CompareWithGolden(
                  *shot, kxtest::GoldenPicture("tests/platform/kit_browse/golden", "cell_browse.png")),
              0.005);
}

TEST_F(BrowsePicture, IconViewDrawsEachRowsPictureAndTextInAGridAndStaysOnTheSelectedRow) {
    Value rows = Value::newArray(0);
    for (int n = 1; n <= 7; ++n)
        rows.array().push(
            Value::arrayOf({Value::integer(n % 2 + 1), Value::string("Fila " + std::to_string(n))}));
    auto browse = std::make_shared<TWBrowse>();
    browse->New(10, 10, 300, 200, nullptr, {"", "Nombre"}, {20, 100}, dialog.get(), "", {}, {}, nullptr,
                nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false, "ARRAY");
    browse->SetArray(rows);
    const Colour red = 0x0000FF, green = 0x00FF00;
    browse->aBitmaps = {Image::Blank(16, 16, red), Image::Blank(16, 16, green)};
    browse->lIconView = true;
    for (int n = 0; n < 4; ++n)
        browse->GoDown();
    auto shot = snapshot();
    ASSERT_TRUE(shot);
    const Colour lit = browse->lFocused ? browse->nClrBackFocus : 0x808080;
    // Cells of 72 pixels, three across inside the border: six of the seven rows fit.
    for (int item = 1; item <= 6; ++item) {
        int left = 11 + (item - 1) % 3 * 72, top = 11 + (item - 1) / 3 * 72;
        EXPECT_EQ(shot->PixelAt(left + 36, top + 12), item % 2 ? green : red) << "item " << item;
        // The selected row's label in the selection's colour.
        EXPECT_EQ(shot->PixelAt(left + 4, top + 66) == lit, item == 5) << "item " << item;
    }
    EXPECT_EQ(browse->nAt, 5);
    EXPECT_EQ(browse->nRowPos, 5);
}

}  // namespace
}  // namespace kx::kit
