#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/kit/font.h"
#include "platform/kit/print/file_device.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"
#include "platform/rt/text.h"
#include "tests/platform/kit_print/command_output.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_data_root.h"

namespace {

using namespace kx::print;
using kx::rt::Value;
using namespace kx::rt::literals;

// Nine rows in three groups of three, each group ejecting its page: three pages of "Courier New" (a
// character is 120 pixels wide at 200 pixels high), two left-aligned columns of 10 characters.
void listing(const std::shared_ptr<TPrinter>& device) {
    auto report = std::make_shared<TReport>(device);
    report->aFont = {kx::kit::TFont::New("Courier New", 0, -200)};
    report->oTitle = std::make_unique<TRLine>(std::vector{TextBlock("Listado de prueba")}, *report, RPT_LEFT);
    int row = 1;
    const char* names[] = {"Año", "Núñez", "Peña"};
    report->AddColumn(
        {TextBlock("Nombre")}, {Block([&] {
            return Value::string(kx::rt::toCp1252(names[(row - 1) % 3]) + " " + std::to_string(row));
        })},
        10);
    report->AddColumn({TextBlock("Importe")}, {TextBlock("1.234,50 €"_cp)}, 10, "", RPT_LEFT);
    report->AddGroup(Block([&] { return Value::integer((row - 1) / 3); }), {}, {}, true);
    report->bSkip = Block([&] {
        ++row;
        return Value();
    });
    report->Activate({.bWhile = Block([&] { return Value::logical(row <= 9); })});
}

std::string golden(const std::string& name) {
    std::ifstream in(std::string(std::getenv("KX_SOURCE_DIR")) + "/tests/platform/kit_print/golden/" + name,
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Corner {
    double x = -1;
    double y = -1;
};

// The top left corner of the first word of that text in `pdftotext -bbox` output.
Corner corner(const std::string& bbox, const std::string& word) {
    std::size_t end = bbox.find(">" + word + "</word>");
    Corner at;
    if (end == std::string::npos) return at;
    std::size_t line = bbox.rfind("<word", end);
    std::sscanf(bbox.c_str() + line, "<word xMin=\"%lf\" yMin=\"%lf\"", &at.x, &at.y);
    return at;
}

class Readers : public testing::Test {
  protected:
    std::string path(const char* name) const { return (root / name).string(); }
    kxtest::TempDataRoot root;
};

// pdftotext lays the data lines' second column out one blank nearer than the titles', though both stand at
// 304.8 points (the -bbox check below); the golden is what it reads.
TEST_F(Readers, PdftotextReadsTheListingAsWritten) {
    listing(FileDevice(path("l.pdf")));
    EXPECT_EQ(kxtest::commandOutput("pdftotext -layout " + path("l.pdf") + " -"),
              golden("listing_pdftotext.txt"));
    EXPECT_NE(kxtest::commandOutput("pdfinfo " + path("l.pdf")).find("Pages:           3\n"),
              std::string::npos);
    std::string words = kxtest::commandOutput("pdftotext -bbox -f 1 -l 1 " + path("l.pdf") + " -");
    EXPECT_NEAR(corner(words, "Importe").x, 304.8, 0.1);
    EXPECT_NEAR(corner(words, "1.234,50").x, 304.8, 0.1);
}

TEST_F(Readers, TheTextDeviceWritesCp1252LinesAndFormFeeds) {
    listing(FileDevice(path("l.txt")));
    std::string expected;
    for (char c : kx::rt::toCp1252(golden("listing_text_device.txt"))) {
        if (c == '\n') expected += '\r';
        expected += c;
    }
    EXPECT_EQ(kxtest::fileText(root / "l.txt"), expected);
}

TEST_F(Readers, PagesAreA4InBothOrientationsWithTheFacesEmbedded) {
    for (bool landscape : {false, true}) {
        std::string file = path(landscape ? "h.pdf" : "v.pdf");
        auto device = FileDevice(file);
        if (landscape) device->SetLandscape();
        device->CmSay(1, 1, "Marca", kx::kit::TFont::New("Arial", 0, -100));
        ASSERT_TRUE(device->End());
        EXPECT_NE(kxtest::commandOutput("pdfinfo " + file)
                      .find(landscape ? "Page size:       841.92 x 595.32 pts (A4)"
                                      : "Page size:       595.32 x 841.92 pts (A4)"),
                  std::string::npos);
        std::string fonts = kxtest::commandOutput("pdffonts " + file);
        EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
        EXPECT_NE(fonts.find("TrueType          WinAnsi          yes"), std::string::npos) << fonts;
    }
}

TEST_F(Readers, OneCentimetreIsOneCentimetreFromThePrintableOrigin) {
    auto device = FileDevice(path("m.pdf"));
    device->CmSay(1, 1, "Marca", kx::kit::TFont::New("Arial", 0, -100));
    ASSERT_TRUE(device->End());
    Corner mark = corner(kxtest::commandOutput("pdftotext -bbox " + path("m.pdf") + " -"), "Marca");
    EXPECT_NEAR(mark.x, 28.35, 0.5);
    EXPECT_NEAR(mark.y, 28.35, 0.5);
}

TEST_F(Readers, PngAndPostScriptHaveAPagePerPage) {
    listing(FileDevice(path("l.png")));
    for (const char* page : {"l.png", "l-2.png", "l-3.png"})
        EXPECT_EQ(kxtest::fileText(root / page).substr(1, 3), "PNG") << page;
    EXPECT_FALSE(std::filesystem::exists(root / "l-4.png"));
    listing(FileDevice(path("l.ps")));
    EXPECT_EQ(kxtest::commandOutput("grep -c '^%%Page: ' " + path("l.ps")), "3\n");
}

TEST_F(Readers, AnUnwritableTargetGivesNoDeviceContextAndSaysWhy) {
    auto device = FileDevice(path("missing/l.pdf"));
    EXPECT_EQ(device->hDC, 0u);
    EXPECT_EQ(device->nError, 3);
    EXPECT_NE(device->cProblem.find("No se puede escribir el fichero"), std::string::npos);
}

TEST_F(Readers, ACancelledDocumentLeavesTheTargetAsItWas) {
    std::ofstream(root / "l.pdf") << "old";
    auto device = FileDevice(path("l.pdf"));
    device->CmSay(1, 1, "Marca");
    device->Cancel();
    device->End();
    EXPECT_EQ(kxtest::fileText(root / "l.pdf"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()), {}), 1);
}

TEST_F(Readers, AMissingFaceIsReplacedOnceAndSaidSo) {
    auto device = FileDevice(path("f.pdf"));
    testing::internal::CaptureStderr();
    device->CmSay(1, 1, "Uno", kx::kit::TFont::New("Fuente Inexistente", 0, -100));
    device->CmSay(2, 1, "Dos", kx::kit::TFont::New("Fuente Inexistente", 0, -100));
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(device->End());
    std::size_t first = said.find("La fuente Fuente Inexistente no está instalada; se usa ");
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("La fuente", first + 1), std::string::npos) << said;
    std::size_t name = said.find("se usa ", first) + 7;
    std::string used = said.substr(name, said.find('.', name) - name);
    std::string fonts = kxtest::commandOutput("pdffonts " + path("f.pdf"));
    std::string plain = used;
    plain.erase(std::remove(plain.begin(), plain.end(), ' '), plain.end());
    EXPECT_NE(fonts.find(plain), std::string::npos) << fonts << " / " << used;
}

TEST_F(Readers, ControlBytesPrintAsBlanks) {
    auto device = FileDevice(path("c.txt"));
    device->Say(0, 0,
                "a\tb\x01"
                "c\x7f");
    ASSERT_TRUE(device->End());
    EXPECT_EQ(kxtest::fileText(root / "c.txt"), "a b c\r\n");
}

}  // namespace
