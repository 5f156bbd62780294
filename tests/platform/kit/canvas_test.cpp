/*
 * Tests the drawing layer without any window: how font faces are mapped and how Windows height
 * rules apply, and how DrawText measures, wraps, handles prefixes, centres and clips. It also
 * reads BMP, PNG and icon files into images and checks the system icons. Bitmaps and icons are
 * built byte by byte, so each decoded pixel can be checked against a known layout. The DrawText
 * fixture owns a 300 x 200 cairo surface that its canvases draw on and its images read back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/kit/canvas.h"
#include "platform/kit/font.h"
#include "platform/kit/icon.h"
#include "platform/kit/image.h"
#include "tests/support/temp_data_root.h"

namespace kx::kit {
namespace {

TEST(Fonts, WindowsFacesMapToMetricCompatibleFreeFonts) {
    struct Case {
        const char* face;
        const char* family;
    };
    // Face names match whatever their case, and Windows faces map to metric-compatible Liberation
    // families. A face that is already a free family maps to itself.
    for (Case c : {Case{"Arial", "Liberation Sans"}, Case{"ARIAL", "Liberation Sans"},
                   Case{"Ms Sans Serif", "Liberation Sans"}, Case{"Tahoma", "Liberation Sans"},
                   Case{"Times New Roman", "Liberation Serif"}, Case{"Courier New", "Liberation Mono"},
                   Case{"DejaVu Sans", "DejaVu Sans"}})
        EXPECT_EQ(TFont::MappedFamily(c.face), c.family) << c.face;
    // The default dialog font follows Windows: -11 asks for a character height of 11 pixels.
    EXPECT_EQ(GETDEFAULTFONTNAME(), "MS Shell Dlg");
    EXPECT_EQ(GETDEFAULTFONTHEIGHT(), -11);
}

TEST(Fonts, HeightsFollowWindowsSignRule) {
    // A negative height is the character height, so the em is exactly 11 pixels.
    auto character = TFont::New("Arial", 0, -11);
    EXPECT_DOUBLE_EQ(character->EmPixels(), 11);
    EXPECT_EQ(character->Metrics().tmHeight, 13);  // 11 plus the internal leading
    // A positive height is the cell height, so tmHeight is about 13 and the em is smaller than 13.
    auto cell = TFont::New("Arial", 0, 13);
    EXPECT_NEAR(cell->Metrics().tmHeight, 13, 1);
    EXPECT_LT(cell->EmPixels(), 13);
    auto bold = TFont::New("Arial", 0, -11, true);
    EXPECT_GT(bold->TextExtent("Proceso").cx, character->TextExtent("Proceso").cx);
    // An empty string has no width.
    EXPECT_EQ(character->TextExtent("").cx, 0);
}

class DrawTextTest : public ::testing::Test {
  protected:
    // The fixture owns both the surface and the context, and it destroys the context first.
    DrawTextTest()
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 200)), cr(cairo_create(surface)) {}
    ~DrawTextTest() override {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

TEST_F(DrawTextTest, MeasuresLinesBreaksAndWordWrapLikeWindows) {
    Canvas canvas(cr);
    auto font = TFont::New("Arial", 0, -11);
    canvas.SelectFont(font);
    int line = font->Metrics().tmHeight;
    int word = font->TextExtent("palabra").cx;
    struct Case {
        std::string text;
        int width;
        unsigned flags;
        int lines;
    };
    // A width of word + 5 leaves no room for the second word, so the text wraps. \r\n and a bare
    // \n both break a line, and DT_SINGLELINE ignores breaks. A word wider than the rectangle is
    // not split, and an empty string still counts as one line.
    for (const Case& c :
         {Case{"palabra palabra", 1000, DT_WORDBREAK, 1}, Case{"palabra palabra", word + 5, DT_WORDBREAK, 2},
          Case{"uno\r\ndos\ntres", 1000, 0, 3}, Case{"uno\r\ndos", 1000, DT_SINGLELINE, 1},
          Case{"palabralarguísima", 10, DT_WORDBREAK, 1}, Case{"", 100, DT_WORDBREAK, 1}}) {
        Rect r{0, 0, 10, c.width};
        // With DT_CALCRECT the return value is the height, and the rectangle's bottom is set to
        // it: two lines of 13 pixels give 26.
        EXPECT_EQ(canvas.DrawText(c.text, r, c.flags | DT_CALCRECT), c.lines * line) << c.text;
        EXPECT_EQ(r.bottom, c.lines * line);
    }
    Rect r{0, 0, 10, 1000};
    // An & marks the next letter and is not measured, and && draws a single &. With DT_NOPREFIX
    // the & is measured as plain text.
    canvas.DrawText("&Aceptar", r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.width(), font->TextExtent("Aceptar").cx);
    r = {0, 0, 10, 1000};
    canvas.DrawText("&&Aceptar", r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.width(), font->TextExtent("&Aceptar").cx);
    r = {0, 0, 10, 1000};
    canvas.DrawText("&Aceptar", r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.width(), font->TextExtent("&Aceptar").cx);
}

TEST_F(DrawTextTest, CentresAndClipsToTheRectangle) {
    // The image takes a new reference to the fixture's surface, so it sees what the canvas drew.
    auto image = std::make_shared<Image>(cairo_surface_reference(surface));
    {
        Canvas canvas(cr);
        // This fills the whole 300 x 200 surface with white. Rectangles run top, left, bottom,
        // right.
        canvas.FillRect({0, 0, 200, 300}, 0xFFFFFF);
        canvas.SetTextColor(0);
        canvas.SetBkMode(TRANSPARENT);
        Rect box{50, 100, 80, 200};
        // Thirty M's are far wider than the box, which runs from 100 to 200. Centred, the text
        // would spill over both sides if it were not clipped.
        canvas.DrawText("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // Counts the non-white pixels in the columns from left up to right, over all 200 rows.
    auto inkIn = [&](int left, int right) {
        int ink = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = left; x < right; ++x)
                ink += image->PixelAt(x, y) != 0xFFFFFFu;
        return ink;
    };
    EXPECT_GT(inkIn(100, 200), 0);
    EXPECT_EQ(inkIn(0, 100) + inkIn(200, 300), 0);  // clipped
}

// A .bmp file made by hand: 2 x 2 pixels at `bits` per pixel, bottom-up.
std::string bmpFile(int bits) {
    // Appends v as `bytes` little-endian bytes, lowest byte first.
    auto le = [](std::string& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string palette, pixels;
    // An 8-bit file carries a palette of 256 entries of 4 bytes each, and only the first two are
    // used.
    if (bits == 8) {
        le(palette, 0xFF0000, 4);  // index 0: red (stored blue, green, red, 0)
        le(palette, 0x00FF00, 4);  // index 1: green
        for (int i = 2; i < 256; ++i)
            le(palette, 0, 4);
        // Each row is padded to a multiple of 4 bytes. Here 2 index bytes become 4, and in the
        // 24-bit case 2 pixels of 3 bytes become 8.
        pixels = std::string("\x00\x01\x00\x00", 4) + std::string("\x01\x00\x00\x00", 4);  // bottom row first
    } else {
        pixels = std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8) +
                 std::string("\x00\xFF\x00\x00\x00\xFF\x00\x00", 8);
    }
    // This is a 40-byte info header: its own size, width 2, height 2 (positive, so rows run
    // bottom-up), one plane and the bit count, then six 4-byte fields set to zero.
    std::string header;
    le(header, 40, 4);
    le(header, 2, 4);
    le(header, 2, 4);
    le(header, 1, 2);
    le(header, static_cast<std::uint32_t>(bits), 2);
    for (int i = 0; i < 6; ++i)
        le(header, 0, 4);
    std::string file = "BM";
    // The 14-byte file header holds the total size and the offset of the pixels. For 8 bits these
    // are 14 + 40 + 1024 + 8 = 1086 and 1078; for 24 bits they are 14 + 40 + 16 = 70 and 54.
    le(file, static_cast<std::uint32_t>(14 + header.size() + palette.size() + pixels.size()), 4);
    le(file, 0, 4);
    le(file, static_cast<std::uint32_t>(14 + header.size() + palette.size()), 4);
    return file + header + palette + pixels;
}

TEST(Images, ReadBitmapFilesOfEightAndTwentyFourBits) {
    auto eight = Image::FromBytes(bmpFile(8));
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->Dimensions(), (Size{2, 2}));
    EXPECT_EQ(eight->PixelAt(0, 0), Rgb(0, 255, 0));  // top row: green, red
    EXPECT_EQ(eight->PixelAt(1, 0), Rgb(255, 0, 0));
    EXPECT_EQ(eight->PixelAt(0, 1), Rgb(255, 0, 0));
    auto rgb = Image::FromBytes(bmpFile(24));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->PixelAt(0, 0), Rgb(0, 255, 0));
    EXPECT_EQ(rgb->PixelAt(1, 1), Rgb(0, 255, 0));
    EXPECT_EQ(rgb->PixelAt(0, 1), Rgb(255, 0, 0));
    // A BM signature followed by junk gives no image, and so does an empty input.
    EXPECT_FALSE(Image::FromBytes("BM garbage"));
    EXPECT_FALSE(Image::FromBytes(""));
}

TEST(Images, TransparentColourAndPngRoundTrip) {
    kxtest::TempDataRoot root;
    auto image = Image::Blank(4, 4, Rgb(255, 0, 255));
    // The result is a new image in which pixels of the given colour are fully transparent. The
    // original keeps its colour, as the PNG read back shows.
    auto clear = image->WithTransparentColour(Rgb(255, 0, 255));
    EXPECT_EQ(clear->AlphaAt(1, 1), 0u);
    ASSERT_TRUE(image->SavePng(root / "x.png"));
    auto back = Image::FromFile(root / "x.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PixelAt(3, 3), Rgb(255, 0, 255));
    // A missing file gives no image.
    EXPECT_FALSE(Image::FromFile(root / "missing.png"));
}

TEST(Images, IconFilesKeepTheirMask) {
    // One 2 x 2 icon, 24 bits, white, with the top-left pixel masked out.
    std::string dib;
    auto le = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            dib += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // The header gives a height of 4, twice the icon's height, because the colour rows are
    // followed by the mask rows.
    le(40, 4), le(2, 4), le(4, 4), le(1, 2), le(24, 2);
    for (int i = 0; i < 6; ++i)
        le(0, 4);
    // These are two rows of two white 3-byte pixels, each row padded to 8 bytes.
    for (int row = 0; row < 2; ++row)
        dib += std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x00\x00", 8);
    // Each mask row has 1 bit per pixel, padded to 4 bytes.
    dib += std::string("\x00\x00\x00\x00", 4);  // mask, bottom row: visible
    dib += std::string("\x80\x00\x00\x00", 4);  // top row: first pixel transparent
    std::string ico("\x00\x00\x01\x00\x01\x00", 6);
    ico += std::string("\x02\x02\x00\x00\x01\x00\x18\x00", 8);
    // The image data sits after a 6-byte header and one 16-byte entry, so at offset 22. The entry
    // ends with the data's size and that offset.
    std::uint32_t size = static_cast<std::uint32_t>(dib.size()), offset = 22;
    for (int i = 0; i < 4; ++i)
        ico += static_cast<char>((size >> (8 * i)) & 0xFF);
    for (int i = 0; i < 4; ++i)
        ico += static_cast<char>((offset >> (8 * i)) & 0xFF);
    auto icon = Image::FromBytes(ico + dib);
    ASSERT_TRUE(icon);
    // The masked pixel is fully transparent, and the others are opaque and white.
    EXPECT_EQ(icon->AlphaAt(0, 0), 0u);
    EXPECT_EQ(icon->AlphaAt(1, 0), 255u);
    EXPECT_EQ(icon->PixelAt(1, 1), 0xFFFFFFu);
}

TEST(Icons, SystemIconsExistOnlyForTheMessageBoxNumbers) {
    // Each message-box icon comes as a 32 x 32 image.
    for (int id : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        auto icon = TIcon::System(id);
        ASSERT_TRUE(icon) << id;
        EXPECT_EQ(icon->oImage->Dimensions(), (Size{32, 32}));
    }
    // Any other id gives no icon.
    EXPECT_FALSE(TIcon::System(32517));
    EXPECT_TRUE(TCursor::FromResource("HAND")->lEmpty);  // no resource module holds it here
}

}  // namespace
}  // namespace kx::kit
