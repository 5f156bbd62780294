// A main window as the dark look shows it, compared with a reviewed PNG: the dark menu bar (0x353535, 32
// pixels high), a button bar, the message bar, and three MDI children tiled side by side.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/brush.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/msg_bar.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/image.h"
#include "platform/kit/look.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/menu/menu_builder.h"
#include "platform/rt/text.h"
#include "tests/support/picture_compare.h"
#include "tests/support/temp_data_root.h"

namespace kx::kit {
namespace {

using rt::literals::operator""_cp;

// A 16 x 16 button picture: a coloured square on the magenta that its top-left pixel makes transparent.
std::string picture(const std::filesystem::path& folder, const char* name, Colour colour) {
    // The magenta fill comes first, so the top-left pixel, outside the square, holds the colour
    // taken as transparent.
    auto image = Image::Blank(16, 16, Rgb(255, 0, 255));
    cairo_t* cr = cairo_create(image->Surface());
    {
        Canvas canvas(cr);
        canvas.FillRect({3, 3, 13, 13}, colour);
        canvas.FrameRect({3, 3, 13, 13}, 0);
    }
    cairo_destroy(cr);
    auto path = folder / name;
    image->SavePng(path);
    // The file name goes back as a string because cBmpFile1 takes it in that form.
    return path.string();
}

TEST(FrameSnapshot, TheDarkLookWithBarsAndTiledChildrenMatchesItsReviewedPicture) {
    // The provider in force is kept so it can be put back. This one answers that the classic look
    // is on.
    LookProvider previous = SetLookProvider({.lClassic = [] { return true; }});
    kxtest::TempDataRoot folder;
    std::shared_ptr<Image> shot;
    std::shared_ptr<TMdiFrame> frame;
    headless::HeadlessBackend* backend = nullptr;
    // The script's only step snapshots the frame and ends it, which lets frame->Activate below
    // return. backend and frame are captured by reference because both are set only after the
    // script is built.
    headless::ScopedHeadless headless(headless::Script().Run([&] {
        shot = backend->Snapshot(*frame);
        frame->End();
    }));
    // The backend pointer comes from the ScopedHeadless, so it can only be taken once that exists.
    backend = &*headless;
    MenuBuilder builder;
    builder.Begin();
    // Each top-level entry gets a one-item submenu. toCp1252 converts the literal to code page
    // 1252, which matters for the accented "Edición".
    for (const char* entry : {"&Archivo", "&Edición", "&Ventana", "A&yuda"}) {
        builder.Item(rt::toCp1252(entry));
        builder.Begin();
        builder.Item("&Salir");
        builder.End();
    }
    auto menu = builder.End();
    // The dark pane, white text and matching brush are set before the frame is made with this
    // menu. The bar height is set after that.
    menu->nClrPane = 0x353535;
    menu->nClrText = 0xFFFFFF;
    menu->oBrush = TBrush::New(0x353535);
    frame = std::make_shared<TMdiFrame>();
    frame->New(0, 0, 480, 640, "Gestión"_cp, menu);
    menu->SetHeightMenuBar(32);

    auto bar = std::make_shared<TBar>();
    bar->New(frame.get(), 25, 27);
    auto blue = picture(folder.path(), "azul.png", Rgb(0, 0, 200));
    auto green = picture(folder.path(), "verde.png", Rgb(0, 160, 0));
    // Four buttons built from the two pictures. The third starts a group, and the fourth's bWhen
    // answers false, so the picture also holds a button in that state.
    for (BtnBmpSpec desc : {BtnBmpSpec{.cBmpFile1 = blue}, BtnBmpSpec{.cBmpFile1 = green},
                            BtnBmpSpec{.cBmpFile1 = blue, .lGroup = true},
                            BtnBmpSpec{.cBmpFile1 = green, .bWhen = [] { return false; }}})
        std::make_shared<TBtnBmp>()->NewBar(*bar, desc);
    std::make_shared<TMsgBar>()->New(frame.get(), "Listo");

    // All three gets are bound to this one value, so every child shows the same text.
    rt::Value name = rt::Value::string("Empresa de prueba"_cp);
    for (const char* title : {"Clientes", "Proveedores", "Artículos"}) {
        auto child = std::make_shared<TMdiChild>();
        child->New(0, 0, 200, 200, rt::toCp1252(title), std::nullopt, nullptr, frame.get());
        std::make_shared<TSay>()->New(10, 10, Text("Nombre:"), child.get(), "", nullptr, false, false, false,
                                      true, std::nullopt, std::nullopt, 60, 18);
        std::make_shared<TGet>()->New(30, 10, SetGetBlock(name), child.get(), 150, 21);
        child->Activate();
    }
    // Tile(false) sets the three children side by side in columns across the client area.
    frame->Tile(false);
    frame->Activate();
    // The provider goes back before the assertions, because a failed ASSERT_TRUE returns at once
    // and would otherwise leave the classic look on for later tests.
    SetLookProvider(previous);
    ASSERT_TRUE(shot);
    // The difference score against the reviewed picture must stay under 0.005.
    EXPECT_LT(kxtest::CompareWithGolden(*shot,
                                        kxtest::GoldenPicture("tests/platform/kit/golden", "dark_frame.png")),
              0.005);
}

}  // namespace
}  // namespace kx::kit
