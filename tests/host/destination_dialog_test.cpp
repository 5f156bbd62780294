/*
 * Tests which print destinations OfferedDestinations and the TI_SELDESTINO dialog make available,
 * and what the dialog answers for each choice. The fixture registers the five LDEST_ functions by
 * name, each answering its entry in the flags map, so a test turns a destination off by setting
 * its flag false. Page writers for htm and xls are registered as each case needs and removed when
 * the test ends. Dialogs run headless against a script of clicks, typing and file choices.
 */
#include "host/destination_dialog.h"

#include <gtest/gtest.h>

#include <map>

#include "host/print_hooks.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/messages.h"
#include "platform/kit/print/page_writers.h"
#include "platform/kit/print/printer_setup.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tests/platform/kit_print/print_environment.h"

namespace {

using namespace kx::host;
using kx::kit::headless::ScopedHeadless;
using kx::kit::headless::Script;
using kx::rt::Value;

// The destination flags as the foundation would answer them, and the writers registered.
class Destinations : public testing::Test {
  protected:
    // Each lambda captures this and reads the map when called, so changes to flags after
    // registration change the answers.
    Destinations() {
        for (const char* name :
             {"LDEST_PANTALLA", "LDEST_IMPRESORA", "LDEST_FICHERO", "LDEST_HTML", "LDEST_EXCEL"}) {
            flags[name] = true;
            kx::rt::registerFunction(name,
                                     [this, name](kx::rt::Args) { return Value::logical(flags[name]); });
        }
    }
    // Removes both writers so no registration carries over to a later test.
    ~Destinations() override {
        kx::print::UnregisterPageWriter("htm");
        kx::print::UnregisterPageWriter("xls");
    }
    // The writer makes no page; these tests need only that something is registered under the
    // extension.
    static void addWriter(const char* extension) {
        kx::print::RegisterPageWriter(extension, [](const std::string&) { return nullptr; });
    }
    std::map<std::string, bool> flags;
    kxtest::PrintEnvironment env;
};

struct OfferCase {
    const char* name;
    std::vector<const char*> off;
    std::vector<const char*> writers;
    std::vector<int> offered;
};

TEST_F(Destinations, TheFlagsAndTheWritersDecideWhatIsOffered) {
    // Codes come in dialog order, not numeric order; 8 and 128 need the htm writer and the HTML
    // flag, 16 needs xls and the spreadsheet flag, dropping the printer flag drops 4, and turning
    // screen and file off drops 1 and 2.
    const OfferCase cases[] = {
        {"all flags, no writer", {}, {}, {1, 4, 2}},
        {"an HTML writer", {}, {"htm"}, {1, 4, 2, 8, 128}},
        {"both writers", {}, {"htm", "xls"}, {1, 4, 2, 8, 16, 128}},
        {"no printer", {"LDEST_IMPRESORA"}, {"htm", "xls"}, {1, 2, 8, 16, 128}},
        {"no HTML", {"LDEST_HTML"}, {"htm", "xls"}, {1, 4, 2, 16}},
        {"no spreadsheet", {"LDEST_EXCEL"}, {"htm", "xls"}, {1, 4, 2, 8, 128}},
        {"screen and file off", {"LDEST_PANTALLA", "LDEST_FICHERO"}, {}, {4}},
    };
    for (const OfferCase& c : cases) {
        // Flags and writers are reset for every case so that one case does not leak into the next.
        for (auto& [name, on] : flags)
            on = true;
        for (const char* name : c.off)
            flags[name] = false;
        kx::print::UnregisterPageWriter("htm");
        kx::print::UnregisterPageWriter("xls");
        for (const char* extension : c.writers)
            addWriter(extension);
        EXPECT_EQ(OfferedDestinations(), c.offered) << c.name;
    }
}

TEST_F(Destinations, TheDialogDisablesWhatIsNotOffered) {
    // Printer off, and with no writer registered the last three destinations are disabled too,
    // giving {true, false, true, false, false, false}.
    flags["LDEST_IMPRESORA"] = false;
    std::vector<bool> enabled;
    ScopedHeadless headless(Script()
                                .Run([&] {
                                    // Reads the six destination controls while the dialog is up,
                                    // before the script cancels.
                                    for (int i = 0; i < 6; ++i) {
                                        auto* top = kx::print::ActiveWindow();
                                        enabled.push_back(
                                            top->ControlById(ID_DESTINO_FIRST + i)->IsEnabled());
                                    }
                                })
                                .Click(kx::kit::IDCANCEL));
    DestinationChoice choice = TI_SELDESTINO("Agenda", "Listados de Agenda", "Etiquetas", " Etiquetas");
    EXPECT_FALSE(choice.lOk);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true, false, false, false}));
    // The dialog's title is the fourth argument.
    EXPECT_EQ(headless->Recordings().at(0).cTitle, " Etiquetas");
}

