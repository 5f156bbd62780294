/*
 * Checks that a resource script registered as a module supplies dialogs by name or number, sized
 * in dialog units from the template's font, whose items controls can bind to by ID and which then
 * run under the headless back end. The fixture writes a banner PNG into a temporary data root and
 * registers the script with a loader that reads files from that root. It removes the module again
 * after each test. The tests create dialogs from the templates and bind controls with ReDefine.
 * They then check geometry, the order of child windows, and what the headless back end recorded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/image.h"
#include "platform/kit/resources.h"
#include "platform/rt/text.h"
#include "tests/support/temp_data_root.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;
using rt::literals::operator""_cp;

// A progress dialog laid out like the updater's: caption-less, two framed meters and a banner picture.
constexpr const char* kScript = R"rc(
#define IDC_TOTAL 120
DLGINS DIALOG 16, 13, 293, 85
STYLE DS_MODALFRAME | WS_POPUP
FONT 8, "Arial"
BEGIN
    CONTROL "", -1, "Static", SS_WHITEFRAME, 3, 37, 287, 17
    CONTROL "", IDC_TOTAL, "TMeter", 0, 6, 41, 280, 9
    CONTROL "ACTUA", 160, "Static", SS_BITMAP, -3, -3, 299, 22
    CTEXT "Proceso de Revisión", -1, 3, 24, 285, 8
    CONTROL "", -1, "Static", SS_WHITEFRAME, 3, 59, 287, 17
    CONTROL "", 121, "TMeter", 0, 6, 63, 280, 9
END

20048 DIALOG 0, 0, 200, 80
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Atención"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT "", 100, 40, 8, 150, 8
    DEFPUSHBUTTON "&Reintentar", 555, 40, 60, 50, 14
    PUSHBUTTON "&Abandonar", 556, 100, 60, 50, 14
END

ACTUA BITMAP "actua.png"
)rc";

// Each test gets its own temporary root, and a module named "test" whose file loader reads only
// from that root.
class ResourceDialog : public ::testing::Test {
  protected:
    // The PNG is written before the module is registered, so the loader can find actua.png
    // whenever the BITMAP resource is read.
    void SetUp() override {
        // The banner is made here: 40 x 10 pixels, red.
        Image::Blank(40, 10, Rgb(255, 0, 0))->SavePng(root / "actua.png");
        // The loader maps a file name from the script to its bytes under the root. A missing file
        // gives std::nullopt instead of an exception.
        AddResourceModule("test", kScript, [this](const std::string& file) -> std::optional<std::string> {
            // Binary mode keeps the PNG bytes unchanged, and the istreambuf_iterator pair reads
            // the whole file into one string.
            std::ifstream in(root / file, std::ios::binary);
            if (!in) return std::nullopt;
            return std::string(std::istreambuf_iterator<char>(in), {});
        });
    }
    // Unregistering here means the module does not outlive the temporary root its loader reads
    // from.
    void TearDown() override { RemoveResourceModule("test"); }
    kxtest::TempDataRoot root;
};

// Name lookup ignores case, since "dlgins" finds DLGINS. A numeric template is found by its number
// or by the string "#20048". A missing name makes FindDialog return null, while TDialog::New
// throws ResourceError.
TEST_F(ResourceDialog, IsFoundByNameInAnyCaseOrByNumber) {
    EXPECT_NE(FindDialog("dlgins"), nullptr);
    EXPECT_NE(FindDialog(20048), nullptr);
    EXPECT_NE(FindDialog("#20048"), nullptr);
    EXPECT_EQ(FindDialog("NADA"), nullptr);
    EXPECT_THROW(TDialog::New("NADA"), ResourceError);
}

// Dialog units scale by a quarter of the average letter width horizontally and an eighth of the
// font height vertically, rounded by MulDiv. For example, with baseX 5 the 293 units become
// 293*5/4 = 366.25, which rounds to 366 pixels. With baseY 13 the 85 units become 85*13/8 =
// 138.125, which rounds to 138.
TEST_F(ResourceDialog, DialogUnitsFollowTheTemplateFontsMetrics) {
    auto dialog = TDialog::New("DLGINS");
    auto font = TFont::New("Arial", 0, -11);  // 8 points at 96 pixels per inch
    int baseX = font->AverageLetterWidth();
    int baseY = font->Metrics().tmHeight;
    EXPECT_EQ(dialog->GetCliRect().width(), MulDiv(293, baseX, 4));
    EXPECT_EQ(dialog->GetCliRect().height(), MulDiv(85, baseY, 8));
    EXPECT_EQ(dialog->nWidth(), dialog->GetCliRect().width() + 6);  // the modal frame, no caption
    auto meter = std::make_shared<TMeter>();
    // Binding ID 120 gives the meter its template rectangle (6, 41, 280, 9) converted to pixels.
    // Rect::fromSize takes the top first, then the left, width and height.
    meter->ReDefine(120, rt::Value(), 10, dialog.get());
    EXPECT_EQ(meter->GetRect(), Rect::fromSize(MulDiv(41, baseY, 8), MulDiv(6, baseX, 4),
                                               MulDiv(280, baseX, 4), MulDiv(9, baseY, 8)));
}

// DLGINS has no item 122, and a dialog made in memory has no template, so a binding by ID throws
// ResourceError in both cases.
TEST_F(ResourceDialog, BindingAnIdTheResourceLacksIsAnError) {
    auto dialog = TDialog::New("DLGINS");
    EXPECT_THROW(std::make_shared<TMeter>()->ReDefine(122, rt::Value(), 10, dialog.get()), ResourceError);
    auto memory = TDialog::NewInMemory(0, 0, 100, 100, "x");
    EXPECT_THROW(std::make_shared<TSay>()->ReDefine(100, Text("x"), memory.get()), ResourceError);
}

// bStart runs inside Activate, drives the total meter to 4, marks the work finished and ends the
// dialog. Afterwards aControls holds only the three bound controls. Children still lists all six
// template items in BEGIN-to-END order.
TEST_F(ResourceDialog, RunsWithBoundControlsAndBareOnesInTemplateOrder) {
    ScopedHeadless headless;
    rt::Value total = rt::Value::integer(0);
    rt::Value partial = rt::Value::integer(0);
    auto dialog =
        TDialog::New("DLGINS", nullptr, TFont::New(GETDEFAULTFONTNAME(), 0, GETDEFAULTFONTHEIGHT()));
    auto picture = std::make_shared<TBitmap>();
    picture->ReDefine(160, "ACTUA", "", dialog.get());
    auto meterTotal = std::make_shared<TMeter>();
    // SetGetBlock links the meter to total, so each Set in bStart writes into that variable. That
    // is why total reads 4 after the run.
    meterTotal->ReDefine(120, SetGetBlock(total), 4, dialog.get(), nullptr, "PROCESO TOTAL ACTUALIZACION",
                         false, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FFFF);
    auto meterPartial = std::make_shared<TMeter>();
    meterPartial->ReDefine(121, SetGetBlock(partial), 0, dialog.get(), nullptr, "PROCESO PARCIAL");
    bool finished = false;
    dialog->bStart = [&] {
        for (int company = 1; company <= 4; ++company)
            meterTotal->Set(company);
        finished = true;
        dialog->End();
    };
    // bValid reports finished, which bStart sets before calling End, so the end request is
    // accepted.
    dialog->Activate({.lCentered = true, .bValid = [&] { return finished; }});

    EXPECT_EQ(total.asInteger(), 4);
    EXPECT_EQ(dialog->aControls.size(), 3u);
    std::vector<int> ids;
    for (auto& child : dialog->Children())
        ids.push_back(child->nId);
    // The -1 entries are the unbound frames and the centred text, kept in their template
    // positions.
    EXPECT_EQ(ids, (std::vector<int>{-1, 120, 160, -1, -1, 121}));
    // The unbound CTEXT keeps the STATIC class, while the SS_BITMAP item at index 2 takes the
    // TBITMAP class of the control bound to it.
    EXPECT_EQ(dialog->Children()[3]->WinClassName(), "STATIC");
    EXPECT_EQ(dialog->Children()[2]->WinClassName(), "TBITMAP");
    ASSERT_TRUE(picture->oImage);
    EXPECT_EQ(picture->oImage->Width(), 40);
    // Recording 0 is the first dialog run under this headless scope.
    const auto& record = headless->Recordings().at(0);
    EXPECT_EQ(record.cResource, "DLGINS");
    EXPECT_NE(std::find(record.aTexts.begin(), record.aTexts.end(), "Proceso de Revisión"_cp),
              record.aTexts.end());
    // Centred on the 1024 x 768 screen.
    EXPECT_EQ(dialog->nLeft, (1024 - dialog->nWidth()) / 2);
}

// The script clicks button 556 only in a window titled "Atención". That runs the give-up action,
// which ends the dialog with IDCANCEL. The colour passed to ReDefine becomes nClrText. aCaptions
// lists the push-button captions in template order with their & marks kept.
TEST_F(ResourceDialog, AnsweredThroughTheScriptByButtonId) {
    ScopedHeadless headless(Script().Click(556).In("Atención"_cp));
    auto dialog = TDialog::New(20048);
    bool gaveUp = false;
    auto say = std::make_shared<TSay>();
    say->ReDefine(100, Text("El registro está bloqueado"_cp), dialog.get(), "", 0x000080);
    auto retry = std::make_shared<TButton>();
    retry->ReDefine(
        555, [&] { dialog->End(IDOK); }, dialog.get());
    auto giveUp = std::make_shared<TButton>();
    giveUp->ReDefine(
        556,
        [&] {
            gaveUp = true;
            dialog->End(IDCANCEL);
        },
        dialog.get());
    dialog->Activate({.lCentered = true});
    EXPECT_TRUE(gaveUp);
    EXPECT_EQ(say->nClrText, 0x000080u);
    EXPECT_EQ(headless->Recordings().at(0).aCaptions,
              (std::vector<std::string>{"&Reintentar", "&Abandonar"}));
}

}  // namespace
}  // namespace kx::kit
