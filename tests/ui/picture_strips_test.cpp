// Button pictures in shared strips: slots over several strips, a name loaded once, sizes kept at most 32, a
// picture that does not load keeping its red slot, painting masked and disabled, the strips written as .bmp
// files (read by an outside reader), and picture buttons drawing from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/bmp_writer.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/device_context.h"
#include "platform/kit/dialog.h"
#include "platform/kit/gdi_drawing.h"
#include "platform/kit/image.h"
#include "tests/support/picture_compare.h"
#include "tests/support/temp_data_root.h"
#include "ui/picture_strips.h"

namespace kx::ui {
namespace {

class PictureStrips : public ::testing::Test {
  protected:
    PictureStrips() { DELBMPBTN(); }
    ~PictureStrips() override {
        DELBMPBTN();
        std::filesystem::current_path(previous);
    }
    // A picture file of one colour (with a white frame, which masking leaves out only when it is the
    // corner's).
    std::string picture(const std::string& name, int nSize, kit::Colour nColour) {
        auto image = kit::Image::Blank(nSize, nSize, nColour);
        std::filesystem::path path = root / (name + ".bmp");
        EXPECT_TRUE(kit::SaveBmp(*image, path));
        return path.string();
    }
    // A strip's pixel.
    static kit::Colour stripPixel(std::size_t nStrip, int x, int y) {
        HGdi dc = kit::CreateCompatibleDC(0);
        kit::SelectObject(dc, GETHBMPBTN()[nStrip - 1]);
        kit::Colour pixel = kit::DeviceContextOf(dc)->Pixels()->PixelAt(x, y);
        kit::DeleteDC(dc);
        return pixel;
    }
    kxtest::TempDataRoot root;
    std::filesystem::path previous = std::filesystem::current_path();
    kit::headless::ScopedHeadless headless{kit::headless::Script()};
};

TEST_F(PictureStrips, SlotsFillStripsOfTwentyAndANameKeepsItsSlot) {
    std::vector<std::string> files;
    for (int n = 1; n <= 21; ++n)
        files.push_back(picture("p" + std::to_string(n), 16, kit::Rgb(0, 10 * n, 0)));
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ(LOADBMP(files[static_cast<std::size_t>(n - 1)]), n);
    ASSERT_EQ(GETHBMPBTN().size(), 2u);
    EXPECT_EQ(stripPixel(1, 609, 5), kit::Rgb(0, 200, 0));  // slot 20
    EXPECT_EQ(stripPixel(2, 1, 5), kit::Rgb(0, 210, 0));    // slot 21
    EXPECT_EQ(stripPixel(2, 40, 5), 0x0000FFu);             // an empty slot stays red
    EXPECT_EQ(LOADBMP(files[4]), 5);                        // loaded once
    EXPECT_EQ(GETACBTNS().size(), 21u);
}

TEST_F(PictureStrips, TheSlotIndexKeepsNamesAsTheyAreAndSizesAtMost32) {
    std::string big = picture("grande", 48, 0x00FF00);
    std::string upper = big.substr(0, big.size() - 10) + "GRANDE.bmp";
    EXPECT_EQ(LOADBMP(big), 1);
    EXPECT_EQ(LOADBMP(upper), 2);  // another letter case, another slot (the file is the same)
    EXPECT_EQ(GETACBTNS()[0].nWidth, 32);
    EXPECT_EQ(GETACBTNS()[0].nHeight, 32);
    // A raw load gives the picture's own bitmap and leaves the index alone, even for a known name.
    HGdi raw = static_cast<HGdi>(LOADBMP(big, true));
    EXPECT_EQ(kit::GetBitmapSize(raw), (kit::Size{48, 48}));
    kit::DeleteObject(raw);
    EXPECT_EQ(GETACBTNS().size(), 2u);
    // A missing picture still takes a slot, empty and red.
    EXPECT_EQ(LOADBMP("NO_EXISTE"), 3);
    EXPECT_EQ(GETACBTNS()[2].nWidth, 0);
    EXPECT_EQ(stripPixel(1, 2 * 32 + 5, 5), 0x0000FFu);
    std::ofstream(root / "roto.bmp") << "BM not a picture";
    EXPECT_EQ(LOADBMP((root / "roto.bmp").string()), 4);
    EXPECT_EQ(stripPixel(1, 3 * 32 + 5, 5), 0x0000FFu);
    DELBMPBTN();
    EXPECT_TRUE(GETHBMPBTN().empty());
    EXPECT_TRUE(GETACBTNS().empty());
}

TEST_F(PictureStrips, SlotsPaintWholeMaskedOrDisabled) {
    // A blue square on a white ground: the white corner is the background a mask leaves out.
    auto image = kit::Image::Blank(16, 16, 0xFFFFFF);
    cairo_t* cr = cairo_create(image->Surface());
    {
        kit::Canvas canvas(cr);
        canvas.FillRect({4, 4, 12, 12}, 0xFF0000);
    }
    cairo_destroy(cr);
    ASSERT_TRUE(kit::SaveBmp(*image, root / "azul.bmp"));
    int slot = static_cast<int>(LOADBMP((root / "azul.bmp").string()));
    HGdi target = kit::CreateCompatibleBitmap(0, 40, 40);
    HGdi dc = kit::CreateCompatibleDC(0);
    kit::SelectObject(dc, target);
    HGdi grey = kit::CreateSolidBrush(0x808080);
    kit::FillRect(dc, {0, 0, 40, 40}, grey);
    auto pixel = [&](int x, int y) { return kit::DeviceContextOf(dc)->Pixels()->PixelAt(x, y); };
    PAINTMASK(dc, slot, 0, 0, 32, 32);
    EXPECT_EQ(pixel(2, 2), 0x808080u);  // left out
    EXPECT_EQ(pixel(16, 16), 0xFF0000u);
    PINTABMP(dc, slot, 0, 0, 8, 8);
    EXPECT_EQ(pixel(2, 2), 0xFFFFFFu);    // the whole square, whatever size was asked
    EXPECT_EQ(pixel(30, 30), 0x0000FFu);  // red past the picture
    kit::FillRect(dc, {0, 0, 40, 40}, grey);
    PDISABLE(dc, slot, 0, 0, 32, 32, grey);
    EXPECT_NE(pixel(16, 16), 0xFF0000u);  // greyed
    kit::DeleteObject(grey);
    kit::DeleteDC(dc);
    kit::DeleteObject(target);
}

TEST_F(PictureStrips, StripsAreWrittenAsBitmapFilesOrSaySoPerStrip) {
    for (int n = 1; n <= 21; ++n)
        LOADBMP(picture("q" + std::to_string(n), 8, kit::Rgb(10 * n, 0, 0)));
    std::filesystem::create_directories(root / "out");
    std::filesystem::current_path(root / "out");
    HBMPTOFILE();
    EXPECT_TRUE(headless->Recordings().empty());
    std::string check =
        "/usr/bin/python3 -c \"from PIL import Image\nfor n in (1, 2):\n    i = Image.open('boton%d.bmp' % "
        "n).convert('RGB')\n    assert i.size == (640, 32), i.size\n    print(i.getpixel((1, 0)), "
        "i.getpixel((609, 0)))\" > pixels.txt";
    ASSERT_EQ(std::system(check.c_str()), 0);
    std::ifstream in("pixels.txt");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "(10, 0, 0) (200, 0, 0)");
    EXPECT_EQ(second, "(210, 0, 0) (255, 0, 0)");
    // A folder that cannot be written (it went away under the program): one message for each strip.
    std::filesystem::create_directories(root / "gone");
    std::filesystem::current_path(root / "gone");
    std::filesystem::remove(root / "gone");
    headless->GetScript().Key(kit::VK_RETURN).Key(kit::VK_RETURN);
    HBMPTOFILE();
    ASSERT_EQ(headless->Recordings().size(), 2u);
    for (const auto& box : headless->Recordings())
        EXPECT_NE(std::find(box.aTexts.begin(), box.aTexts.end(), "No se pudo crear el bitmap"),
                  box.aTexts.end());
}

TEST_F(PictureStrips, PictureButtonsDrawFromTheStripsNormalAndDisabled) {
    auto previousStore = kit::SetButtonPictures(std::make_unique<StripPictures>());
    auto dialog = kit::TDialog::NewInMemory(0, 0, 60, 120, "Botones", nullptr, true, kit::WS_POPUP);
    auto enabled = std::make_shared<kit::TBtnBmp>();
    enabled->New(10, 10, 36, 36, dialog.get(), {.cResName1 = "Lupa"});
    auto disabled = std::make_shared<kit::TBtnBmp>();
    disabled->New(10, 60, 36, 36, dialog.get(), {.cResName1 = "Lupa"});
    disabled->Disable();
    EXPECT_EQ(enabled->nPicture1, disabled->nPicture1);  // one slot for the name
    EXPECT_EQ(GETACBTNS().size(), 1u);
    dialog->Activate({.lModal = false});
    EXPECT_LT(kxtest::CompareWithGolden(*headless->Snapshot(*dialog),
                                        kxtest::GoldenPicture("tests/ui/golden", "picture_buttons.png")),
              0.005);
    dialog->End();
    kit::SetButtonPictures(std::move(previousStore));
}

}  // namespace
}  // namespace kx::ui
