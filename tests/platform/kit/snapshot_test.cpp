// The classic look of a dialog, compared with a reviewed PNG.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/look.h"
#include "platform/rt/text.h"
#include "tests/support/picture_compare.h"

namespace kx::kit {
namespace {

using rt::literals::operator""_cp;

TEST(Snapshot, ClassicDialogMatchesItsReviewedPicture) {
    // SetLookProvider hands back the provider it replaces. That provider is put back at the end of
    // the test, so the forced classic look does not reach other tests.
    LookProvider previous = SetLookProvider({.lClassic = [] { return true; }});
    headless::ScopedHeadless headless;
    rt::Value name = rt::Value::string("Empresa de prueba   "_cp);
    rt::Value ticked = rt::Value::logical(true);
    rt::Value progress = rt::Value::integer(40);
    // Every control below is created with this dialog as its parent, so all of them are laid out
    // inside it before it is shown.
    auto dialog = TDialog::NewInMemory(100, 100, 300, 460, "Información"_cp);
    std::make_shared<TSay>()->New(10, 10, Text("Una etiqueta que ocupa más de una línea en su rectángulo"_cp),
                                  dialog.get(), "", nullptr, false, false, false, true, std::nullopt,
                                  std::nullopt, 200, 30);
    std::make_shared<TGet>()->New(45, 10, SetGetBlock(name), dialog.get(), 180, 21);
    std::make_shared<TCheckBox>()->New(75, 10, "&Marcada", SetGetBlock(ticked), dialog.get(), 100, 18);
    std::make_shared<TGroup>()->New(5, 220, 100, 350, "Grupo", dialog.get());
    // The meter has a total of 100 and a bound value of 40, so the picture shows it 40% full.
    std::make_shared<TMeter>()->New(110, 10, SetGetBlock(progress), 100, dialog.get(), 330, 16, nullptr,
                                    "PROCESO", false, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FFFF);
    // Only this button passes the trailing true, so the two buttons differ in the picture.
    std::make_shared<TButton>()->New(140, 150, "&Aceptar", dialog.get(), nullptr, 90, 25, 0, nullptr, true);
    std::make_shared<TButton>()->New(140, 250, "&Cancelar", dialog.get(), nullptr, 90, 25);
    std::shared_ptr<Image> shot;
    // bStart runs once the dialog is up. There is no script to close it, so ending the dialog here
    // is what lets Activate return after the picture is taken.
    dialog->bStart = [&] {
        shot = headless->Snapshot(*dialog);
        dialog->End();
    };
    dialog->Activate();
    ASSERT_TRUE(shot);
    // The comparison accepts a difference below 0.005 rather than requiring every pixel to match
    // the reviewed PNG.
    EXPECT_LT(kxtest::CompareWithGolden(
                  *shot, kxtest::GoldenPicture("tests/platform/kit/golden", "classic_dialog.png")),
              0.005);
    SetLookProvider(previous);
}

}  // namespace
}  // namespace kx::kit
