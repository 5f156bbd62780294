// Scripts read from text files, and a host's run that answers by itself once its steps are used up.
#include <gtest/gtest.h>

#include <memory>

#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/backend/headless/script_text.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/dialog.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

using headless::ReadScriptText;
using headless::Script;
using headless::ScriptError;
using headless::Step;

// Lines starting with # and blank lines are skipped, and leading spaces and a trailing \r are
// tolerated. VK_RETURN is read as 13. ClickAt takes an ID and a point, and Drag takes an ID and
// two points. .In and .DuringWork attach to the step before them.
TEST(ScriptText, EachLineIsAStepAsScriptHasThem) {
    Script script = ReadScriptText(
        "# the first login\n"
        "\n"
        "Click(552)\n"
        "  Type(101, \"Ñandú \\\"1\\\"\").In(\"Identificación\")\n"
        "Key(VK_RETURN).DuringWork()\r\n"
        "Key(27)\n"
        "ClickAt(100, 10, 4)\n"
        "Drag(100, 1, 2, 30, 4)\n"
        "Advance(999)\n"
        "ChooseColour(0x00FF00)\n"
        "CancelChooser()\n");
    std::vector<std::string> described;
    // Describing a copy leaves script with all nine steps for the checks below, since Take removes
    // the first step.
    for (Script copy = script; !copy.Empty();)
        described.push_back(copy.Take().Describe());
    EXPECT_EQ(described, (std::vector<std::string>{"click 552", "type into 101", "key 13", "key 27",
                                                   "click 100", "drag in 100", "advance 999 ms",
                                                   "answer a chooser", "cancel the chooser"}));
    // This drops the Click step so that the next Take returns the Type step, whose escaped quotes
    // and accents are stored in CP1252.
    script.Take();
    Step typed = script.Take();
    EXPECT_EQ(typed.cText, rt::toCp1252("Ñandú \"1\""));
    EXPECT_EQ(typed.cExpectTitle, rt::toCp1252("Identificación"));
    EXPECT_TRUE(script.Take().lDuringWork);
    // This skips key 27, so the next three Takes are ClickAt, Drag and Advance. ChooseColour
    // follows them.
    script.Take();
    EXPECT_EQ(script.Take().at, (Point{10, 4}));
    EXPECT_EQ(script.Take().to, (Point{30, 4}));
    script.Take();
    EXPECT_EQ(script.Take().nColour, 0x00FF00u);
}

TEST(ScriptText, ALineThatIsNoStepIsNamedWithItsNumber) {
    for (auto [text, error] : {std::pair{"Clic(5)", "line 1: unknown step Clic"},
                               {"Click(1)\nType(101, ana)", "line 2: expected a text in quotes, found ana"},
                               {"Click(x1)", "line 1: expected a number, found x1"},
                               {"Click(1, 2)", "line 1: Click takes 1 arguments"},
                               {"Click(1).Twice()", "line 1: only .In and .DuringWork follow a step"},
                               {"In(\"Datos\")", "line 1: a line starts with a step"},
                               {"Type(101, \"abierto", "line 1: expected '\"'"}}) {
        try {
            ReadScriptText(text);
            ADD_FAILURE() << text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), error);
        }
    }
}

// Installs a back end for the test and puts the previous one back.
class Installed {
  public:
    // SetBackend hands back the back end it replaces, which the destructor reinstalls so later
    // tests see the previous one.
    explicit Installed(std::unique_ptr<Backend> backend) : previous_(SetBackend(std::move(backend))) {}
    ~Installed() { SetBackend(std::move(previous_)); }

  private:
    std::unique_ptr<Backend> previous_;
};

// The trailing true on the first button marks it as the default, so a run without steps left
// answers it with IDOK.
std::shared_ptr<TDialog> twoButtons(const std::string& cTitle) {
    auto dialog = TDialog::NewInMemory(100, 100, 260, 400, cTitle);
    std::make_shared<TButton>()
        ->New(80, 20, "&Aceptar", dialog.get(), nullptr, 80, 24, 0, nullptr, true)
        .nId = IDOK;
    std::make_shared<TButton>()->New(80, 120, "&Cancelar", dialog.get(), nullptr, 80, 24).nId = IDCANCEL;
    return dialog;
}

TEST(ScriptText, AfterItsStepsAHostRunAnswersDefaultButtonsAndEndsOnADialogThatRefusesThem) {
    // Click(2) presses IDCANCEL, which has ID 2, in the first dialog. With the steps used up, the
    // second dialog gets its default button. The third never accepts an end, so its run ends with
    // std::runtime_error.
    Installed headless(std::make_unique<headless::HeadlessBackend>(ReadScriptText("Click(2)"), true));
    EXPECT_EQ(twoButtons("Primero")->Activate(), IDCANCEL);
    EXPECT_EQ(twoButtons("Segundo")->Activate(), IDOK);
    auto stubborn = twoButtons("Tercero");
    EXPECT_THROW(stubborn->Activate({.bValid = [] { return false; }}), std::runtime_error);
}

}  // namespace
}  // namespace kx::kit
