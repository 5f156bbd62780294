// The engine's page and row loop over seven rows in two groups (zone, kind), on a recording device with
// hand-figured metrics (40-pixel font, 20 pixels a character). The printable area is made 980 x 780 pixels,
// so the report (Fila, 8 characters; Importe, 8, totalled) stands at column 16 of the page text, the data
// run from row 160 to row 560 and the second page starts at the sixth row's group footer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/font.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"
#include "platform/kit/print/text_sink.h"
#include "tests/platform/kit_print/recording_device.h"

namespace {

using namespace kx::print;
using kx::rt::Value;

struct Row {
    const char* zona;
    const char* tipo;
    int importe;
};

const Row kRows[] = {{"A", "x", 10}, {"A", "x", 20}, {"A", "y", 30}, {"B", "y", 40},
                     {"B", "y", 50}, {"B", "z", 60}, {"B", "z", 70}};

class ReportLoop : public testing::Test {
  protected:
    ReportLoop() : device(kxtest::recordingDevice()), report(std::make_shared<TReport>(device)) {
        device->SetSize(980, 780);
        report->nWidth = device->nHorzRes();
        report->nHeight = device->nVertRes();
        report->aFont = {kxtest::fixedFont(40)};
        report->nTitleUpLine = report->nTitleDnLine = report->nGroupLine = report->nTotalLine = 0;
        report->cPageTotal = "Suma";
        report->cGrandTotal = "General";
        report->bPreview = Block([] { return Value(); });
        report->bSkip = Block([this] {
            ++row;
            return Value();
        });
        report->AddColumn({TextBlock("Fila")},
                          {Block([this] { return Value::string("Fila " + std::to_string(row)); })}, 8);
        report->AddColumn({TextBlock("Importe")},
                          {Block([this] { return Value::integer(current().importe); })}, 8, "", 0, true);
        report->AddGroup(Block([this] { return Value::string(current().zona); }),
                         Block([this] { return Value::string(std::string("Zona ") + current().zona); }),
                         Block([this] { return Value::string(std::string("Total zona ") + closing(0)); }));
        report->AddGroup(Block([this] { return Value::string(current().tipo); }), Value(),
                         Block([this] { return Value::string(std::string("Total tipo ") + closing(1)); }));
    }

    const Row& current() const { return kRows[std::min(row, 7) - 1]; }
    // The value of the group being closed (the row has already moved on).
    std::string closing(std::size_t group) const { return report->aGroups[group]->cValue.string(); }

    ReportBlocks logged() {
        auto note = [this](const char* name) {
            return Block([this, name] {
                log.push_back(name);
                return Value();
            });
        };
        ReportBlocks blocks;
        blocks.bWhile = Block([this] { return Value::logical(row <= 7); });
        blocks.bInit = note("init");
        blocks.bEnd = note("end");
        blocks.bStartPage = note("startpage");
        blocks.bEndPage = note("endpage");
        blocks.bStartGroup = note("startgroup");
        blocks.bEndGroup = note("endgroup");
        blocks.bStartLine = note("startline");
        blocks.bEndLine = note("endline");
        blocks.bChange = note("change");
        blocks.bPostEnd = note("postend");
        blocks.bPostPage = note("postpage");
        blocks.bPostGroup = note("postgroup");
        return blocks;
    }

    std::vector<std::string> pageTexts() const {
        std::vector<std::string> texts;
        for (const Page& page : device->Pages())
            texts.push_back(PageText(page, kxtest::fixedMetrics()));
        return texts;
    }

    int row = 1;
    std::vector<std::string> log;
    std::shared_ptr<TPrinter> device;
    std::shared_ptr<TReport> report;
};

// Lines of a page text, each after the 16 blanks of the report's margin (an empty line stays empty).
std::string page(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines)
        text += (*line ? std::string(16, ' ') + line : std::string()) + "\r\n";
    return text;
}

TEST_F(ReportLoop, PrintsGroupsWithTheirTotalsAcrossTwoPages) {
    report->Activate(logged());
    EXPECT_EQ(pageTexts(),
              (std::vector<std::string>{
                  page({"Fila     Importe", "Zona A", "Fila 1         10", "Fila 2         20",
                        "Total tipo x   30", "Fila 3         30", "Total tipo y   30", "Total zona A   60",
                        "Zona B", "Fila 4         40", "Fila 5         50", "", "Suma          150"}),
                  page({"Fila     Importe", "Total tipo y   90", "Fila 6         60", "Fila 7         70",
                        "Total tipo z  130", "Total zona B  220", "", "General       280"}),
              }));
    EXPECT_EQ(log, (std::vector<std::string>{
                       "init",      "startgroup", "startpage",  "startgroup", "startline", "endline",
                       "startline", "endline",    "endgroup",   "postgroup",  "change",    "startgroup",
                       "startline", "endline",    "endgroup",   "postgroup",  "endgroup",  "postgroup",
                       "change",    "startgroup", "startgroup", "startline",  "endline",   "startline",
                       "endline",   "endgroup",   "endpage",    "postpage",   "startpage", "postgroup",
                       "change",    "startgroup", "startline",  "endline",    "startline", "endline",
                       "endgroup",  "postgroup",  "endgroup",   "postgroup",  "postend",   "endpage",
                       "postpage",  "end"}));
    EXPECT_EQ(report->nCounter, 7);
    EXPECT_EQ(report->aColumns[1]->nTotal.asInteger(), 280);
}

