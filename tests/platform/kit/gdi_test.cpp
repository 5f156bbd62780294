/*
 * Exercises the kit's GDI-style layer over Cairo images. It covers handles for brushes, bitmaps
 * and memory contexts, blits and raster operations between contexts, masked and disabled bitmap
 * drawing, BMP saving and the LoadImage flags, and capturing and flashing a shown window. Memory
 * wraps the create, select and delete steps, so a test can paint into a small bitmap and read
 * single pixels back. Only the capture test needs a headless script, because it must act while its
 * dialog is shown.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/bmp_writer.h"
#include "platform/kit/brush.h"
#include "platform/kit/canvas.h"
#include "platform/kit/device_context.h"
#include "platform/kit/dialog.h"
#include "platform/kit/gdi_drawing.h"
#include "platform/kit/image.h"
#include "platform/kit/load_image.h"
#include "platform/kit/resources.h"
#include "platform/kit/window_capture.h"
#include "platform/os/windows_path.h"
#include "tests/support/temp_data_root.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);

// A memory context with a bitmap of that size in one colour.
struct Memory {
    // Members are built in order, and the constructor selects the bitmap into this context, so
    // each draw on dc lands in bitmap.
    HGdi dc = CreateCompatibleDC(0);
    HGdi bitmap;
    Memory(int width, int height, Colour fill) : bitmap(BitmapHandle(Image::Blank(width, height, fill))) {
        SelectObject(dc, bitmap);
        // A zero fill is also painted with BLACKNESS through the context.
        if (fill == 0) PatBlt(dc, 0, 0, width, height, BLACKNESS);
    }
    // The context is deleted before the bitmap that stays selected into it.
    ~Memory() {
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Reads the image behind the handle directly, not through the context.
    Colour at(int x, int y) const { return BitmapOf(bitmap)->PixelAt(x, y); }
};

TEST(GdiObjects, HandlesAreNeverGivenTwiceAndUnknownOnesFail) {
    HGdi brush = CreateSolidBrush(kRed);
    // The size check below shows a height of -5 coming out as 1.
    HGdi bitmap = CreateCompatibleBitmap(0, 3, -5);  // never below 0
    HGdi dc = CreateCompatibleDC(0);
    EXPECT_NE(brush, bitmap);
    EXPECT_EQ(GetBitmapSize(bitmap), (Size{3, 1}));
    EXPECT_FALSE(DeleteObject(dc));  // contexts end through DeleteDC
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(brush));
    // A second delete of the same handle fails.
    EXPECT_FALSE(DeleteObject(brush));
    HGdi next = CreateSolidBrush(kBlue);
    EXPECT_NE(next, brush);  // a deleted handle is not given again
    EXPECT_EQ(BrushOf(brush), nullptr);
    // 0xDEAD and 0xBEEF were never handed out, so every call on them fails instead of drawing.
    EXPECT_EQ(SelectObject(0xDEAD, next), 0u);
    EXPECT_FALSE(BitBlt(0xDEAD, 0, 0, 1, 1, 0xBEEF, 0, 0, SRCCOPY));
    EXPECT_EQ(GetBitmapSize(0xDEAD), std::nullopt);
    DeleteObject(next);
    DeleteObject(bitmap);
}

TEST(GdiDrawing, CopiesStretchesInvertsAndFillsBetweenMemoryContexts) {
    // Source is 4 x 2: red in columns 0 and 1, and white in columns 2 and 3 after the next line.
    Memory source(4, 2, kRed);
    PatBlt(source.dc, 2, 0, 2, 2, WHITENESS);
    Memory target(8, 4, 0);
    // The copy to (1, 1) maps target (1, 1) to source (0, 0), which is red, and target (3, 1) to
    // source (2, 0), which is white. (0, 0) lies outside the copy and stays black.
    EXPECT_TRUE(BitBlt(target.dc, 1, 1, 4, 2, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.at(0, 0), 0u);
    EXPECT_EQ(target.at(1, 1), kRed);
    EXPECT_EQ(target.at(3, 1), 0xFFFFFFu);
    // Stretching 4 x 2 onto 8 x 4 halves each coordinate. Target (3, 3) reads source (1, 1), red,
    // and target (4, 0) reads source (2, 0), white.
    EXPECT_TRUE(StretchBlt(target.dc, 0, 0, 8, 4, source.dc, 0, 0, 4, 2, SRCCOPY));
    EXPECT_EQ(target.at(3, 3), kRed);  // each source pixel became two by two
    EXPECT_EQ(target.at(4, 0), 0xFFFFFFu);
    EXPECT_TRUE(PatBlt(target.dc, 0, 0, 1, 1, DSTINVERT));
    // (0, 0) was red after the stretch, so inverting it gives Rgb(0, 255, 255).
    EXPECT_EQ(target.at(0, 0), Rgb(0, 255, 255));
    EXPECT_FALSE(BitBlt(target.dc, 0, 0, 1, 1, source.dc, 0, 0, 0x00EE0086));  // an operation not offered

    // A 2 x 1 tile: blue, then white.
    Memory tile(2, 1, kBlue);
    PatBlt(tile.dc, 1, 0, 1, 1, WHITENESS);
    HGdi pattern = CreatePatternBrush(tile.bitmap);
    // Rect reads top, left, bottom, right, so this fills one row four pixels wide, and the tile
    // repeats along it as blue, white, blue.
    EXPECT_TRUE(FillRect(target.dc, {0, 0, 1, 4}, pattern));
    EXPECT_EQ(target.at(0, 0), kBlue);
    EXPECT_EQ(target.at(1, 0), 0xFFFFFFu);
    EXPECT_EQ(target.at(2, 0), kBlue);
    DeleteObject(pattern);
}

TEST(GdiDrawing, DrawsMaskedAndDisabledBitmaps) {
    Memory picture(3, 3, Rgb(255, 0, 255));  // magenta around one black pixel
    PatBlt(picture.dc, 1, 1, 1, 1, BLACKNESS);
    Memory target(6, 6, 0xFFFFFF);
    // Drawn at (1, 1), the picture's magenta (0, 0) lands on target (1, 1) and is skipped, while
    // its black centre lands on (2, 2).
    EXPECT_TRUE(DrawMasked(target.dc, picture.bitmap, 1, 1));
    EXPECT_EQ(target.at(1, 1), 0xFFFFFFu);  // the top left colour is left out
    EXPECT_EQ(target.at(2, 2), 0u);

    Memory disabled(6, 6, Rgb(10, 20, 30));
    Memory white(3, 3, 0xFFFFFF);
    PatBlt(white.dc, 1, 1, 1, 1, BLACKNESS);
    // The disabled form skips white. It draws a dark pixel in the shadow colour and the pixel one
    // down and right of it in the highlight colour, so the black centre at (1, 1) gives shadow
    // there and highlight at (2, 2).
    EXPECT_TRUE(DrawState(disabled.dc, 0, white.bitmap, 0, 0, 0, 0, DST_BITMAP | DSS_DISABLED));
    EXPECT_EQ(disabled.at(0, 0), Rgb(10, 20, 30));  // white is left out
    EXPECT_EQ(disabled.at(1, 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(disabled.at(2, 2), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_FALSE(DrawState(disabled.dc, 0, white.bitmap, 0, 0, 0, 0, 1));  // not a bitmap
}

TEST(Bmp, LoadImageReadsWhatTheWriterWroteWithItsFlagsAndAnUnwritableFolderLeavesNothing) {
    kxtest::TempDataRoot root;
    // Light grey with one darker grey pixel in the bottom-right corner, so each load can check one
    // pixel of each colour.
    auto picture = Image::Blank(4, 3, Rgb(192, 192, 192));
    {
        cairo_t* cr = cairo_create(picture->Surface());
        cairo_set_source_rgb(cr, 128 / 255.0, 128 / 255.0, 128 / 255.0);
        cairo_rectangle(cr, 3, 2, 1, 1);
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    std::filesystem::path file = root / "dibujo.bmp";
    ASSERT_TRUE(SaveBmp(*picture, file));
    // A 14-byte file header and a 40-byte info header come before the pixel rows.
    EXPECT_EQ(std::filesystem::file_size(file), 14u + 40u + 3u * 12u);  // rows of 12 bytes (4 x 3, padded)
    // LoadImage takes a Windows-style path, so the Linux path is converted first.
    std::string windowsPath = os::windowsPathFromLinux(file);
    struct Case {
        unsigned flags;
        int cx, cy;
        Size size;
        Colour corner, dark;
    };
    // A plain load keeps the colours. LR_LOADTRANSPARENT gives the corner colour the window
    // colour. LR_LOADMAP3DCOLORS maps the light grey to button face and the dark grey to button
    // shadow. A cx, cy of 8, 6 scales the picture, and its last pixel still reads dark.
    const Case cases[] = {
        {LR_LOADFROMFILE, 0, 0, {4, 3}, Rgb(192, 192, 192), Rgb(128, 128, 128)},
        {LR_LOADFROMFILE | LR_LOADTRANSPARENT, 0, 0, {4, 3}, GetSysColor(COLOR_WINDOW), Rgb(128, 128, 128)},
        {LR_LOADFROMFILE | LR_LOADMAP3DCOLORS,
         0,
         0,
         {4, 3},
         GetSysColor(COLOR_BTNFACE),
         GetSysColor(COLOR_BTNSHADOW)},
        {LR_LOADFROMFILE, 8, 6, {8, 6}, Rgb(192, 192, 192), Rgb(128, 128, 128)},
    };
    for (const Case& c : cases) {
        HGdi bitmap = LoadImage(windowsPath, IMAGE_BITMAP, c.cx, c.cy, c.flags);
        ASSERT_NE(bitmap, 0u) << c.flags;
        auto image = BitmapOf(bitmap);
        EXPECT_EQ(image->Dimensions(), c.size) << c.flags;
        EXPECT_EQ(image->PixelAt(0, 0), c.corner) << c.flags;
        EXPECT_EQ(image->PixelAt(c.size.cx - 1, c.size.cy - 1), c.dark) << c.flags;
        DeleteObject(bitmap);
    }
    // A file name with an extra character finds no file. A name loaded without LR_LOADFROMFILE
    // fails as well.
    EXPECT_EQ(LoadImage(windowsPath + "x", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
    EXPECT_EQ(LoadImage("NOEXISTE", IMAGE_BITMAP, 0, 0, 0), 0u);

    std::filesystem::create_directory(root / "cerrada");
    // Read and execute only, so a write inside the folder should fail.
    chmod((root / "cerrada").c_str(), 0500);
    if (access((root / "cerrada").c_str(), W_OK) != 0) {  // not when the tests run with every right
        // A failed save leaves no partial file behind.
        EXPECT_FALSE(SaveBmp(*picture, root / "cerrada" / "no.bmp"));
        EXPECT_TRUE(std::filesystem::is_empty(root / "cerrada"));
    }
    // Write permission is given back before the temporary root goes out of scope.
    chmod((root / "cerrada").c_str(), 0700);
    EXPECT_FALSE(SaveBitmapFile(0xDEAD, root / "nada.bmp"));
    EXPECT_FALSE(std::filesystem::exists(root / "nada.bmp"));
}

TEST(WindowCapture, AScaledCaptureHasTheFloorSizesAndTheKitsPaintingAndAFlashInvertsTheFrameOnce) {
    auto dialog = TDialog::NewInMemory(50, 50, 150, 250, "Captura");
    Rect client = dialog->GetCliRect();
    HGdi quarter = 0;
    std::shared_ptr<Image> before, flashed, after;
    ScopedHeadless headless(Script()
                                .Run([&] {
                                    // Everything is captured inside the script, while the dialog
                                    // is shown and painted blue by bPainted.
                                    quarter = CaptureClient(dialog->hWnd, 25);
                                    before = headless->Snapshot(*dialog);
                                    FlashWindowFrame(dialog->hWnd);
                                    flashed = headless->Snapshot(*dialog);
                                    FlashWindowFrame(dialog->hWnd);
                                    after = headless->Snapshot(*dialog);
                                })
                                .Key(VK_ESCAPE));
    dialog->Activate({.bPainted = [&](Canvas& canvas) { canvas.FillRect(client, kBlue); }});
    ASSERT_NE(quarter, 0u);
    EXPECT_EQ(GetBitmapSize(quarter),
              (Size{(client.width() + 1) * 25 / 100, (client.height() + 1) * 25 / 100}));
    EXPECT_EQ(BitmapOf(quarter)->PixelAt(2, 2), kBlue);
    // A percent of 0 or an unknown window handle gives no bitmap.
    EXPECT_EQ(CaptureClient(dialog->hWnd, 0), 0u);
    EXPECT_EQ(CaptureClient(0xDEAD, 25), 0u);
    ASSERT_TRUE(before && flashed && after);
    Colour corner = before->PixelAt(1, 1);
    // The flash inverts each channel of a frame pixel, and the second flash inverts it back.
    EXPECT_EQ(flashed->PixelAt(1, 1), Rgb(255 - RedOf(corner), 255 - GreenOf(corner), 255 - BlueOf(corner)));
    EXPECT_EQ(flashed->PixelAt(50, 50), before->PixelAt(50, 50));  // inside the frame nothing changes
    EXPECT_EQ(after->PixelAt(1, 1), corner);
    DeleteObject(quarter);
}

}  // namespace
}  // namespace kx::kit
