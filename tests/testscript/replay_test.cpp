// The replay tool run on the windows the scripts were written from: what each script line did, and what
// the fields hold afterwards.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/rt/strings.h"
#include "tests/support/testtool/replay.h"
#include "testscript/script_text.h"
#include "testscript/test_partner.h"

namespace {

using namespace kx::kit;
using kx::rt::Value;
using kx::testscript::TTestPartner;
using kxtest::testtool::KitInput;
using kxtest::testtool::Replay;
using kxtest::testtool::ReplayError;
using kxtest::testtool::TraceLine;

// Program name used both when scripts are written and when they are replayed; a Window line naming
// another Application is refused, as the last check of FaultsNameTheirLine shows.
constexpr const char* kExe = "TABRIXWN.EXE";

// Each test places controls on one in-memory dialog titled Clientes under the headless backend and
// replays a script on it through KitInput.
class ReplayOnWindows : public ::testing::Test {
  protected:
    // Set for every test here and cleared again in the destructor, so the name does not carry into
    // other tests.
    ReplayOnWindows() { kx::testscript::setProgramNameForScripts(kExe); }
    ~ReplayOnWindows() override {
        // The dialog is ended only when lCreated shows it was created; replay() is what activates
        // it.
        if (dialog->lCreated) dialog->End();
        kx::testscript::setProgramNameForScripts(std::nullopt);
    }

    // Declared before dialog, so the headless backend exists when the dialog is built and is
    // destroyed only after it.
    headless::ScopedHeadless headless;
    std::shared_ptr<TDialog> dialog = TDialog::NewInMemory(0, 0, 300, 400, "Clientes");
    // Sixteen fixed slots: variable() returns references into this vector and it is never resized,
    // so those references stay valid; a test may create at most 16 values.
    std::vector<Value> variables = std::vector<Value>(16);
    int used = 0;
    KitInput input;

