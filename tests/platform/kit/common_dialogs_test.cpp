/*
 * Checks how the headless backend handles the common choosers: file, folder, colour and font. A
 * scripted answer goes to each chooser in the order the choosers are shown. Each chooser shown is
 * recorded with its kind, its title and its result. A step that does not match the open chooser
 * throws ScriptError, and an empty script throws ScriptExhausted. With no script installed at all,
 * each chooser is cancelled. ScopedHeadless installs the scripted backend for its scope, the test
 * calls the chooser functions, and Recordings() is then read back in the same order.
 */
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/common_dialogs.h"
#include "platform/kit/dialog.h"
#include "platform/kit/focus.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// Builds the font answer that the script gives. It is called again in the checks below, so the
// font and colour that come back are compared with a value built the same way.
FontChoice boldCourier() {
    FontChoice choice;
    choice.font.cFaceName = "Courier New";
    choice.font.nHeight = -13;
    choice.font.nWeight = 700;
    choice.nColour = Rgb(0, 0, 128);
    return choice;
}

// The five script steps are used up by the five chooser calls below, one each, in order. In("Abrir
// tabla") limits the ChooseFile step before it to a chooser with that title.
TEST(CommonDialogs, AreAnsweredFromTheScriptInOrderAndRecorded) {
    ScopedHeadless headless(Script()
                                .ChooseFile("C:\\DATOS\\CLIENTES.DBF")
                                .In("Abrir tabla")
                                .ChooseFolder("C:\\COPIAS")
                                .ChooseColour(Rgb(1, 2, 3))
                                .ChooseFont(boldCourier())
                                .CancelChooser());
    auto dialog = TDialog::NewInMemory(0, 0, 100, 200, "Ficha");
    SetCapture(dialog.get());  // the window whose click opens the chooser

    EXPECT_EQ(ChooseFile({.cTitle = "Abrir tabla", .cMask = "Tablas (*.dbf)|*.dbf"}),
              "C:\\DATOS\\CLIENTES.DBF");
    // Showing the chooser ends the mouse capture set above, so no window holds the capture once it
    // returns.
    EXPECT_EQ(CapturedWindow(), nullptr);
    EXPECT_EQ(ChooseFolder("Carpeta de copias", "C:\\"), "C:\\COPIAS");
    // The starting colour passed in does not matter; the scripted Rgb(1, 2, 3) is what comes back.
    EXPECT_EQ(ChooseColour(Rgb(255, 255, 255)), Rgb(1, 2, 3));
    auto font = ChooseFont();
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->font, boldCourier().font);
    EXPECT_EQ(font->nColour, boldCourier().nColour);
    // CancelChooser answers this call with no value. Because lSave is set, it is recorded as the
    // "save file chooser" kind.
    EXPECT_EQ(ChooseFile({.cTitle = "Guardar como", .lSave = true}), std::nullopt);

    struct Shown {
        std::string cKind;
        std::string cTitle;
        int nResult;
    };
    // The colour and font choosers are called without a title, so they are recorded with an empty
    // one. The cancelled save chooser is recorded as IDCANCEL.
    const Shown expected[] = {{"file chooser", "Abrir tabla", IDOK},
                              {"folder chooser", "Carpeta de copias", IDOK},
                              {"colour chooser", "", IDOK},
                              {"font chooser", "", IDOK},
                              {"save file chooser", "Guardar como", IDCANCEL}};
    // The size is asserted first so that the loop below never indexes past the end of
    // Recordings().
    ASSERT_EQ(headless->Recordings().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(headless->Recordings()[i].cKind, expected[i].cKind);
        EXPECT_EQ(headless->Recordings()[i].cTitle, expected[i].cTitle);
        EXPECT_EQ(headless->Recordings()[i].nResult, expected[i].nResult);
    }
}

// Each block has its own ScopedHeadless, so every script is installed and removed again before the
// next one.
TEST(CommonDialogs, AStepThatDoesNotFitTheOpenDialogFailsTheTest) {
    {
        ScopedHeadless headless(Script().ChooseFile("C:\\A.DBF"));
        // A file answer meets a colour chooser, so the kinds differ and the step does not fit.
        EXPECT_THROW(ChooseColour(), headless::ScriptError);
    }
    {
        ScopedHeadless headless(Script().ChooseFile("C:\\A.DBF").In("Otra"));
        // The kind matches, but the step's title "Otra" differs from the chooser's "Abrir tabla".
        EXPECT_THROW(ChooseFile({.cTitle = "Abrir tabla"}), headless::ScriptError);
    }
    {
        ScopedHeadless headless(Script().Click(IDOK));
        // A button click is meant for a dialog, so a chooser cannot take it.
        EXPECT_THROW(ChooseFolder("Carpeta"), headless::ScriptError);
    }
    {
        ScopedHeadless headless;
        // An installed but empty script throws ScriptExhausted. This differs from the unscripted
        // backend below, which cancels instead.
        EXPECT_THROW(ChooseFolder("Carpeta"), headless::ScriptExhausted);
    }
    {
        // An answer for a chooser reaches a dialog that waits for input instead.
        ScopedHeadless headless(Script().ChooseFolder("C:\\COPIAS"));
        EXPECT_THROW(TDialog::NewInMemory(0, 0, 100, 200, "Ficha")->Activate(), headless::ScriptError);
    }
}

// SetBackend installs a bare HeadlessBackend with no script at all, so choosers are cancelled
// instead of throwing. It returns the old backend, which is put back at the end of the test.
TEST(CommonDialogs, WithoutAScriptTheyAreCancelled) {
    auto previous = SetBackend(std::make_unique<headless::HeadlessBackend>());
    // The reference dynamic_cast throws std::bad_cast if the current backend is not headless.
    auto& unscripted = dynamic_cast<headless::HeadlessBackend&>(CurrentBackend());
    EXPECT_EQ(ChooseFile({.cTitle = "Abrir tabla"}), std::nullopt);
    EXPECT_EQ(ChooseFont(), std::nullopt);
    ASSERT_EQ(unscripted.Recordings().size(), 2u);
    // Both choosers are recorded; only the file chooser's result is checked here.
    EXPECT_EQ(unscripted.Recordings()[0].nResult, IDCANCEL);
    SetBackend(std::move(previous));
}

}  // namespace
}  // namespace kx::kit