TEST_F(Destinations, APrinterWithCopiesAndDraft) {
    // Picks the second destination, types "003" copies and clicks draft before OK.
    ScopedHeadless headless(Script()
                                .Click(ID_DESTINO_FIRST + 1)
                                .Type(ID_DESTINO_COPIAS, "003")
                                .Click(ID_DESTINO_BORRADOR)
                                .Click(kx::kit::IDOK));
    DestinationChoice choice = TI_SELDESTINO("Agenda", "Listados", "Etiquetas", " Etiquetas");
    EXPECT_TRUE(choice.lOk);
    EXPECT_FALSE(choice.lPreview);
    EXPECT_EQ(choice.nDestino, DESTINO_IMPRESORA);
    // "003" is read as 3, and draft gives mode 2.
    EXPECT_EQ(choice.nCopias, 3);
    EXPECT_EQ(choice.nModo, 2);
    EXPECT_EQ(choice.cFileDst, "");
    // Afterwards NDESTINOLISTADO reports the destination just chosen.
    EXPECT_EQ(NDESTINOLISTADO(), DESTINO_IMPRESORA);
}

TEST_F(Destinations, TheScreenIsAPreviewAndAFileIsChosen) {
    {
        // OK with nothing clicked keeps the first destination, the screen, which counts as a
        // preview.
        ScopedHeadless headless(Script().Click(kx::kit::IDOK));
        DestinationChoice choice = TI_SELDESTINO("", "", "Listado", "Listado");
        EXPECT_TRUE(choice.lPreview);
        EXPECT_EQ(choice.nDestino, DESTINO_PANTALLA);
    }
    ScopedHeadless headless(
        Script().Click(ID_DESTINO_FIRST + 2).Click(kx::kit::IDOK).ChooseFile("C:\\datos\\listado.pdf"));
    DestinationChoice choice = TI_SELDESTINO("", "", "Listado", "Listado");
    EXPECT_TRUE(choice.lOk);
    EXPECT_FALSE(choice.lPreview);
    EXPECT_EQ(choice.nDestino, DESTINO_FICHERO);
    EXPECT_EQ(choice.cFileDst, "C:\\datos\\listado.pdf");
}

TEST_F(Destinations, HtmlAndMailGoToAFreshPageFileInThePrivateFolder) {
    addWriter("htm");
    // Indexes 3 and 5 both need the htm writer; each answers a page file whose name ends in .HTM,
    // ignoring case, and contains "print".
    for (int index : {3, 5}) {
        ScopedHeadless headless(Script().Click(ID_DESTINO_FIRST + index).Click(kx::kit::IDOK));
        DestinationChoice choice = TI_SELDESTINO("", "", "Listado", "Listado");
        EXPECT_FALSE(choice.lPreview);
        EXPECT_EQ(choice.nDestino, index == 3 ? DESTINO_HTML : DESTINO_CORREO);
        EXPECT_TRUE(kx::rt::upper(choice.cFileDst).ends_with(".HTM")) << choice.cFileDst;
        EXPECT_NE(choice.cFileDst.find("print"), std::string::npos) << choice.cFileDst;
    }
}

TEST_F(Destinations, CancelAnswersNotOk) {
    // Escape counts as cancel.
    ScopedHeadless headless(Script().Key(kx::kit::VK_ESCAPE));
    EXPECT_FALSE(TI_SELDESTINO("", "", "Listado", "Listado").lOk);
}

}  // namespace
