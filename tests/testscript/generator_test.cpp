/*
 * Builds dialogs of controls in memory, turns each into a partner whose items describe those
 * controls, and compares the generated script with golden files or with literal text. The fixture
 * sets the program name before each test and clears it after, because that name appears in every
 * window's Attach line. Controls bind their values to slots of a fixed vector. Statement items are
 * appended to the partner's list after it is built, so generation reaches them after the controls.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/folder.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/rt/text.h"
#include "testscript/script_text.h"
#include "testscript/test_partner.h"

namespace {

using namespace kx::kit;
using kx::rt::Value;
using kx::testscript::TTestPartner;
using kx::testscript::TTPItem;

class Generator : public ::testing::Test {
  protected:
    Generator() { kx::testscript::setProgramNameForScripts("TABRIXWN.EXE"); }
    ~Generator() override { kx::testscript::setProgramNameForScripts(std::nullopt); }

    std::shared_ptr<TDialog> dialog = TDialog::NewInMemory(0, 0, 300, 400, "Clientes");
    // Thirty-two slots that are never resized, so each element bound through SetGetBlock keeps its
    // address; used counts the slots taken.
    std::vector<Value> variables = std::vector<Value>(32);
    int used = 0;

    void say(int row, int col, const std::string& text) {
        auto control = std::make_shared<TSay>();
        control->New(
            row, col, [text] { return text; }, dialog.get(), "", nullptr, false, false, false, true,
            std::nullopt, std::nullopt, 60, 16);
    }
    TGet& get(int row, int col) {
        variables[used] = Value::string("          ");
        auto control = std::make_shared<TGet>();
        control->New(row, col, SetGetBlock(variables[used++]), dialog.get(), 80, 20);
        return *control;
    }
    template <class Control>
    Control& button(int row, int col, const std::string& caption) {
        auto control = std::make_shared<Control>();
        // A plain button binds no value; any other class, such as TRadio, binds a new integer slot
        // set to 1 and is also passed the count of slots taken.
        if constexpr (std::is_same_v<Control, TButton>) {
            control->New(row, col, caption, dialog.get(), nullptr, 60, 22);
        } else {
            variables[used] = Value::integer(1);
            Value& shared = variables[used++];
            control->New(row, col, caption, SetGetBlock(shared), used, dialog.get(), 60, 22);
        }
        return *control;
    }
    // The script's Sub Main() without its head and the search block.
    static std::string items(TTestPartner& partner) { return partner.GenScript(false); }
    static std::string golden(const std::string& name) {
        // Opened in binary so CR LF pairs and every other byte are compared unchanged.
        std::ifstream in(std::string(KX_TESTSCRIPT_GOLDEN) + "/" + name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
};

TEST_F(Generator, ALabelledFieldAndAcceptGiveTheWholeScript) {
    say(10, 10, "Nombre");
    get(10, 80);
    button<TButton>(50, 10, "&Aceptar");
    auto partner = TTestPartner::New(*dialog);
    // The say on the field's row becomes its label, and a second generation must give the same
    // text.
    EXPECT_EQ(partner->GenScript(), golden("clientes.src"));
    EXPECT_EQ(partner->GenScript(), golden("clientes.src")) << "a second generation gives the same";
    EXPECT_EQ(partner->aItems[1]->nNivel, 2) << "the field keeps level 2";
    EXPECT_EQ(partner->cLastType, "TBUTTON");
}

TEST_F(Generator, ControlsAndTheirChecks) {
    auto& first = button<TRadio>(10, 10, "Uno");
    button<TRadio>(10, 100, "Dos");
    auto& off = get(40, 10);
    off.Disable();
    auto& letters = get(70, 10);
    auto& ranged = get(100, 10);
    button<TButton>(130, 10, "Otra ventana");
    auto list = std::make_shared<TListBox>();
    variables[used] = Value::string("");
    list->New(160, 10, SetGetBlock(variables[used++]), {"Primero  ", "Segundo"}, dialog.get(), 100, 60);
    auto partner = TTestPartner::New(*dialog);
    auto item = [&](const TWindow& w) {
        for (const auto& i : partner->aItems)
            if (i->oObject == w.hWnd) return i;
        return std::shared_ptr<TTPItem>();
    };
    // Checks are set on the items, not the controls: lLetras adds a block that types letters and
    // compares them, and a minimum, maximum and label give two SetText lines addressed by label.
    item(letters)->lLetras = true;
    item(ranged)->nMin = Value::integer(1);
    item(ranged)->nMax = Value::integer(99);
    item(ranged)->cLabel = "Importe";
    // Control IDs are given at run time, so the expected text splices them in.
    std::string offId = std::to_string(off.nId), lettersId = std::to_string(letters.nId);
    std::string script = items(*partner);
    // The first radio is clicked and the second commented out, the disabled field is written
    // commented with ten ones, and the list item loses its trailing spaces while its empty label
    // stays.
    std::string expected =
        "Window(\"Application=TABRIXWN.EXE ClassName='#32770' Caption='Clientes'\").Attach\r\n\r\n"
        "     RadioButton(\"Caption=Uno\").Click\r\n"
        "'     RadioButton(\"Caption=Dos\").Click\r\n"
        "'     EditBox(\"ID=" +
        offId +
        "\").SetText \"1111111111\"\r\n"
        "'Comprobar letras\r\n"
        "     EditBox(\"ID=" +
        lettersId +
        "\").SetText \"qwerty\"\r\n"
        "If EditBox(\"ID=" +
        lettersId +
        "\").Text <> \"qwerty\" Then\r\n"
        " MsgBox \"Distinto de 'qwerty'\"\r\n"
        "End If\r\n"
        "\r\n"
        "\r\n"
        "'Comprobar rango\r\n"
        "     EditBox(\"Label=Importe\").SetText \"1\"\r\n"
        "     EditBox(\"Label=Importe\").SetText \"99\"\r\n"
        "     Button(\"Caption=Otra ventana\").Click\r\n\r\n\r\n" +
        kx::rt::toCp1252(
            "'Si la pulsación del botón lleva a otra ventana, incluir su script y descomentar la "
            "línea siguiente\r\n") +
        "'     Window(\"Application=TABRIXWN.EXE ClassName='#32770' Caption='Clientes'\").Attach\r\n\r\n\r\n"
        "     ListBox(\"Label=\").Select \"Primero\"\r\n";
    EXPECT_EQ(script, expected);
    (void)first;
}

TEST_F(Generator, StatementsSeriesAndTheirTexts) {
    auto& name = get(10, 10);
    auto& again = get(40, 10);
    auto& third = get(70, 10);
    auto partner = TTestPartner::New(*dialog);
    for (TGet* field : {&name, &again, &third}) {
        for (const auto& item : partner->aItems) {
            if (item->oObject != field->hWnd) continue;
            // All three fields share one padded name; the padding is trimmed and the second and
            // third get the numbered names cNombre2 and cNombre3, each with its own array.
            item->cVarName = "cNombre        ";
            // The second value has quotes and a CR LF pair: the quotes are doubled and the line
            // break becomes two spaces, as the head below shows.
            item->aSerie = {"Ana  ", "Luis \"el\"\r\nsegundo"};
        }
    }
    auto statement = [&](std::string type, std::string condition, std::string steps = "1") {
        partner->aItems.push_back(TTPItem::New2({.cType = type,
                                                 .cSteps = steps,
                                                 .cCondicion = condition,
                                                 .oTestPartner = partner.get(),
                                                 .nNivel = 2}));
    };
    statement("FOR", "");
    statement("SENTENCIA", "   cNombre = acNombre(i)   ");
    statement("NEXT", "");
    statement("FOR", "", "2");
    statement("FOR", "", "-1");
    statement("IF", "x > 1");
    statement("ELSE", "");
    statement("ENDIF", "");
    statement("DOWHILE", "true");
    statement("LOOP", "");
    std::string script = partner->GenScript(false);
    // The head declares the three arrays, sized by the series length of 2, and fills only the
    // first before any other line.
    std::string head =
        "Dim acNombre(2) As String\r\nDim acNombre2(2) As String\r\nDim acNombre3(2) As String\r\n"
        "acNombre(1) = \"Ana\"\r\nacNombre(2) = \"Luis \"\"el\"\"  segundo\"\r\n\r\n";
    EXPECT_EQ(script.substr(0, head.size()), head);
    EXPECT_NE(script.find("Dim cNombre As String\r\nDim cNombre2 As String\r\nDim cNombre3 As String\r\n"),
              std::string::npos);
    EXPECT_NE(script.find("     EditBox(\"ID=" + std::to_string(name.nId) + "\").SetText cNombre\r\n"),
              std::string::npos);
    // Statements at level 2 are indented five spaces, conditions lose their outer spaces, and a
    // step of 1 is left out while 2 and -1 are written.
    std::string tail =
        "     For i = 1 To 10\r\n"
        "     cNombre = acNombre(i)\r\n"
        "     Next\r\n"
        "     For i = 1 To 10 Step 2\r\n"
        "     For i = 1 To 10 Step -1\r\n"
        "     If x > 1 then\r\n"
        "     Else\r\n"
        "     End if\r\n"
        "     Do While true\r\n"
        "     Loop\r\n";
    ASSERT_GE(script.size(), tail.size());
    EXPECT_EQ(script.substr(script.size() - tail.size()), tail);
    // The last ten items are the statements; after generation lFin is true for the Sentencia,
    // Next, End If and Loop, and false for the opening ones and the Else.
    std::vector<bool> closing;
    for (std::size_t n = partner->aItems.size() - 10; n < partner->aItems.size(); ++n)
        closing.push_back(partner->aItems[n]->lFin);
    EXPECT_EQ(closing, (std::vector<bool>{false, true, true, false, false, false, false, true, false, true}));
}

// One window with a control of every class, every check, two series of one variable, a disabled field, a
// field with a magnifier and every statement.
TEST_F(Generator, EveryClassCheckSeriesAndStatementGiveTheGoldenScript) {
    dialog->Move(0, 0, 420, 660);
    say(10, 10, "Importe");
    get(10, 80);
    say(40, 10, "Nombre");
    get(40, 80);
    say(70, 10, "Segundo");
    get(70, 80);
    say(100, 10, "Fijo");
    get(100, 80).Disable();
    say(130, 10, "Cliente");
    get(130, 80);
    std::make_shared<TBitmap>()->New(130, 170, 16, 16, "LUPA", "", true, dialog.get());
    variables[used] = Value::string("");
    std::make_shared<TMultiGet>()->New(160, 10, SetGetBlock(variables[used++]), dialog.get(), 100, 40);
    button<TRadio>(210, 10, "Uno");
    button<TRadio>(210, 100, "Dos");
    variables[used] = Value::logical(false);
    std::make_shared<TCheckBox>()->New(240, 10, "Activo", SetGetBlock(variables[used++]), dialog.get(), 80,
                                       20);
    variables[used] = Value::logical(false);
    std::make_shared<TCheckBox>()->New(240, 100, "", SetGetBlock(variables[used++]), dialog.get(), 20, 20);
    say(270, 10, "Lista");
    variables[used] = Value::string("");
    std::make_shared<TListBox>()->New(270, 80, SetGetBlock(variables[used++]), {"Primero  ", "Segundo"},
                                      dialog.get(), 100, 40);
    say(320, 10, "Tipo");
    variables[used] = Value::string("");
    std::make_shared<TComboBox>()->New(320, 80, SetGetBlock(variables[used++]), {"A", "B"}, dialog.get(), 100,
                                       60);
    std::make_shared<TBtnBmp>()->New(350, 10, 60, 30, dialog.get(),
                                     {.cResName1 = "save", .cToolTip = "Graba"});
    std::make_shared<TWBrowse>()->New(390, 10, 200, 60, nullptr, {"Uno"}, {80}, dialog.get());
    auto folder = std::make_shared<TFolder>();
    folder->New(460, 10, {"&Datos", "&Notas"}, {"", ""}, dialog.get(), 300, 80);
    // This button sits on the folder's first page, a dialog of its own, not on the main window.
    std::make_shared<TButton>()->New(10, 10, "Nota", folder->aDialogs[0].get(), nullptr, 60, 22);
    button<TButton>(560, 10, "Otra ventana");
    button<TButton>(560, 100, "&Aceptar");

    auto partner = TTestPartner::New(*dialog);
    // Fields are picked by class and label, since the says placed on their rows give each TGET its
    // cLabel.
    auto field = [&](const std::string& cLabel) {
        for (const auto& item : partner->aItems)
            if (item->cxClassName == "TGET" && item->cLabel == cLabel) return item;
        return std::shared_ptr<TTPItem>();
    };
    auto& checked = *field("Importe");
    // All seven checks are switched on through pointers to members, so the golden script holds
    // every check block.
    for (bool TTPItem::*check : {&TTPItem::lNegativos, &TTPItem::lDecimales, &TTPItem::lLetras,
                                 &TTPItem::lMin, &TTPItem::lMay, &TTPItem::lSimb, &TTPItem::lNum})
        checked.*check = true;
    checked.nMin = Value::integer(1);
    checked.nMax = Value::integer(99);
    for (const char* cLabel : {"Nombre", "Segundo"}) {
        field(cLabel)->cVarName = "cNombre        ";
        field(cLabel)->aSerie = {"Ana", "Luis"};
    }
    auto statement = [&](std::string type, std::string condition, int nNivel, std::string steps = "1") {
        partner->aItems.push_back(TTPItem::New2({.cType = type,
                                                 .cSteps = steps,
                                                 .cCondicion = condition,
                                                 .oTestPartner = partner.get(),
                                                 .nNivel = nNivel}));
    };
    // Levels are given here rather than left to the editor, with the Sentencia at level 3 inside
    // the For.
    statement("FOR", "", 2, "2");
    statement("SENTENCIA", "cNombre = acNombre(i)", 3);
    statement("NEXT", "", 2);
    statement("IF", "i > 1", 2);
    statement("ELSE", "", 2);
    statement("ENDIF", "", 2);
    statement("DOWHILE", "i < 3", 2);
    statement("LOOP", "", 2);
    EXPECT_EQ(partner->GenScript(), golden("every_class.src"));
}

TEST_F(Generator, LevelsNeverIndentBelowNothing) {
    auto item = TTPItem::New2({.cType = "NEXT", .nNivel = 0});
    // At level 0 a statement gets no indentation at all, against five spaces at level 2.
    EXPECT_EQ(item->GenScript(), "Next\r\n");
}

TEST_F(Generator, CaptionsOfTheEditorsList) {
    say(10, 10, "Clave");
    auto& secret = get(10, 80);
    // With ES_PASSWORD in the style, the caption shows one asterisk per character, three for abc.
    secret.nStyle |= ES_PASSWORD;
    secret.SetText("abc");
    auto partner = TTestPartner::New(*dialog);
    auto& item = *partner->aItems[1];
    std::string caption = item.GetCaption();
    EXPECT_TRUE(caption.starts_with("TGET ")) << caption;
    EXPECT_NE(caption.find("Label=Clave "), std::string::npos) << caption;
    EXPECT_EQ(caption.find("abc"), std::string::npos) << "a password shows as asterisks";
    EXPECT_TRUE(caption.ends_with(std::string(secret.GetText().size(), '*'))) << caption;
    // The editor's list shows 294 pixels, less its mark column (20) and its scroll bar: the text lies inside.
    const TFont& font = *DefaultGuiFont();
    // 294 less 20 and 16 leaves 258 pixels: the text before the asterisks must be at least 200
    // pixels wide and the whole caption narrower than 258.
    const int textAt = font.TextExtent(caption.substr(0, caption.size() - secret.GetText().size())).cx;
    EXPECT_GE(textAt, 200) << caption;
    EXPECT_LT(font.TextExtent(caption).cx, 294 - 20 - 16) << caption;
    auto loop = TTPItem::New2({.cType = "IF", .cCondicion = " x > 1 ", .nNivel = 3});
    // At level 3 the caption is indented ten spaces and the condition loses its outer spaces.
    EXPECT_EQ(loop->GetCaption(), std::string(10, ' ') + "If x > 1 then");
}

}  // namespace
