#include "web/thtml.h"

#include "tests/web/web_fixture.h"

namespace {

using kx::rt::Value;
using kx::web::THtml;

class THtmlTest : public kxtest::WebTest {
  protected:
    // What one method call appends to an empty page.
    template <class Call>
    static std::string piece(Call call) {
        THtml page("");
        call(page);
        return page.cBuffer;
    }
};

TEST_F(THtmlTest, PageWithEveryKindOfPieceMatchesTheHandWrittenFile) {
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
    page.Say(Value::string(cp("Año")));
    page.FinItalic();
    page.FinRight();
    page.End();
    EXPECT_EQ(readFile(root / "Informe.htm"), golden("thtml_page.htm"));
}

TEST_F(THtmlTest, OnlyEndGivesHeadBodyAndFoot) {
    THtml page(windowsPath(root / "Vacia.htm"));
    page.End();
    std::string expected = golden("thtml_empty.htm");
    EXPECT_EQ(readFile(root / "Vacia.htm"), expected);
    EXPECT_EQ(kx::rt::toUtf8(page.cBuffer), expected) << "the buffer holds the whole page after End";
}

TEST_F(THtmlTest, PiecesAsTheMethodsAppendThem) {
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
             p.Centrar();
             p.FinCentrar();
         })},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(THtmlTest, ColoursAsHexadecimalRedGreenBlue) {
    EXPECT_EQ(THtml::CLR(255), "#FF0000");
    EXPECT_EQ(THtml::CLR(16711680), "#0000FF");
    EXPECT_EQ(THtml::CLR(0x00A0B0C0), "#C0B0A0");
}

TEST_F(THtmlTest, AFileThatCannotBeCreatedGetsNothingWritten) {
    THtml page(windowsPath(root / "missing" / "x.htm"));
    page.Say(Value::string("x"));
    page.End();
    EXPECT_FALSE(std::filesystem::exists(root / "missing"));
    EXPECT_NE(page.cBuffer.find("x</body>"), std::string::npos);
}

}  // namespace
