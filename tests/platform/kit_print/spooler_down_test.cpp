// The spooler when nobody serves its socket: no printer means a printer device without a device context; a
// named printer takes the pages and fails at End with the scheduler's text, keeping the PDF in the private
// print folder; previews and files work all the same.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "foundation/registration.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/messages.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/file_device.h"
#include "platform/kit/print/printer_choice.h"
#include "platform/kit/print/spooler.h"
#include "platform/rt/text.h"
#include "tests/platform/kit_print/print_environment.h"

namespace {

using namespace kx::print;
using kx::kit::headless::ScopedHeadless;
using kx::kit::headless::Script;
using namespace kx::rt::literals;

std::string allTexts(const ScopedHeadless& headless) {
    std::string texts;
    for (const auto& box : const_cast<ScopedHeadless&>(headless)->Recordings())
        for (const std::string& text : box.aTexts)
            texts += text + "\n";
    return texts;
}

class SpoolerDown : public testing::Test {
  protected:
    kxtest::PrintEnvironment env;
};

TEST_F(SpoolerDown, WithoutAnyPrinterThePrinterDeviceHasNoDeviceContext) {
    EXPECT_EQ(DefaultDestination(), std::nullopt);
    EXPECT_EQ(PrinterName(), "");
    auto device = PrinterDevice("Listado");
    EXPECT_EQ(device->hDC, 0u);
    EXPECT_EQ(device->cProblem, "No hay ninguna impresora instalada.");
}

TEST_F(SpoolerDown, ANamedPrinterFailsAtEndAndTheKeptPdfIsNamed) {
    env.set("PRINTER", "oficina");
    kx::foundation::registerFunctions();
    ScopedHeadless headless(Script().Key(kx::kit::VK_RETURN));
    auto device = PrinterDevice("Listado");
    ASSERT_NE(device->hDC, 0u);
    device->CmSay(1, 1, "Hola");
    EXPECT_FALSE(device->End());

    std::filesystem::path folder = env.root / "state" / "kx" / "print";
    struct stat facts {};
    ASSERT_EQ(::stat(folder.c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0700u);
    std::vector<std::filesystem::path> kept(std::filesystem::directory_iterator(folder), {});
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream pdf(kept[0]);
    std::string start(4, ' ');
    pdf.read(start.data(), 4);
    EXPECT_EQ(start, "%PDF");

    std::string texts = allTexts(headless);
    EXPECT_NE(texts.find("El servicio de impresión no está disponible: "_cp), std::string::npos) << texts;
    EXPECT_NE(texts.find(kept[0].filename().string()), std::string::npos) << texts;

    auto file = FileDevice((env.root / "sigue.pdf").string());
    file->CmSay(1, 1, "Hola");
    EXPECT_TRUE(file->End());
    EXPECT_TRUE(std::filesystem::exists(env.root / "sigue.pdf"));
}

TEST(Spooler, APortShowsNoUserOrPassword) {
    EXPECT_EQ(PortOf("smb://juan:secreto@servidor/impresora"), "smb://servidor/impresora");
    EXPECT_EQ(PortOf("socket://juan@10.0.0.1:9100"), "socket://10.0.0.1:9100");
    EXPECT_EQ(PortOf("ipp://servidor/printers/a@b"), "ipp://servidor/printers/a@b");
    EXPECT_EQ(PortOf("file:///tmp/x.prn"), "file:///tmp/x.prn");
    EXPECT_EQ(PortOf("parallel:/dev/lp0"), "parallel:/dev/lp0");
}

}  // namespace