    // Stores the value in the next free slot and returns that slot, which the control's
    // SetGetBlock is given.
    Value& variable(Value initial) {
        variables[used] = std::move(initial);
        return variables[used++];
    }
    // A say on a get's row, left of it, is the label scripts use to name the field, as in
    // EditBox("Label=Nombre").
    void say(int row, const std::string& text) {
        std::make_shared<TSay>()->New(
            row, 10, [text] { return text; }, dialog.get(), "", nullptr, false, false, false, true,
            std::nullopt, std::nullopt, 60, 16);
    }
    // The picture is passed through to the get, e.g. "999" for the numeric field of the
    // generated-script test.
    TGet& get(int row, Value& value, const std::string& picture = "") {
        auto control = std::make_shared<TGet>();
        control->New(row, 80, SetGetBlock(value), dialog.get(), 80, 20, picture);
        return *control;
    }
    TButton& button(int row, const std::string& caption) {
        auto control = std::make_shared<TButton>();
        control->New(row, 10, caption, dialog.get(), nullptr, 80, 22);
        return *control;
    }
    // The dialog is activated non-modally first, so its window exists for the script's
    // Window(...).Attach to find; the same fixture input is used for every replay.
    std::vector<TraceLine> replay(const std::string& script) {
        dialog->Activate({.lModal = false});
        return Replay(script, kExe, input);
    }
    // Read in binary, so the golden script's CRLF line ends are kept; a missing file gives an
    // empty string.
    static std::string golden(const std::string& name) {
        std::ifstream in(std::string(KX_TESTSCRIPT_GOLDEN) + "/" + name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // The line that names this text, 1-based.
    static int lineOf(const std::string& script, const std::string& text) {
        std::size_t at = script.find(text);
        return at == std::string::npos
                   ? 0
                   : 1 + static_cast<int>(std::count(script.begin(), script.begin() + at, '\n'));
    }
};

TEST_F(ReplayOnWindows, TheClientesScriptFillsItsFieldAndAccepts) {
    say(10, "Nombre");
    Value& name = variable(Value::string("          "));
    TGet& field = get(10, name);
    int accepted = 0;
    auto& accept = button(50, "&Aceptar");
    // The action is attached after New because button() passes nullptr; the click is counted
    // through the captured local.
    accept.bAction = [&] { ++accepted; };
    std::vector<TraceLine> trace = replay(golden("clientes.src"));
    EXPECT_EQ(trace, (std::vector<TraceLine>{{4, 0, "Attach", ""},
                                             {6, field.nId, "SetText", "1111111111"},
                                             {7, accept.nId, "Click", ""}}));
    // The field's text is moved into name before name is read.
    field.Assign();
    EXPECT_EQ(name.string(), "1111111111");
    EXPECT_EQ(accepted, 1) << "the click reached the button";
}

// The script here is generated from the dialog itself, so every line number checked is found in it
// with lineOf rather than fixed.
TEST_F(ReplayOnWindows, EveryControlOfAGeneratedScriptIsDrivenAndTheChecksAreLogged) {
    say(10, "Importe");
    Value& amount = variable(Value::integer(0));
    TGet& letters = get(10, amount, "999");
    Value& locked = variable(Value::string("fijo      "));
    TGet& off = get(40, locked);
    off.Disable();
    Value& choice = variable(Value::string(""));
    auto list = std::make_shared<TListBox>();
    list->New(70, 10, SetGetBlock(choice), {"Segundo", "Primero"}, dialog.get(), 100, 60);
    Value& kind = variable(Value::string(""));
    auto combo = std::make_shared<TComboBox>();
    combo->New(140, 10, SetGetBlock(kind), {"Uno", "Dos"}, dialog.get(), 100, 80);
    Value& option = variable(Value::integer(2));
    auto first = std::make_shared<TRadio>();
    first->New(170, 10, "Uno", SetGetBlock(option), 1, dialog.get(), 60, 20);
    Value& flag = variable(Value::logical(false));
    auto check = std::make_shared<TCheckBox>();
    check->New(200, 10, "Activo", SetGetBlock(flag), dialog.get(), 80, 20);

    auto partner = TTestPartner::New(*dialog);
    for (const auto& item : partner->aItems)
        if (item->oObject == letters.hWnd) item->lLetras = true;
    std::string script = partner->GenScript();
    std::vector<TraceLine> trace = replay(script);

    const int qwerty = lineOf(script, "SetText \"qwerty\"");
    ASSERT_GT(qwerty, 0) << script;
    EXPECT_EQ(std::count(trace.begin(), trace.end(), TraceLine{qwerty, letters.nId, "SetText", "qwerty"}), 1);
    // The MsgBox two lines after the SetText is the script's own check firing because the field
    // does not hold qwerty.
    EXPECT_EQ(
        std::count(trace.begin(), trace.end(), TraceLine{qwerty + 2, 0, "MsgBox", "Distinto de 'qwerty'"}), 1)
        << "the letters did not go into a numeric field";
    letters.Assign();
    EXPECT_EQ(amount.asInteger(), 0);
    EXPECT_EQ(kx::rt::rtrim(off.cText()), "fijo") << "a disabled field stays unchanged";
    // The list was built with Segundo first, so that is the item the script's first-item selection
    // leaves selected.
    EXPECT_EQ(list->GetSelText(), "Segundo") << "the list's first item";
    EXPECT_EQ(combo->GetPos(), 1);
    // option started at 2 and this radio's value is 1, so reading 1 shows the click reached it.
    EXPECT_EQ(option.asInteger(), 1) << "the radio was clicked";
    EXPECT_TRUE(flag.asLogical()) << "the check box was clicked";

    const std::string typedInto =
        "Sub Main()\r\nWindow(\"Caption='Clientes'\").Attach\r\nEditBox(\"Label=Importe Index=2\").SetText "
        "\"x\"\r\n"
        "End Sub\r\n";
    // Replayed directly, because the dialog is already active; typing into the disabled field is
    // traced as Disabled with the text instead of SetText.
    EXPECT_EQ(Replay(typedInto, kExe, input),
              (std::vector<TraceLine>{{2, 0, "Attach", ""}, {3, off.nId, "Disabled", "x"}}));
    EXPECT_EQ(kx::rt::rtrim(off.cText()), "fijo") << "nothing is typed into a disabled field";
}

// The For leaves i at 4 after Next; Do While i > 3 then subtracts 2 once, 4 to 2, so the last
// MsgBox logs "Fin 2". Assignments, Dim, the loops and the untriggered If add no trace lines.
TEST_F(ReplayOnWindows, AForOverAnArrayDrivesThreeValues) {
    say(10, "Nombre");
    Value& name = variable(Value::string("          "));
    TGet& field = get(10, name);
    const std::string script =
        "Dim aNombre(3) As String\r\n"
        "Sub Main()\r\n"
        "aNombre(1) = \"Ana\"\r\n"
        "aNombre(2) = \"Luis\"\r\n"
        "aNombre(3) = \"Eva\"\r\n"
        "Dim cNombre As String\r\n"
        "Window(\"Application=TABRIXWN.EXE ClassName='#32770' Caption='Clientes'\").Attach\r\n"
        "For i = 1 To 3\r\n"
        "  cNombre = aNombre(i)\r\n"
        "  EditBox(\"Label=Nombre\").SetText cNombre\r\n"
        "  If EditBox(\"Label=Nombre\").Text <> cNombre Then\r\n"
        "    MsgBox \"Distinto\"\r\n"
        "  End If\r\n"
        "Next\r\n"
        "Do While i > 3\r\n"
        "  i = i - 2\r\n"
        "Loop\r\n"
        "MsgBox \"Fin \" & i\r\n"
        "End Sub\r\n";
    std::vector<TraceLine> trace = replay(script);
    EXPECT_EQ(trace, (std::vector<TraceLine>{{7, 0, "Attach", ""},
                                             {10, field.nId, "SetText", "Ana"},
                                             {10, field.nId, "SetText", "Luis"},
                                             {10, field.nId, "SetText", "Eva"},
                                             {18, 0, "MsgBox", "Fin 2"}}));
    field.Assign();
    EXPECT_EQ(kx::rt::rtrim(name.string()), "Eva");
}

TEST_F(ReplayOnWindows, FaultsNameTheirLine) {
    say(10, "Nombre");
    Value& name = variable(Value::string("          "));
    get(10, name);
    get(40, variable(Value::string("          ")));
    button(70, "Otra");
    button(100, "Otra");
    const std::string head =
        "Sub Main()\r\nWindow(\"Application=TABRIXWN.EXE ClassName='#32770' Caption='Clien*'\").Attach\r\n";
    struct Case {
        std::string body;
        int line;
        std::string says;
    };
    // Two buttons captioned Otra make Caption=Otra ambiguous; Dim A repeats Dim a, since names are
    // matched without case; an If closed by Next is reported at the If's own line, and an unclosed
    // Do While at its own line.
    for (const Case& c :
         {Case{"EditBox(\"ID=999\").SetText \"x\"\r\nEnd Sub\r\n", 3, "no control"},
          Case{"Button(\"Caption=Otra\").Click\r\nEnd Sub\r\n", 3, "more than one"},
          Case{"EditBox(\"Index=2\").Attach\r\nPulsar todo\r\nEnd Sub\r\n", 4, "unknown statement"},
          Case{"Dim a As String\r\nDim A(2) As String\r\nEnd Sub\r\n", 4, "duplicate Dim"},
          Case{"For i = 1 To 2\r\nIf i = 1 Then\r\nNext\r\nEnd Sub\r\n", 4, "If left open"},
          Case{"Do While true\r\n", 3, "Do While left open"},
          Case{"End If\r\nEnd Sub\r\n", 3, "out of place"}}) {
        try {
            replay(head + c.body);
            // ADD_FAILURE rather than FAIL, so the loop goes on to the remaining cases.
            ADD_FAILURE() << c.says << " was not found";
        } catch (const ReplayError& error) {
            EXPECT_EQ(error.nLine, c.line) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
    // OTRO.EXE differs from kExe, so the Attach itself is refused even though the caption matches.
    EXPECT_THROW(
        Replay("Sub Main()\r\nWindow(\"Application=OTRO.EXE Caption='Clientes'\").Attach\r\nEnd Sub\r\n",
               kExe, input),
        ReplayError)
        << "another program's window";
}

}  // namespace
