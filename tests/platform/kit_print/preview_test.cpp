// The preview driven by a script: pages, zooms, keys, saving as PDF through the file chooser, and closing.

#include "platform/kit/print/preview.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/font.h"
#include "platform/kit/messages.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/printer_setup.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"
#include "tests/platform/kit_print/command_output.h"
#include "tests/platform/kit_print/print_environment.h"

namespace {

using namespace kx::print;
using kx::kit::headless::ScopedHeadless;
using kx::kit::headless::Script;
using namespace kx::rt::literals;

// A printer document named "Listado" with three pages. Each page holds one text at 2, 2, and
// EndPage closes each page in turn.
std::shared_ptr<TPrinter> threePages() {
    auto device = std::make_shared<TPrinter>("Listado", DefaultPaper(), nullptr, true);
    for (const char* text : {"Primera", "Segunda", "Tercera"}) {
        device->CmSay(2, 2, text, kx::kit::TFont::New("Arial", 0, -200));
        device->EndPage();
    }
    return device;
}

TEST(Preview, PagesZoomsKeysAndSavingAsPdf) {
    kxtest::PrintEnvironment env;
    auto device = threePages();
    TPreview preview(device);
    std::vector<int> pages;
    auto note = [&] { pages.push_back(preview.nPage); };
    // The chooser is given the Windows form of a file in the test's scratch folder.
    std::string saved = kx::os::windowsPathFromLinux(env.root / "copia.pdf");
    bool printOff = false;
    ScopedHeadless headless(
        Script()
            .Run([&] {
                note();
                // At the start, the preview's print button is disabled.
                printOff = !kx::print::ActiveWindow()->ControlById(ID_PREVIEW_PRINT)->IsEnabled();
            })
            .Click(ID_PREVIEW_NEXT)
            .Run(note)
            .Click(ID_PREVIEW_LAST)
            .Run(note)
            .Click(ID_PREVIEW_ZOOM_WIDTH)
            .Run([&] { EXPECT_EQ(preview.nZoom, ZOOM_WIDTH); })
            .Key(kx::kit::VK_HOME)
            .Run(note)
            .Key(kx::kit::VK_NEXT)
            .Run(note)
            .Click(ID_PREVIEW_ZOOM_FULL)
            .Run([&] { EXPECT_EQ(preview.nZoom, ZOOM_FULL); })
            .Key(kx::kit::VK_END)
            .Click(ID_PREVIEW_SAVE)
            .ChooseFile(saved)
            .Key(kx::kit::VK_ESCAPE));
    // The script drives the preview's loop. Next gives page 2 and Last gives page 3. Home returns
    // to page 1 and PageDown gives page 2. End, Save with the chosen file, and Escape then close
    // the preview.
    preview.Activate();
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_TRUE(printOff);
    // The first recorded window is the preview. Its title and texts are checked.
    const auto& shown = headless->Recordings().at(0);
    EXPECT_EQ(shown.cTitle, "Vista previa - Listado");
    // Among the texts the window showed is the counter for the last page.
    EXPECT_NE(std::find(shown.aTexts.begin(), shown.aTexts.end(), "Página 3 de 3"_cp), shown.aTexts.end());
    EXPECT_EQ(device->hDC, 0u);  // ended when the preview closed

    // pdfinfo reads the saved file. If the command cannot run, commandOutput gives an empty string
    // and the check fails, printing that output.
    std::string text = kxtest::commandOutput("pdfinfo " + (env.root / "copia.pdf").string());
    EXPECT_NE(text.find("Pages:           3\n"), std::string::npos) << text;
}

}  // namespace
