// The kit's .bmp files as another program reads them: wx's own bitmap reader, without a display.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

#include "platform/kit/bmp_writer.h"
#include "platform/kit/image.h"
#include "tests/support/temp_data_root.h"

namespace kx::kit {
namespace {

TEST(BmpFiles, WxReadsTheKitsBitmapsPixelForPixel) {
    wxInitializer wx;
    ASSERT_TRUE(wx.IsOk());
    kxtest::TempDataRoot root;
    // Odd widths pad their rows; the colours tell the channels and the rows' order apart.
    for (Size size : {Size{5, 3}, Size{8, 2}, Size{1, 1}}) {
        auto picture = Image::Blank(size.cx, size.cy, Rgb(10, 20, 30));
        cairo_t* cr = cairo_create(picture->Surface());
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 0, 1, 1);  // the top left pixel red
        cairo_fill(cr);
        cairo_destroy(cr);
        std::filesystem::path file = root / ("p" + std::to_string(size.cx) + ".bmp");
        ASSERT_TRUE(SaveBmp(*picture, file));
        wxImage read;
        ASSERT_TRUE(read.LoadFile(file.string(), wxBITMAP_TYPE_BMP)) << file;
        ASSERT_EQ(read.GetWidth(), size.cx);
        ASSERT_EQ(read.GetHeight(), size.cy);
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                Colour c = picture->PixelAt(x, y);
                EXPECT_EQ(Rgb(read.GetRed(x, y), read.GetGreen(x, y), read.GetBlue(x, y)), c)
                    << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace kx::kit
