/*
 * Tests the host hook layer. RegisterHooks installs default answers under each hook name,
 * registerPrintHooks adds the print layer's, and HookTable lists every hook with the name of what
 * answers it. Hooks are reached by name through the runtime registry or directly through hooks().
 * The tests check the defaults' answers, the bar-button and resource-extraction hooks, and that an
 * installed RecordingHooks or an AnswerHook takes over names. Each test calls RegisterHooks before
 * using any hook.
 */
#include "host/hooks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "host/hook_table.h"
#include "host/print_hooks.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/dialog.h"
#include "platform/kit/resources.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/operators.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tests/host/recording_hooks.h"
#include "tests/support/temp_data_root.h"

namespace kx::host {
namespace {

using rt::callFunction;
using rt::Value;

// Every hook the library calls: the Overview's list and the updater's own.
const std::vector<std::string> kAllHooks = {"__PRODUCT",
                                            "APPMAINEXENAME",
                                            "AINDEXCHAIN",
                                            "KX_ACONFIG",
                                            "WL_AWLIST",
                                            "LSWLOGO",
                                            "OWND",
                                            "SETUSER",
                                            "SHOWTECLADO",
                                            "KX_USERCONFIG",
                                            "NEWBAR2010",
                                            "ACTIVATECOLOR",
                                            "OCOLOR",
                                            "OPANELLEFT",
                                            "OSPLIT",
                                            "LLOOK07",
                                            "LLOOK10",
                                            "DICTREINDEX",
                                            "NTXIMPRDBF",
                                            "TI_LVALTOL",
                                            "TI_NVALTON",
                                            "TI_COMPARE",
                                            "TI_LGRAFICOFROMDICT",
                                            "TI_SELECFONT",
                                            "TI_SHOWCOLORS",
                                            "INFORMES",
                                            "CCODEMPRESA",
                                            "INCRUSTA_WEB",
                                            "CEXTRACTFILETMP",
                                            "TACTIVEX",
                                            "TSAYTRANSPEX",
                                            "THLINE",
                                            "NPRODUCTO",
                                            "TSEPSAY",
                                            "FILLSOLIDRECT",
                                            "_TPRINTER",
                                            "TKXRFILE",
                                            "KX_RPREVIEW",
                                            "FLAGFILE",
                                            "KXFLAGC",
                                            "IMPRESORA",
                                            "TI_SELDESTINO",
                                            "TI_NSIZE",
                                            "NPAGINAL",
                                            "NDESTINOLISTADO",
                                            "SELLISTAR",
                                            "IMPCAB",
                                            "COMPRESSED",
                                            "LINEALISTADO"};

// RegisterHooks answers the first 35 names; the 14 from _TPRINTER to LINEALISTADO stay missing
// until registerPrintHooks runs.
TEST(HostHooks, AfterTheDefaultsEveryHookAnswers) {
    RegisterHooks();
    std::vector<std::string> printHooks(kAllHooks.begin() + 35, kAllHooks.end());
    EXPECT_EQ(MissingHooks(), printHooks);
    registerPrintHooks();
    EXPECT_EQ(MissingHooks(), std::vector<std::string>{});
    std::vector<std::string> names;
    // Every table entry must also be found in the registry, and the table keeps the order of
    // kAllHooks.
    for (const HookAnswer& hook : HookTable()) {
        names.push_back(hook.cName);
        EXPECT_NE(rt::findFunction(hook.cName), nullptr) << hook.cName;
    }
    EXPECT_EQ(names, kAllHooks);
    // The first hook is answered by the defaults and the last by the print layer, whose name is
    // compared after toCp1252 conversion.
    EXPECT_EQ(HookTable().front().cAnsweredBy, "predeterminado");
    EXPECT_EQ(HookTable().back().cAnsweredBy, rt::toCp1252("capa de impresión"));
}

TEST(HostHooks, DefaultsAnswerByName) {
    RegisterHooks();
    // Names are matched regardless of case: AppMainExeName reaches APPMAINEXENAME.
    EXPECT_EQ(callFunction("__PRODUCT", {}).string(), "TABRIX");
    EXPECT_EQ(callFunction("AppMainExeName", {}).string(), "TABRIXWN.EXE");
    EXPECT_TRUE(callFunction("KX_ACONFIG", {}).isNil());
    EXPECT_EQ(callFunction("WL_AWLIST", {}).array().size(), 0u);
    EXPECT_FALSE(callFunction("LLOOK07", {}).asLogical());
    EXPECT_FALSE(callFunction("LLOOK10", {}).asLogical());
    EXPECT_TRUE(callFunction("CCODEMPRESA", {}).isNil());
    EXPECT_TRUE(callFunction("NEWBAR2010", {Value::string("Bmp")}).isNil());

    // OWND is nil until a main window is set, then answers that window's handle; it is reset to
    // nullptr afterwards so the window does not outlive the test.
    EXPECT_TRUE(callFunction("OWND", {}).isNil());
    auto main = kit::TDialog::NewInMemory(0, 0, 100, 100, "Principal");
    SetMainWindow(main.get());
    EXPECT_EQ(callFunction("OWND", {}).asInteger(), main->hWnd);
    SetMainWindow(nullptr);

    // SETUSER stores the code that UserCode reads back.
    callFunction("SETUSER", {Value::string("0A")});
    EXPECT_EQ(UserCode(), "0A");

    struct Case {
        const char* name;
        std::vector<Value> args;
        Value expected;
    };
    // TI_LVALTOL gives true only for logical true; TI_NVALTON passes a number through and gives 0
    // for a string; TI_COMPARE trims and ignores case on strings and compares a number with a
    // string through its text, so " 12" equals 12.
    for (const Case& c : {
             Case{"TI_LVALTOL", {Value::logical(true)}, Value::logical(true)},
             Case{"TI_LVALTOL", {Value::integer(1)}, Value::logical(false)},
             Case{"TI_NVALTON", {Value::integer(7)}, Value::integer(7)},
             Case{"TI_NVALTON", {Value::string("7")}, Value::integer(0)},
             Case{"TI_COMPARE", {Value::string(" arial "), Value::string("ARIAL")}, Value::logical(true)},
             Case{"TI_COMPARE",
                  {Value::string("Arial"), Value::string("Arial Narrow")},
                  Value::logical(false)},
             Case{"TI_COMPARE", {Value::string(" 12"), Value::integer(12)}, Value::logical(true)},
             Case{"TI_COMPARE", {Value::integer(12), Value::string(" 12 ")}, Value::logical(true)},
             Case{"TI_COMPARE", {Value::integer(12), Value::string("13")}, Value::logical(false)},
             Case{"TI_COMPARE", {Value::logical(true), Value::logical(true)}, Value::logical(true)},
             // Until the font dialogs register SELECTFONT the number stays as it is.
             Case{"TI_SELECFONT",
                  {Value::string("Fonts"), Value::integer(3), Value::string("Aa"), Value::logical(true)},
                  Value::integer(3)},
         }) {
        std::vector<Value> args = c.args;
        Value answer = callFunction(c.name, args);
        // Both the type letter and exact equality must match.
        EXPECT_EQ(answer.typeLetter(), c.expected.typeLetter()) << c.name;
        EXPECT_TRUE(rt::exactlyEqual(answer, c.expected).asLogical()) << c.name;
    }
    // Once SELECTFONT exists, TI_SELECFONT forwards to it; the stub adds 10 when its third
    // argument is logical true, so the 13 shows that the 3 arrives first and the true arrives
    // third.
    rt::registerFunction("SELECTFONT", [](rt::Args args) {
        return Value::integer(args[0].asInteger() + (args[2].isLogical() && args[2].asLogical() ? 10 : 0));
    });
    EXPECT_EQ(callFunction("TI_SELECFONT", {Value::string("Fonts"), Value::integer(3), Value::string("Aa"),
                                            Value::logical(true)})
                  .asInteger(),
              13);
}

TEST(HostHooks, ABarButtonGoesAtTheEndOfTheBarKeepingItsActionsText) {
    RegisterHooks();
    auto window = kit::TDialog::NewInMemory(0, 0, 200, 300, "Agenda");
    auto bar = std::make_shared<kit::TBar>();
    bar->New(window.get());
    int pressed = 0;
    // Called directly, the hook takes the bar object and returns the button pointer.
    kit::TWindow* first = hooks().NEWBAR2010({.cBitmap = "PBmpNew1",
                                              .cToolTip = "(A)ñadir",
                                              .bAction = [&] { ++pressed; },
                                              .oBar = bar.get(),
                                              .cCaption = "Añadir",
                                              .cAction = "ADDFICHA()"});
    Value block = rt::makeBlock([&](rt::Args) {
        pressed += 10;
        return Value();
    });
    // Called by name, the bar is passed as its handle number and the answer is the new button's
    // handle.
    Value second = callFunction(
        "NEWBAR2010",
        {Value::string("PBmpEnd1"), Value(), Value(), Value(), Value::string("(S)alir"), block,
         Value::logical(true), Value::integer(bar->hWnd), Value::logical(false), Value(),
         Value::string("Salir"), Value::logical(false), Value(), Value::string("LCLSWNDAGENDA()")});
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(second.isNumber());
    // Both buttons land on the bar in call order, the second to the right of the first.
    ASSERT_EQ(bar->aControls.size(), 2u);
    auto* add = dynamic_cast<kit::TBtnBmp*>(bar->aControls[0].get());
    auto* end = dynamic_cast<kit::TBtnBmp*>(bar->aControls[1].get());
    ASSERT_TRUE(add && end);
    EXPECT_EQ(add, first);
    EXPECT_EQ(end->hWnd, second.asInteger());
    EXPECT_EQ(add->ClassName(), "TBTNBMP");
    EXPECT_EQ(add->cResName1, "PBmpNew1");
    EXPECT_EQ(add->cAction, "ADDFICHA()");
    EXPECT_EQ(end->cAction, "LCLSWNDAGENDA()");
    EXPECT_EQ(end->cToolTip, "(S)alir");
    EXPECT_FALSE(add->lGroup);
    EXPECT_TRUE(end->lGroup);
    EXPECT_LT(add->nLeft, end->nLeft);
    // Each click runs its own action: 1 from the first button and 10 from the block, 11 together.
    add->Click();
    end->Click();
    EXPECT_EQ(pressed, 11);
}

TEST(HostHooks, AResourceIsExtractedToANewPrivateFile) {
    RegisterHooks();
    kxtest::TempDataRoot root;
    // Points the state folder at the temporary root, so extracted files land under its state/kx.
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    // The module declares resource 20300 as acerca.html, and its loader returns content only for
    // that name.
    kit::AddResourceModule("hookstest", "20300 HTML \"acerca.html\"\n", [](const std::string& cFile) {
        return cFile == "acerca.html" ? std::optional<std::string>("<html>Acerca de</html>") : std::nullopt;
    });
    // The same id is extracted twice, by name and directly; each extraction makes a new file, so
    // the two paths differ.
    std::string first =
        callFunction("CEXTRACTFILETMP", {Value::integer(20300), Value::string("html")}).string();
    std::string second = hooks().CEXTRACTFILETMP(20300, "html");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.ends_with(".html"));
    // The returned name is resolved to a host path; the file sits one folder below state/kx.
    auto path = os::resolvePath(first);
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(std::filesystem::canonical(path->parent_path().parent_path()),
              std::filesystem::canonical(root / "state" / "kx"));
    std::ifstream in(*path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<html>Acerca de</html>");
    // Only the owner may read and write it.
    EXPECT_EQ(std::filesystem::status(*path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // An id the module does not declare answers an empty string.
    EXPECT_EQ(hooks().CEXTRACTFILETMP(20301, "html"), "");
    // Removed so later tests do not see the module.
    kit::RemoveResourceModule("hookstest");
}

TEST(HostHooks, AnInstalledHostAnswersByNameAndSaysSo) {
    RegisterHooks();
    // While recording is alive it answers every hook and records each call in order.
    kxtest::RecordingHooks recording;
    // A canned answer for a hook whose default answers false.
    recording.answers["LLOOK07"] = Value::logical(true);
    callFunction("SETUSER", {Value::string("01")});
    EXPECT_TRUE(callFunction("LLOOK07", {}).asLogical());
    callFunction("DICTREINDEX", {Value::string("C:\\INF\\"), Value::logical(false)});
    EXPECT_EQ(recording.Names(), (std::vector<std::string>{"SETUSER", "LLOOK07", "DICTREINDEX"}));
    EXPECT_EQ(recording.calls[2].aArgs[0].string(), "C:\\INF\\");
    // The default SETUSER never ran, so UserCode stays empty.
    EXPECT_EQ(UserCode(), "");  // the defaults were not asked
    EXPECT_EQ(HookTable().front().cAnsweredBy, "prueba");

    // AnswerHook takes over one name and records the given answerer, "listados", in the table.
    AnswerHook("INFORMES", "listados", [](rt::Args) { return Value::string("hecho"); });
    EXPECT_EQ(callFunction("INFORMES", {}).string(), "hecho");
    std::string informes;
    for (const HookAnswer& hook : HookTable())
        if (hook.cName == "INFORMES") informes = hook.cAnsweredBy;
    EXPECT_EQ(informes, "listados");
}

}  // namespace
}  // namespace kx::host
