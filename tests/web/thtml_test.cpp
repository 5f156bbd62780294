/*
 * Checks the HTML page builder THtml: whole pages written on End against golden files, the exact
 * fragment each method appends, colour conversion, a file that cannot be created, numbered
 * pictures in the private picture folder and a captured window's size. The fixture points
 * XDG_STATE_HOME into the test's own folder for the test's life and then restores or removes it,
 * so pictures land under root/state. piece works because a page with an empty name starts with an
 * empty buffer, so what it returns is exactly what the one call appended.
 */
#include "web/thtml.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/os/state_folder.h"
#include "tests/web/web_fixture.h"

namespace {

using kx::rt::Value;
using kx::web::THtml;
namespace kit = kx::kit;

class THtmlTest : public kxtest::WebTest {
  protected:
    // The user's state folder (and so the picture folder) inside the test's folder.
    THtmlTest() {
        // The previous value is kept only when one was set, so the destructor can tell restoring
        // it from unsetting it.
        if (const char* home = std::getenv("XDG_STATE_HOME")) saved_ = home;
        setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    }
    ~THtmlTest() override {
        if (saved_) {
            setenv("XDG_STATE_HOME", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_STATE_HOME");
        }
    }

    // What one method call appends to an empty page.
    template <class Call>
    static std::string piece(Call call) {
        THtml page("");
        call(page);
        return page.cBuffer;
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(THtmlTest, PageWithEveryKindOfPieceMatchesTheHandWrittenFile) {
    // Every builder method is used at least once, so the whole output after End can be compared
    // byte for byte with the hand-written golden page.
    THtml page(windowsPath(root / "Informe.htm"), "Informe <1>");
    page.H1();
    page.Say(Value::string("Resumen"));
    page.FinH1();
    page.Tabla();
    page.Linea();
    page.Celda("top", "left", 30);
    page.Say(Value::string("Total"), 1, 2);
    page.FinCelda();
    page.Celda();
    page.Say(Value::string("a<b & c"), 3, 1);
    page.FinCelda();
    page.FinLinea();
    page.FinTabla();
    page.Centrar();
    page.Negrita();
    page.SayEx("Base");
    page.FinNegrita();
    page.FinCentrar();
    page.Destaca("Base imponible", "IMPON", 255);
    page.NL();
    page.Link("Ver", "http://example.com/?a=1&b=2", "Ir \"ya\"");
    page.Color(16711680);
    page.Say(Value::integer(7));
    page.FinColor();
    page.Image("c.bmp", 20, 10, true);
    page.Right();
    page.Italic();
    // THtml takes CP1252 text, so the UTF-8 literal is converted first.
    page.Say(Value::string(cp("Año")));
    page.FinItalic();
    page.FinRight();
    page.End();
    EXPECT_EQ(kxtest::fileText(root / "Informe.htm"), golden("thtml_page.htm"));
}

TEST_F(THtmlTest, OnlyEndGivesHeadBodyAndFoot) {
    THtml page(windowsPath(root / "Vacia.htm"));
    page.End();
    std::string expected = golden("thtml_empty.htm");
    EXPECT_EQ(kxtest::fileText(root / "Vacia.htm"), expected);
    // The file matches the golden text as it is, while the buffer needs toUtf8 first: the buffer
    // holds CP1252 and the file holds its UTF-8 form.
    EXPECT_EQ(kx::rt::toUtf8(page.cBuffer), expected) << "the buffer holds the whole page after End";
}

TEST_F(THtmlTest, PiecesAsTheMethodsAppendThem) {
    // Each case names the call, the fragment expected and what piece got. For Say, nPad 1 puts
    // nCount non-breaking spaces before the text, 2 after it and 3 on both sides; nCount 0, or any
    // other nPad, adds none. Destaca finds the word without regard to case ("IMPON" finds
    // "impon"), keeps the text's own spelling inside the span and colours it with CLR(255),
    // #FF0000. A word that is not found leaves the text unchanged.
    struct Case {
        const char* what;
        std::string expected;
        std::string got;
    } cases[] = {
        {"Say nPad 1 nCount 2", "&nbsp;&nbsp;Total",
         piece([](THtml& p) { p.Say(Value::string("Total"), 1, 2); })},
        {"Say nPad 2", "Total&nbsp;", piece([](THtml& p) { p.Say(Value::string("Total"), 2, 1); })},
        {"Say nPad 3 nCount 1", "&nbsp;Total&nbsp;",
         piece([](THtml& p) { p.Say(Value::string("Total"), 3, 1); })},
        {"Say nCount 0", "Total", piece([](THtml& p) { p.Say(Value::string("Total"), 3, 0); })},
        {"Say other nPad", "Total", piece([](THtml& p) { p.Say(Value::string("Total"), 4, 2); })},
        {"Say a logical", ".t.", piece([](THtml& p) { p.Say(Value::logical(true)); })},
        {"Say escapes", "&lt;script&gt;", piece([](THtml& p) { p.Say(Value::string("<script>")); })},
        {"Celda with width", "<td valign =\"top\" align =\"left\" width=\"30\">",
         piece([](THtml& p) { p.Celda("top", "left", 30); })},
        {"Celda()", "<td valign =\"\" align =\"\">", piece([](THtml& p) { p.Celda(); })},
        {"Destaca", "Base <span style=\"color: #FF0000\">impon</span>ible",
         piece([](THtml& p) { p.Destaca("Base imponible", "IMPON", 255); })},
        {"Destaca without the word", "Base imponible",
         piece([](THtml& p) { p.Destaca("Base imponible", "cuota", 255); })},
        {"BackColor", "<span style=\"background-color: #00FF00\">x</span>", piece([](THtml& p) {
             p.BackColor(0x00FF00);
             p.Say(Value::string("x"));
             p.FinBackColor();
         })},
        {"Image without border", "<img src=\"a b.bmp\" width=\"3\" height=\"4\" border=\"0\" alt=\"\">",
         piece([](THtml& p) { p.Image("a b.bmp", 3, 4, false); })},
        {"FinCentrar opens a paragraph", "<p align=\"center\"><p>", piece([](THtml& p) {
             // Ending a centred paragraph appends a plain <p>, so Centrar followed by FinCentrar
             // gives two opening tags.
             p.Centrar();
             p.FinCentrar();
         })},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

// CLR reads the integer with red in the low byte, as Windows colours are stored. So 255 is red,
// 16711680 (0xFF0000) is blue, and 0xA0B0C0 gives red C0, green B0 and blue A0.
TEST_F(THtmlTest, ColoursAsHexadecimalRedGreenBlue) {
    EXPECT_EQ(THtml::CLR(255), "#FF0000");
    EXPECT_EQ(THtml::CLR(16711680), "#0000FF");
    EXPECT_EQ(THtml::CLR(0x00A0B0C0), "#C0B0A0");
}

// End does not create the missing folder, yet the buffer still ends with the text just before
// </body>.
TEST_F(THtmlTest, AFileThatCannotBeCreatedGetsNothingWritten) {
    THtml page(windowsPath(root / "missing" / "x.htm"));
    page.Say(Value::string("x"));
    page.End();
    EXPECT_FALSE(std::filesystem::exists(root / "missing"));
    EXPECT_NE(page.cBuffer.find("x</body>"), std::string::npos);
}

// Pictures go to the user's private picture folder, numbered by one counter for the whole process; a number
// another file holds is passed over, never written through.
TEST_F(THtmlTest, PicturesAreNumberedFilesOfThePrivatePictureFolder) {
    std::filesystem::path folder = kx::os::userStateFolder() / "pictures";
    THtml page("");
    kit::HGdi red = kit::BitmapHandle(kit::Image::Blank(3, 2, kit::Rgb(255, 0, 0)));
    page.HImage(red);
    std::string first = page.cBuffer;
    // 10 is the length of "/pictures/", so at points at the picture's number.
    std::size_t at = first.find("/pictures/") + 10;
    int number = std::stoi(first.substr(at));
    EXPECT_EQ(number, 2) << "the run's first picture";
    EXPECT_EQ(first.substr(0, at), "<img src=\"file://" + folder.string() + "/");
    EXPECT_EQ(first.substr(at),
              std::to_string(number) + ".bmp\" width=\"3\" height=\"2\" border=\"1\" alt=\"\">");
    auto picture = kit::Image::FromFile(folder / (std::to_string(number) + ".bmp"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->PixelAt(2, 1), kit::Rgb(255, 0, 0));
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The picture folder is readable, writable and searchable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A file made by hand at the next number must be passed over. The second page takes number +
    // 2, and the hand-made file keeps its contents.
    std::string taken = std::to_string(number + 1) + ".bmp";
    { std::ofstream(folder / taken) << "otro"; }
    THtml second("");
    second.HImage(red);
    EXPECT_NE(second.cBuffer.find("/" + std::to_string(number + 2) + ".bmp"), std::string::npos)
        << second.cBuffer;
    EXPECT_EQ(kxtest::fileText(folder / taken), "otro");

    THtml none("");
    // 0xDEAD is neither a bitmap nor a window handle, so neither HImage nor WImage appends
    // anything.
    none.HImage(0xDEAD);
    none.WImage(0xDEAD);
    EXPECT_EQ(none.cBuffer, "") << "no picture, no image";
    kit::DeleteObject(red);
}

TEST_F(THtmlTest, AWindowIsTakenAtTheGivenScale) {
    auto dialog = kit::TDialog::NewInMemory(50, 50, 150, 250, "Captura");
    kit::Rect client = dialog->GetCliRect();
    THtml page("");
    // The script runs WImage while the dialog is up, then presses Escape to close it so that
    // Activate returns.
    kit::headless::ScopedHeadless headless(
        kit::headless::Script().Run([&] { page.WImage(dialog->hWnd); }).Key(kit::VK_ESCAPE));
    dialog->Activate();
    // No scale is passed, and the expected size is half the client size rounded up: a client width
    // of 145 gives (145 + 1) / 2 = 73.
    EXPECT_NE(page.cBuffer.find(" width=\"" + std::to_string((client.width() + 1) / 2) + "\" height=\"" +
                                std::to_string((client.height() + 1) / 2) + "\" border=\"1\""),
              std::string::npos)
        << page.cBuffer;
}

}  // namespace
