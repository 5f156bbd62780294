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

}  // namespace
}  // namespace kx::kit