TEST_F(ReportLoop, SummaryPrintsOnlyGroupsAndTotals) {
    report->lSummary = true;
    report->Activate(logged());
    EXPECT_EQ(pageTexts(), (std::vector<std::string>{
                               page({"Fila     Importe", "Zona A", "Total tipo x   30", "Total tipo y   30",
                                     "Total zona A   60", "Zona B", "Total tipo y   90", "Total tipo z  130",
                                     "Total zona B  220", "", "General       280"})}));
}

TEST_F(ReportLoop, RowsFailingTheConditionAreNeitherPrintedNorTotalled) {
    ReportBlocks blocks = logged();
    blocks.bFor = Block([this] { return Value::logical(row >= 4); });
    report->Activate(blocks);
    EXPECT_EQ(pageTexts(), (std::vector<std::string>{
                               page({"Fila     Importe", "Zona B", "Fila 4         40", "Fila 5         50",
                                     "Total tipo y   90", "Fila 6         60", "Fila 7         70",
                                     "Total tipo z  130", "Total zona B  220", "", "General       220"})}));
}

TEST_F(ReportLoop, WithoutSkippingFirstTheFirstRowStartsTheGroups) {
    ReportBlocks blocks = logged();
    blocks.bFor = Block([this] { return Value::logical(row >= 4); });
    report->lSkipBeforeGroups = false;
    report->Activate(blocks);
    std::vector<std::string> texts = pageTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].substr(0, page({"Fila     Importe", "Zona A", "Total tipo x    0"}).size()),
              page({"Fila     Importe", "Zona A", "Total tipo x    0"}));
}

TEST_F(ReportLoop, TheWhileConditionEndsTheRows) {
    ReportBlocks blocks = logged();
    blocks.bWhile = Block([this] { return Value::logical(row <= 2); });
    report->Activate(blocks);
    EXPECT_EQ(pageTexts(), (std::vector<std::string>{
                               page({"Fila     Importe", "Zona A", "Fila 1         10", "Fila 2         20",
                                     "Total tipo x   30", "Total zona A   30", "", "General        30"})}));
}

TEST_F(ReportLoop, BreakOnTheSecondPageStopsWithoutEndBlockAndCancelsTheDocument) {
    ReportBlocks blocks = logged();
    blocks.bStartLine = Block([this] {
        if (report->nPage == 2) report->lBreak = true;
        return Value();
    });
    report->Activate(blocks);
    ASSERT_EQ(device->Pages().size(), 2u);
    EXPECT_EQ(pageTexts()[1], page({"Fila     Importe", "Total tipo y   90", "Fila 6         60"}));
    EXPECT_TRUE(device->lCancelled());
    for (const std::string& name : log) {
        EXPECT_NE(name, "end");
        EXPECT_NE(name, "postend");
    }
}

TEST_F(ReportLoop, AStartActionPlacesLabelsItselfPageByPage) {
    ReportBlocks blocks;
    blocks.bWhile = Block([] { return Value::logical(false); });
    blocks.bInit = Block([this] {
        report->CmSay(1, 1, "Etiqueta 1");
        report->CmSay(2, 1, "Etiqueta 2");
        report->EndPage();
        report->CmSay(1, 10, "Etiqueta 3");
        return Value();
    });
    report->Activate(blocks);
    ASSERT_EQ(device->Pages().size(), 2u);
    const auto& first = std::get<TextItem>(device->Pages()[0].aItems.at(0));
    const auto& third = std::get<TextItem>(device->Pages()[1].aItems.at(0));
    EXPECT_EQ(first.cText, "Etiqueta 1");
    EXPECT_EQ(first.rect.top, 236);  // 1 cm at 600 ppi
    EXPECT_EQ(first.rect.left, 236);
    EXPECT_EQ(device->Pages()[0].aItems.size(), 2u);
    EXPECT_EQ(third.rect.left, 2362);
    EXPECT_EQ(device->Pages()[1].aItems.size(), 1u);
}

TEST_F(ReportLoop, AFontBlockPerRowAShadowAndAGrid) {
    auto bold = kx::kit::TFont::New("Courier New", 0, -40, true);
    report->aFont.push_back(bold);
    report->aColumns[0]->bDataFont = Block([this] { return Value::integer(current().importe > 40 ? 2 : 1); });
    report->aColumns[1]->lShadow = true;
    report->aColumns[1]->lGrid = true;
    report->Activate(logged());
    std::vector<std::string> inBold;
    int shadows = 0, lines = 0;
    for (const Page& page : device->Pages()) {
        for (const PageItem& item : page.aItems) {
            if (const auto* text = std::get_if<TextItem>(&item); text && text->oFont == bold)
                inBold.push_back(text->cText);
            if (const auto* box = std::get_if<BoxItem>(&item); box && box->nFill == report->nClrShadow)
                ++shadows;
            if (std::holds_alternative<LineItem>(item)) ++lines;
        }
    }
    EXPECT_EQ(inBold, (std::vector<std::string>{"Fila 5", "Fila 6", "Fila 7"}));
    EXPECT_EQ(shadows, 7);    // behind the amount of every row
    EXPECT_EQ(lines, 2 * 7);  // left and right of it
}

TEST_F(ReportLoop, APageThatCannotHoldARowStopsWithAMessage) {
    device->SetSize(980, 200);
    report->nHeight = device->nVertRes();
    report->Activate(logged());
    EXPECT_TRUE(report->lBreak);
    EXPECT_TRUE(device->Pages().empty());
}

}  // namespace
