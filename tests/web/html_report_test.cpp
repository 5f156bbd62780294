// The print layer's HTML writer: a file device for a ".htm" target hands its pages to a TKXWeb.

#include "web/html_report.h"

#include "platform/kit/brush.h"
#include "platform/kit/font.h"
#include "platform/kit/image.h"
#include "platform/kit/print/file_device.h"
#include "platform/kit/print/page_writers.h"
#include "platform/kit/print/pen.h"
#include "tests/web/kxweb_fixture.h"

namespace {

using namespace kx::web;
namespace fs = std::filesystem;

class HtmlReport : public kxtest::KXWebTest {};

TEST_F(HtmlReport, APrintedReportBecomesPagesInMillimetres) {
    ASSERT_NE(kx::print::FindPageWriter("HTM"), nullptr) << "registered with the library's functions";
    // Presets the destination, so the writer puts its output in root/h/Ventas with Ventas.htm as
    // the navigation page and shows no dialog.
    deliverTo("h", "Ventas", "Ventas");
    // The device picks its page writer from the ".htm" extension, the one FindPageWriter("HTM")
    // just found.
    auto device = kx::print::FileDevice(windowsPath(root / "listado.htm"));
    // An hDC of 0 means the device did not open; cProblem says why.
    ASSERT_NE(device->hDC, 0u) << device->cProblem;
    device->cDocument = "Ventas";
    auto font = kx::kit::TFont::New("Arial", 0, -83, true);
    auto pen = kx::print::TPen::New(kx::kit::PS_SOLID, 25, 0x0000FF);
    auto brush = kx::kit::TBrush::New(0x00FF00);
    device->StartPage();
    // MmSay takes top and then left in millimetres, giving top:25.4mm and left:50.8mm in the page.
    device->MmSay(25.4, 50.8, "Total  neto", font, 0, 0x0000FF);
    // Device units run at 600 an inch, with arguments top, left, bottom, right. From (600,600) to
    // (600,1200) is a horizontal inch-long line; the expected top is 26.4 mm, a millimetre below
    // 25.4.
    device->Line(600, 600, 600, 1200, pen.get());
    // From (1200,600) to (1800,1800) gives height 600 units, 25.4 mm, and width 1200 units, 50.8
    // mm.
    device->Box(1200, 600, 1800, 1800, pen.get(), brush.get());
    // The last two arguments become width 600 (25.4 mm) and height 300 (12.7 mm) in the expected
    // style.
    device->SayBitmap(2400, 600, kx::kit::Image::Blank(4, 4, 0xFF0000), 600, 300);
    device->EndPage();
    device->StartPage();
    device->MmSay(10, 10, "Segunda", font);
    device->EndPage();
    ASSERT_TRUE(device->End());

    fs::path out = root / "h" / "Ventas";
    ASSERT_TRUE(fs::exists(out / "Ventas.htm"));
    // Two StartPage and EndPage pairs yield P0000001.htm and P0000002.htm.
    EXPECT_TRUE(fs::exists(out / "P0000002.htm"));
    EXPECT_TRUE(fs::exists(out / "I1.png")) << "the picture, copied in by AddImage";
    std::string page = kxtest::fileText(out / "P0000001.htm");
    struct Case {
        const char* what;
        const char* fragment;
    } cases[] = {
        {"the text an inch down, two from the left", "top:25.400000mm;left:50.800000mm;"},
        {"its font class", "<P CLASS=\"FNT_1\""},
        {"the font's points at 96 pixels an inch", " font-size:        13pt;"},
        {"bold", " font-weight:bold;"},
        {"its colour", "color:RGB( 255,0,0);"},
        {"blanks kept", ">Total&nbsp;&nbsp;neto</P>"},
        {"a horizontal line an inch down (and a millimetre)", "top:26.400000mm;left:25.400000mm;"},
        {"the pen's width in page pixels", "border-width:4px;"},
        {"the box, filled",
         "height:25.400000mm;width:50.800000mm;color:RGB( 0,255,0);background-color:RGB( 0,255,0);"},
        {"the picture", "height:12.700000mm;width:25.400000mm;background-image:Url('I1.png');"},
    };
    // Only the first page is searched, and a failure prints the whole page.
    for (const Case& c : cases)
        EXPECT_NE(page.find(c.fragment), std::string::npos) << c.what << "\n" << page;
    EXPECT_NE(kxtest::fileText(out / "Ventas.htm").find("<TITLE>Ventas</TITLE>"), std::string::npos);
}

}  // namespace
