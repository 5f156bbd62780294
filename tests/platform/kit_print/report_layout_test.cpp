// The engine's default layout on a recording device whose metrics are figured by hand: a character is half
// the font's height wide (the 40-pixel font: 20 per character, the pattern "B" included) and a text is as
// high as its font. A4 without margins is 4961 x 7016 pixels at 600 ppi and 2480 x 3508 at 300 ppi; the
// report's margins are 0.2 inch (120 and 60 pixels).

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/kit/print/pen.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"
#include "tests/platform/kit_print/recording_device.h"

namespace {

using namespace kx::print;

struct Expected {
    int nRptWidth;
    int nMargin;
    std::vector<int> aPositions;
    int nTitleRow;
    int nFirstDRow;
    int nLastDRow;
};

struct LayoutCase {
    const char* name;
    int nPpi;
    std::function<void(TReport&)> build;
    Expected expected;
};

// Two chained columns of 10 and 5 characters: 200 + 20 + 100 pixels.
void twoColumns(TReport& r) {
    r.AddColumn({TextBlock("Nombre")}, {TextBlock("x")}, 10);
    r.AddColumn({TextBlock("Saldo")}, {TextBlock("1")}, 5);
}

const LayoutCase kCases[] = {
    {"chained columns, double rules", 600, twoColumns, {320, 2320, {2320, 2540}, 120, 240, 6896}},
    {"separator given",
     600,
     [](TReport& r) {
         twoColumns(r);
         r.nSeparator = 50;
     },
     {350, 2305, {2305, 2555}, 120, 240, 6896}},
    {"explicit position, then chained",
     600,
     [](TReport& r) {
         r.AddColumn({TextBlock("A")}, {TextBlock("x")}, 10);
         r.AddColumn({TextBlock("B")}, {TextBlock("x")}, 5).nCol = 3000;
         r.AddColumn({TextBlock("C")}, {TextBlock("x")}, 4);
     },
     {420, 2270, {2270, 3000, 3120}, 120, 240, 6896}},
    {"header, two title lines and a footer",
     600,
     [](TReport& r) {
         twoColumns(r);
         r.oHeader = std::make_unique<TRLine>(std::vector{TextBlock("Cabecera")}, r, RPT_LEFT);
         r.oTitle = std::make_unique<TRLine>(std::vector{TextBlock("Listado de prueba"), TextBlock("")}, r);
         r.oFooter = std::make_unique<TRLine>(std::vector{TextBlock("Pie")}, r, RPT_LEFT);
     },
     {340, 2310, {2310, 2530}, 240, 360, 6856}},
    {"totals",
     600,
     [](TReport& r) {
         twoColumns(r);
         r.aColumns[1]->lTotal = true;
     },
     {320, 2320, {2320, 2540}, 120, 240, 6796}},
    {"totals in a box",
     600,
     [](TReport& r) {
         twoColumns(r);
         r.aColumns[1]->lTotal = true;
         r.lBoxOnTotal = true;
     },
     {320, 2320, {2320, 2540}, 120, 240, 6716}},
    {"no rules around the titles",
     600,
     [](TReport& r) {
         twoColumns(r);
         r.nTitleUpLine = r.nTitleDnLine = 0;
     },
     {320, 2320, {2320, 2540}, 120, 160, 6896}},
    {"two title and data lines",
     600,
     [](TReport& r) {
         r.AddColumn({TextBlock("Nombre"), TextBlock("completo")}, {TextBlock("x"), TextBlock("y")}, 10);
         r.AddColumn({TextBlock("Saldo")}, {TextBlock("1")}, 5);
     },
     {320, 2320, {2320, 2540}, 120, 280, 6896}},
    {"closing rule without totals",
     600,
     [](TReport& r) {
         twoColumns(r);
         r.lSeparator = true;
         r.oPenHorz = TPen::New(0, 1, 0);
     },
     {320, 2320, {2320, 2540}, 120, 240, 6876}},
    {"chained columns at 300 ppi", 300, twoColumns, {320, 1080, {1080, 1300}, 60, 180, 3448}},
};

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PlacesColumnsAndRows) {
    const LayoutCase& c = GetParam();
    auto report = std::make_shared<TReport>(kxtest::recordingDevice(c.nPpi));
    report->aFont = {kxtest::fixedFont(40)};
    c.build(*report);
    report->Stabilize();
    ASSERT_TRUE(report->lStable);
    EXPECT_EQ(report->nRptWidth, c.expected.nRptWidth);
    EXPECT_EQ(report->nMargin, c.expected.nMargin);
    std::vector<int> positions;
    for (const auto& column : report->aColumns)
        positions.push_back(column->nPos);
    EXPECT_EQ(positions, c.expected.aPositions);
    EXPECT_EQ(report->nTitleRow, c.expected.nTitleRow);
    EXPECT_EQ(report->nFirstDRow, c.expected.nFirstDRow);
    EXPECT_EQ(report->nLastDRow, c.expected.nLastDRow);
}

INSTANTIATE_TEST_SUITE_P(Report, LayoutTest, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(ReportLayout, TooWideForPortraitTurnsTheDeviceToLandscape) {
    // Three columns of 100 characters: 6040 pixels, wider than 4961 and narrower than 7016.
    auto device = kxtest::recordingDevice();
    auto report = std::make_shared<TReport>(device);
    report->aFont = {kxtest::fixedFont(40)};
    for (const char* title : {"A", "B", "C"})
        report->AddColumn({TextBlock(title)}, {TextBlock("x")}, 100);
    report->bPreview = Block([] { return kx::rt::Value(); });
    report->Activate({.bWhile = Block([] { return kx::rt::Value::logical(false); })});
    EXPECT_TRUE(report->lIsNarrow);
    EXPECT_EQ(device->GetOrientation(), ORIENTATION_LANDSCAPE);
    EXPECT_EQ(report->nWidth, 7016);
    EXPECT_EQ(report->nMargin, 488);
}

TEST(ReportLayout, WithoutColumnsTheReportIsNotCreated) {
    auto report = std::make_shared<TReport>(kxtest::recordingDevice());
    report->Stabilize();
    EXPECT_FALSE(report->lCreated);
}

}  // namespace
