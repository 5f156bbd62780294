// Labels: each line's variables replaced once and only in the format's own text; the selected cards laid
// out on pages, two across and four rows a page as the seed format has them; the seed format printed to a
// PDF file read back for its positions.

#include <cmath>
#include <filesystem>
#include <sstream>

#include "agenda/agenda_session.h"
#include "agenda/agenda_tables.h"
#include "agenda/agenda_window.h"
#include "agenda/label_printing.h"
#include "agenda/locate_dialog.h"
#include "host/destination_dialog.h"
#include "looks/alias_fields.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/font.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/page.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"
#include "platform/os/windows_path.h"
#include "platform/rt/block.h"
#include "tests/agenda/agenda_fixture.h"
#include "tests/platform/kit_print/command_output.h"
#include "tests/platform/kit_print/print_environment.h"

namespace kx::agenda {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;
using rt::Value;

class LabelPrinting : public kxtest::AgendaTest {
  protected:
    // The agenda over cards "C1".."Cn" (keys K1.., postal codes P1..), the first `selected` marked.
    void open(int cards, int selected) {
        // Cards C1..Cn become records 2..n+1 after the example card, so marking runs from record 2
        // to selected+1. For example, open(10, 3) marks C1, C2 and C3.
        CREAAGENDA();
        std::vector<std::vector<std::string>> rows;
        for (int n = 1; n <= cards; ++n)
            rows.push_back({"C" + std::to_string(n), "K" + std::to_string(n), "P" + std::to_string(n)});
        addCards(rows);
        ASSERT_TRUE(db::useArea(true, startPath("Agenda.dbf"), "MARK", false, false));
        db::WorkArea& area = *db::workspace().currentArea();
        for (int n = 2; n <= selected + 1; ++n) {
            db::goTo(area, std::uint32_t(n));
            db::fieldPut(area, db::fieldPos(area, "lSelect"), Value::logical(true));
        }
        db::workspace().closeCurrent();
        AGENDA();
        ASSERT_NE(window(), nullptr);
    }
    // The texts of every page laid out by the seed format on a device that keeps its pages.
    std::vector<std::vector<print::TextItem>> laidOut() {
        // The device keeps its pages (last argument true), and the preview block does nothing.
        // There are no title lines and one column, bWhile answers .F., and bInit runs DOPRINT with
        // format 1, so all the labels come from DOPRINT.
        auto device = std::make_shared<print::TPrinter>("Etiquetas", print::Paper{}, nullptr, true);
        auto report = std::make_shared<print::TReport>(device);
        report->bPreview = rt::makeBlock([](rt::Args) { return Value(); });
        auto font = kit::TFont::New("Arial", 0, -10);
        report->aFont = {font};
        report->nTitleUpLine = report->nTitleDnLine = 0;
        report->AddColumn({}, {print::TextBlock(" ")}, 76);
        print::ReportBlocks blocks;
        blocks.bWhile = rt::makeBlock([](rt::Args) { return Value::logical(false); });
        blocks.bInit = rt::makeBlock([&](rt::Args) { return Value::logical(DOPRINT(1, *report, font)); });
        report->Activate(blocks);
        std::vector<std::vector<print::TextItem>> pages;
        // Only text items are kept, so the counts are of printed lines.
        for (const print::Page& page : device->Pages()) {
            pages.emplace_back();
            for (const print::PageItem& item : page.aItems)
                if (const auto* text = std::get_if<print::TextItem>(&item)) pages.back().push_back(*text);
        }
        return pages;
    }
    // A field of the first added card, written under its lock.
    void putOnFirstCard(const char* cField, const std::string& cValue) {
        db::WorkArea& area = *db::workspace().area(AliasOf(kSlotAgenda));
        // Record 2 is the first added card. Its lock is taken before PutField and all locks are
        // released afterwards.
        db::goTo(area, 2);
        ASSERT_TRUE(db::lockRecord(area));
        looks::PutField(AliasOf(kSlotAgenda), cField, Value::string(cValue));
        area.unlockAll();
    }
    // Device pixels to millimetres: pixels × 25.4 / kDevicePpi.
    static double mm(int pixels) { return pixels * 25.4 / print::kDevicePpi; }
};

TEST_F(LabelPrinting, EachVariableIsReplacedOnceAndOnlyInTheFormatsOwnText) {
    ScopedHeadless headless;
    open(1, 0);
    putOnFirstCard("cApellidos", "PEREZ <NIF>");
    putOnFirstCard("cNif", "12345678Z");
    // Fields print at their padded widths: cApellidos is 35 wide, so "PEREZ <NIF>" (11 characters)
    // gets 24 spaces. cNif (15) gives 9 + 6, and cClave (5) turns K1 into "K1   ".
    const std::string name = "PEREZ <NIF>" + std::string(24, ' ');
    const std::string nif = "12345678Z" + std::string(6, ' ');
    struct Case {
        std::string cLine, cPrinted;
    };
    // Each variable is replaced once, in the format text only. The <NIF> inside the name stays, a
    // second <NOMBRE> stays literal, and an unknown <OTRA> is kept.
    for (const Case& c :
         {Case{"<NOMBRE> - <NIF>", name + " - " + nif}, Case{"<NOMBRE><NOMBRE>", name + "<NOMBRE>"},
          Case{"<OTRA> <CLAVE>", "<OTRA> K1   "}, Case{"Fijo", "Fijo"}})
        EXPECT_EQ(LabelLine(c.cLine), c.cPrinted) << c.cLine;
}

TEST_F(LabelPrinting, TheSelectedCardsFillTwoAcrossAndFourRowsAPage) {
    struct Case {
        int selected;
        std::vector<std::size_t> textsPerPage;
    };
    // Each label prints the seed format's three non-empty lines, and a page holds 2 × 4 labels,
    // i.e. 24 texts. Nine cards move one label (3 texts) onto a second page, and no selection
    // gives no pages.
    for (const Case& c :
         {Case{0, {}}, Case{1, {3}}, Case{2, {6}}, Case{3, {9}}, Case{8, {24}}, Case{9, {24, 3}}}) {
        ScopedHeadless headless;
        open(10, c.selected);
        std::vector<std::size_t> counts;
        for (const auto& page : laidOut())
            counts.push_back(page.size());
        EXPECT_EQ(counts, c.textsPerPage) << c.selected;
        // Each case starts over: the window and areas are closed and Agenda.dbf/.cdx removed, so
        // the next open recreates them.
        closeWindow();
        db::workspace().closeAll();
        for (const char* file : {"Agenda.dbf", "Agenda.cdx"})
            std::filesystem::remove(startFile(file));
    }
}

TEST_F(LabelPrinting, TheSeedFormatPlacesItsLinesAtItsMillimetres) {
    ScopedHeadless headless;
    // Three marked cards give two labels in the first row and one in the second.
    open(3, 3);
    const auto pages = laidOut();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> placed;
    for (const print::TextItem& t : pages[0]) {
        std::ostringstream line;
        line << std::lround(mm(t.rect.top)) << " " << std::lround(mm(t.rect.left)) << " "
             << t.cText.substr(0, t.cText.find_last_not_of(' ') + 1);
        placed.push_back(line.str());
    }
    // Seed geometry in mm: the first label at 10,10 and the second across at 113 (10 + width 100 +
    // gap 3). The next row is at 63 (10 + height 50 + gap 3), and lines are 6 apart (16, 22).
    EXPECT_EQ(placed, (std::vector<std::string>{
                          "10 10 NOMBRE CLIENTE: C1", "10 113 NOMBRE CLIENTE: C2",
                          "16 10 DOMICILIO CLIENTE:", "16 113 DOMICILIO CLIENTE:", "22 10 CODIGO POSTAL: P1",
                          "22 113 CODIGO POSTAL: P2", "63 10 NOMBRE CLIENTE: C3",
                          "69 10 DOMICILIO CLIENTE:", "75 10 CODIGO POSTAL: P3"}));
}

TEST_F(LabelPrinting, TheSeedFormatPrintedToAPdfFile) {
    kxtest::PrintEnvironment env;
    const std::filesystem::path pdf = root / "etiquetas.pdf";
    // Picks destination ID_DESTINO_FIRST + 2, confirms with OK and gives the PDF path in Windows
    // form.
    ScopedHeadless headless(Script()
                                .Click(host::ID_DESTINO_FIRST + 2)
                                .Click(kit::IDOK)
                                .ChooseFile(os::windowsPathFromLinux(pdf)));
    open(3, 3);
    EXPECT_TRUE(LABELPRINT(1, nullptr, list()));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::filesystem::create_directories("artifacts");
    std::filesystem::copy_file(pdf, "artifacts/agenda_etiquetas.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    // pdftotext -bbox lists each word with its box in points.
    const std::string boxes = kxtest::commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
    // Words with their top left in points: "NOMBRE" of the first label at 10 mm, of the second at 113 mm.
    auto at = [&](const std::string& word, std::size_t nth) {
        // Finds the nth occurrence of ">word<" and reads xMin and yMin from the <word tag before
        // it, converted from points to mm (× 25.4 / 72).
        std::size_t pos = 0;
        for (std::size_t n = 0; n <= nth; ++n)
            pos = boxes.find(">" + word + "<", pos + 1);
        const std::size_t tag = boxes.rfind("<word", pos);
        double xMin = 0, yMin = 0;
        std::sscanf(boxes.c_str() + tag, "<word xMin=\"%lf\" yMin=\"%lf\"", &xMin, &yMin);
        return std::pair{xMin * 25.4 / 72, yMin * 25.4 / 72};
    };
    const auto first = at("NOMBRE", 0), second = at("NOMBRE", 1), third = at("NOMBRE", 2);
    EXPECT_NEAR(first.first, 10, 1);
    EXPECT_NEAR(first.second, 10, 1);
    // The same geometry as the laid-out test: 103 mm across (113 − 10), 53 down (63 − 10) and 6
    // between lines.
    EXPECT_NEAR(second.first - first.first, 103, 1);
    EXPECT_NEAR(third.second - first.second, 53, 1);
    EXPECT_NEAR(at("DOMICILIO", 0).second - first.second, 6, 1);
}

TEST_F(LabelPrinting, AFormatWithoutItsGeometryIsNotFoundAndPrintsNothing) {
    ScopedHeadless headless;
    open(1, 1);
    // The seed tables hold only format 1, so format 9 is not found, nothing prints and "Formato no
    // encontrado" is shown.
    EXPECT_FALSE(LABELPRINT(9, nullptr, list()));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().cText, "Formato no encontrado");
    EXPECT_EQ(shown.back().cTitle, kxtest::cp(" Atención"));
}

}  // namespace
}  // namespace kx::agenda
