// The items' options windows, the series dialogs and the value editor, driven headless.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/device_context.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/load_image.h"
#include "platform/rt/array.h"
#include "platform/rt/dates.h"
#include "platform/rt/registry.h"
#include "platform/rt/set.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tests/support/manual_clock.h"
#include "testscript/bitmap_copy.h"
#include "testscript/edit_option.h"
#include "testscript/registration.h"
#include "testscript/series_dialogs.h"
#include "testscript/test_values.h"
#include "testscript/tp_item.h"

namespace {

using namespace kx::kit;
using namespace kx::testscript;
using headless::ScopedHeadless;
using headless::Script;
using kx::rt::Value;
using kx::rt::literals::operator""_cp;

// The open dialog with this caption (CP1252).
TWindow& dialogTitled(const std::string& cTitle) {
    // Only created windows match, and the throw makes a script step fail at once when no such
    // dialog is open.
    for (TWindow* window : TopLevelWindows())
        if (window->cCaption == cTitle && window->lCreated) return *window;
    throw std::runtime_error("no dialog " + cTitle);
}

// The control with this id inside the dialog titled cTitle.
TWindow& control(const std::string& cTitle, int nId) {
    return *dialogTitled(cTitle).ControlById(nId);
}

// What a get of the dialog shows, trimmed.
std::string shown(const std::string& cTitle, int nId) {
    // The dynamic_cast to a reference throws std::bad_cast when the control is not a TGet.
    return std::string(kx::rt::alltrim(dynamic_cast<TGet&>(control(cTitle, nId)).cText()));
}

// The editor's list as EditOption sees it: a browse of three rows, the third current, in an open window.
struct EditorList {
    std::shared_ptr<TDialog> oWnd = TDialog::NewInMemory(40, 60, 400, 500, "Scripts");
    std::shared_ptr<TWBrowse> oList = std::make_shared<TWBrowse>();
    EditorList() {
        // Two columns, selection and caption, fed from an array.
        oList->New(29, 0, 294, 300, nullptr, {"Selec.", "Caption"}, {20, 337}, oWnd.get(), "", {}, {},
                   nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false,
                   "ARRAY");
        Value rows = Value::newArray(0);
        for (const char* caption : {"uno", "dos", "tres"})
            rows.array().push(Value::arrayOf({Value::string(""), Value::string(caption)}));
        oList->SetArray(rows);
        // The third row is current, so below() measures that row's cell.
        oList->nAt = 3;
        // Opened non-modal so the window stays up while EditOption runs; the destructor ends it.
        oWnd->Activate({.lModal = false});
    }
    ~EditorList() { oWnd->End(); }
    // Where an options window's top-left corner goes.
    Point below() {
        // The corner is the current row's cell, 14 pixels below its top, in screen coordinates;
        // the FOR test checks the dialog's nTop and nLeft against it.
        Rect cell = oList->SelectedRowRect();
        return ClientToScreen(*oList, {cell.left, cell.top + 14});
    }
};

std::shared_ptr<TTPItem> statement(const std::string& cType) {
    // A statement item of the given type with bounds 3 to 9 and step 1, which the FOR test then
    // overwrites by typing.
    return TTPItem::New2({.cType = cType, .cIni = "3", .cFin = "9", .cSteps = "1"});
}

TEST(ItemOptions, CleanSymbolsKeepsLettersAndDigitsAndJoinsWords) {
    struct Case {
        const char* cText;
        bool lCamel;
        const char* cClean;
    } cases[] = {{"Nombre cliente", true, "NombreCliente"},
                 {"'Fecha alta'", true, "FechaAlta"},
                 {"Año  de baja", true, "AnoDeBaja"},
                 {"Código ÁREA", true, "CodigoAREA"},
                 {"Año  de baja", false, "Anodebaja"},
                 {" a-b c.d", true, "AbCd"},
                 {"Nº 1/2", false, "N12"}};
    // Accents are dropped, punctuation and spaces go, and with lCamel each word's first letter is
    // raised; without it the words are joined as they are, giving Anodebaja. Each case is first
    // converted to CP1252.
    for (const Case& c : cases)
        EXPECT_EQ(CLEANSYMBOLS(kx::rt::toCp1252(c.cText), c.lCamel), c.cClean) << c.cText;
    // The same function, registered in the runtime and called by name, gives the same result.
    registerFunctions();
    EXPECT_EQ(kx::rt::callFunction("CLEANSYMBOLS", {Value::string("Nombre cliente"), Value::logical(true)})
                  .string(),
              "NombreCliente");
}

TEST(ItemOptions, AForShowsItsBoundsBelowTheCellAndWritesItsLine) {
    EditorList editor;
    auto item = statement("FOR");
    Point at = editor.below();
    // The script's steps run in order against the dialog that EditOption opens: Run checks state,
    // Type fills a control by id and Click presses one.
    ScopedHeadless headless(Script()
                                .Run([&] {
                                    TWindow& d1 = dialogTitled("Sentencia");
                                    EXPECT_EQ(d1.nTop, at.y);
                                    EXPECT_EQ(d1.nLeft, at.x);
                                    // A FOR shows ids 101 to 104 and 201 to 204, and hides the
                                    // free text 105 and its companion 205.
                                    for (int nId : {101, 102, 103, 104, 201, 202, 203, 204})
                                        EXPECT_TRUE(d1.ControlById(nId)->IsVisible()) << nId;
                                    EXPECT_FALSE(d1.ControlById(105)->IsVisible());
                                    EXPECT_FALSE(d1.ControlById(205)->IsVisible());
                                })
                                .Type(102, "1")
                                .Type(103, "5")
                                .Type(104, "2")
                                .Click(106));
    // Typing 1, 5 and 2 into 102 to 104 and clicking 106 stores the bounds, so the item's line
    // becomes For i = 1 To 5 Step 2.
    item->EditOption(*editor.oList);
    EXPECT_EQ(item->cIni.size(), 30u) << "kept padded to the field";
    EXPECT_EQ(item->GenScript(), "For i = 1 To 5 Step 2\r\n");
}

TEST(ItemOptions, AFreeStatementShowsOnlyItsTextAndClosingOnesOpenNothing) {
    EditorList editor;
    auto item = statement("SENTENCIA");
    ScopedHeadless headless(Script()
                                .Run([&] {
                                    for (int nId : {101, 102, 103, 104, 201, 202, 203, 204})
                                        EXPECT_FALSE(control("Sentencia", nId).IsVisible()) << nId;
                                    EXPECT_EQ(control("Sentencia", 205).GetText(), "Sentencia");
                                    auto& free = dynamic_cast<TGet&>(control("Sentencia", 105));
                                    EXPECT_EQ(free.maxLength(), 255u);
                                })
                                .Type(105, "Call Busqueda")
                                .Click(107));
    item->EditOption(*editor.oList);
    EXPECT_EQ(item->cCondicion, "true") << "closed without changes";
    // The closing statements NEXT, ELSE, ENDIF and LOOP open no window.
    for (const char* cType : {"NEXT", "ELSE", "ENDIF", "LOOP"})
        statement(cType)->EditOption(*editor.oList);
    auto gone = std::make_shared<TTPItem>();
    gone->cxClassName = "TGET";
    // A handle with no window behind it: EditOption opens nothing for this field.
    gone->oObject = 999999;
    gone->EditOption(*editor.oList);
    EXPECT_EQ(headless->Recordings().size(), 1u)
        << "only the free statement's window; none for a field whose "
           "window is gone";
}

// A window holding a picture button and a push button of 60 x 30, as an inspected window would.
struct InspectedButtons {
    std::shared_ptr<TDialog> oWnd = TDialog::NewInMemory(100, 100, 300, 400, "Clientes");
    std::shared_ptr<TBtnBmp> oBtnBmp = std::make_shared<TBtnBmp>();
    std::shared_ptr<TButton> oButton = std::make_shared<TButton>();
    InspectedButtons() {
        // Both buttons are 60 x 30; the picture button's image comes from the resource save.
        oBtnBmp->New(10, 10, 60, 30, oWnd.get(), {.cResName1 = "save"});
        oButton->New(50, 10, "&Grabar", oWnd.get(), nullptr, 60, 30);
        oWnd->Activate({.lModal = false});
    }
    ~InspectedButtons() { oWnd->End(); }
    // An item for an inspected control: object kind O, the control's class name and its window
    // handle.
    std::shared_ptr<TTPItem> item(const TWindow& control) {
        auto item = std::make_shared<TTPItem>();
        item->cValtype = "O";
        item->cxClassName = control.ClassName();
        item->oObject = control.hWnd;
        return item;
    }
};

TEST(ItemOptions, PressingTheButtonsCopyTicksTheClickAndTheMouseGivesXAndY) {
    EditorList editor;
    InspectedButtons window;
    for (TWindow* button :
         {static_cast<TWindow*>(window.oBtnBmp.get()), static_cast<TWindow*>(window.oButton.get())}) {
        auto item = window.item(*button);
        const bool lPicture = item->cxClassName == "TBTNBMP";
        // The dialog title depends on the button kind and is converted to CP1252 to match
        // captions.
        const std::string cTitle = kx::rt::toCp1252(lPicture ? "Botón con imagen" : "Botón");
        // Control 102 copies the inspected button: a drag let go elsewhere must leave 103 at 1 for
        // the picture button; the click at {9, 5} then sets lClickear, and 106 closes.
        ScopedHeadless headless(
            Script()
                .Run([&] {
                    TWindow& copy = control(cTitle, 102);
                    EXPECT_EQ(copy.GetToolTip(), "Pulse para tomar coordenadas");
                    if (lPicture) {
                        EXPECT_EQ(copy.nWidth(), 60);
                        EXPECT_EQ(copy.nHeight(), 30);
                    } else {
                        EXPECT_EQ(copy.GetText(), "&Grabar");
                    }
                })
                .Drag(102, {9, 5}, {300, 200})
                .Run([&] { EXPECT_TRUE(!lPicture || shown(cTitle, 103) == "1") << "let go elsewhere"; })
                .ClickAt(102, {9, 5})
                .Click(106));
        item->EditOption(*editor.oList);
        EXPECT_TRUE(item->lClickear) << cTitle;
        // The click's second coordinate, 5, becomes nXClick and its first, 9, becomes nYClick.
        EXPECT_EQ(item->nXClick, 5) << "X is the row";
        EXPECT_EQ(item->nYClick, 9) << "Y is the column";
    }
}

TEST(ItemOptions, APictureIsShownAsACopyTheCallerOwns) {
    // The source bitmap is loaded from the resource save, 16 x 16 as checked below.
    HGdi hSource = LoadImage("save", IMAGE_BITMAP, 0, 0, 0);
    ASSERT_NE(hSource, 0u);
    // DUPLICATEBMP gives a new handle with its own image and the same pixels.
    HGdi hCopy = DUPLICATEBMP(hSource);
    ASSERT_NE(hCopy, 0u);
    std::shared_ptr<Image> source = BitmapOf(hSource), copy = BitmapOf(hCopy);
    EXPECT_NE(copy, source);
    EXPECT_EQ(BMPWIDTH(hCopy), 16);
    EXPECT_EQ(BMPHEIGHT(hCopy), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(copy->PixelAt(x, y), source->PixelAt(x, y)) << x << "," << y;
    // Deleting the copy must leave the source's pixels untouched.
    EXPECT_TRUE(DeleteObject(hCopy));
    EXPECT_EQ(source->PixelAt(0, 0), BitmapOf(hSource)->PixelAt(0, 0)) << "the source stays";

    EditorList editor;
    auto window = TDialog::NewInMemory(100, 100, 300, 400, "Clientes");
    auto picture = std::make_shared<TBitmap>();
    picture->New(10, 10, 16, 16, "save", "", true, window.get());
    window->Activate({.lModal = false});
    auto item = std::make_shared<TTPItem>();
    item->cxClassName = "TBITMAP";
    item->oObject = picture->hWnd;
    // In the Imagen dialog, control 102 shows a separate image with the same pixels; clicking 101
    // sets lClickear and 106 closes.
    ScopedHeadless headless(Script()
                                .Run([&] {
                                    auto& shown = dynamic_cast<TBitmap&>(control("Imagen", 102));
                                    ASSERT_TRUE(shown.oImage);
                                    EXPECT_NE(shown.oImage, picture->oImage);
                                    EXPECT_EQ(shown.oImage->PixelAt(5, 5), picture->oImage->PixelAt(5, 5));
                                })
                                .Click(101)
                                .Click(106));
    item->EditOption(*editor.oList);
    EXPECT_TRUE(item->lClickear);
    window->End();
    // Once the source is deleted, DUPLICATEBMP returns 0 and BMPWIDTH returns 0 for its handle.
    EXPECT_TRUE(DeleteObject(hSource));
    EXPECT_EQ(DUPLICATEBMP(hSource), 0u);
    EXPECT_EQ(BMPWIDTH(hSource), 0);
}

// A window with one labelled field bound to a value of the given kind.
struct InspectedField {
    // Declared first, so it is initialized before oGet is made on it.
    Value uValue;
    std::shared_ptr<TDialog> oWnd = TDialog::NewInMemory(100, 100, 300, 400, "Clientes");
    std::shared_ptr<TGet> oGet = std::make_shared<TGet>();
    explicit InspectedField(Value value) : uValue(std::move(value)) {
        oGet->New(10, 80, SetGetBlock(uValue), oWnd.get(), 100, 20);
        oWnd->Activate({.lModal = false});
    }
    ~InspectedField() { oWnd->End(); }
    // An item for the field with the given label, from which the options dialog proposes a
    // variable name.
    std::shared_ptr<TTPItem> item(const std::string& cLabel) {
        auto item = std::make_shared<TTPItem>();
        item->cValtype = "O";
        item->cxClassName = "TGET";
        item->oObject = oGet->hWnd;
        item->cLabel = cLabel;
        return item;
    }
};

TEST(ItemOptions, ATextFieldProposesItsVariableAndRefusesAnEmptyList) {
    EditorList editor;
    InspectedField field(Value::string(std::string(12, ' ')));
    auto item = field.item("'Nombre cliente'");
    item->lMay = true;
    // The title carries the field's width, 12, and the _cp literal gives it in CP1252.
    const std::string cTitle = "Cadenas - Tamaño: 12"_cp;
    // The proposed name is the label cleaned into camel case with a c prefix. Clicking 113 with an
    // empty list brings the refusal box, answered by Return; then Ana is typed into 103 and added
    // with 104 before 113 closes.
    ScopedHeadless headless(Script()
                                .Run([&] {
                                    EXPECT_EQ(shown(cTitle, 119), "cNombreCliente");
                                    EXPECT_TRUE(dynamic_cast<TCheckBox&>(control(cTitle, 110)).GetCheck())
                                        << "opens with the stored checks";
                                })
                                .Click(113)
                                .Key(VK_RETURN)
                                .Type(103, "Ana")
                                .Click(104)
                                .Click(108)
                                .Click(113));
    item->EditOption(*editor.oList);
    const auto& shown = headless->Recordings();
    // The second recording holds the refusal text.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_NE(std::ranges::find(shown[1].aTexts, "Debe introducir un valor, por lo menos"),
              shown[1].aTexts.end());
    EXPECT_EQ(item->aSerie, std::vector<std::string>{"Ana"});
    EXPECT_EQ(std::string(kx::rt::rtrim(item->cVarName)), "cNombreCliente");
    EXPECT_TRUE(item->lMay);
    EXPECT_TRUE(item->lMin);
}

TEST(ItemOptions, ANumberFieldKeepsItsRangeAndValues) {
    EditorList editor;
    InspectedField field(Value::integer(0, 6));
    auto item = field.item("Importe");
    item->nMin = Value::integer(4);
    item->nMax = Value::integer(90);
    const std::string cTitle = "Números - Tamaño: 6"_cp;
    // The stored range shows in 101 and 102. The first 104 click adds nothing, the value being
    // zero; once 25 with three decimals is put into 103, 104 adds it as 25.000.
    ScopedHeadless headless(
        Script()
            .Run([&] {
                EXPECT_EQ(shown(cTitle, 101), "4");
                EXPECT_EQ(shown(cTitle, 102), "90");
            })
            .Click(104)
            .Run([&] { dynamic_cast<TGet&>(control(cTitle, 103)).VarPut(Value::decimal(25, 3)); })
            .Click(104)
            .Click(113));
    item->EditOption(*editor.oList);
    ASSERT_EQ(item->aSerie.size(), 1u) << "a zero is not added";
    EXPECT_EQ(std::string(kx::rt::alltrim(item->aSerie[0])), "25.000");
    // Numbers take an n prefix for the variable name.
    EXPECT_EQ(std::string(kx::rt::rtrim(item->cVarName)), "nImporte");
    EXPECT_EQ(item->nMin.asInteger(), 4);
    EXPECT_EQ(item->nMax.asInteger(), 90);
}

TEST(ItemOptions, ADateFieldLeftAtTodayStoresNoRangeAndPutsTheCenturyBack) {
    kxtest::ManualClock clock;
    EditorList editor;
    InspectedField field(Value::date(kx::rt::dayNumber(2011, 5, 1)));
    auto item = field.item("'Fecha alta'");
    // Saved to check that the dialog puts the century setting back.
    const bool lCentury = kx::rt::set(kx::rt::SetOption::Century).asLogical();
    std::string cToday;  // as the format in force with four-digit years writes it
    // While the dialog is open, years are shown with four digits. Clicking 104 adds the date left
    // in the field, today, and 111 closes.
    ScopedHeadless headless(Script()
                                .Run([&] {
                                    EXPECT_EQ(shown("Fechas", 119), "dFechaAlta");
                                    EXPECT_TRUE(kx::rt::set(kx::rt::SetOption::Century).asLogical());
                                    cToday = kx::rt::dtoc(kx::rt::today());
                                })
                                .Click(104)
                                .Click(111));
    item->EditOption(*editor.oList);
    EXPECT_EQ(item->aSerie, std::vector<std::string>{cToday});
    // No range was chosen, so dMin stays nil.
    EXPECT_TRUE(item->dMin.isNil());
    EXPECT_EQ(kx::rt::set(kx::rt::SetOption::Century).asLogical(), lCentury);
}

TEST(ItemOptions, ABrowseShowsTheKeysChosenBefore) {
    EditorList editor;
    auto item = std::make_shared<TTPItem>();
    item->cxClassName = "TWBROWSE";
    // Clicking 105 adds the selected key, Enter; selecting entry 3 and clicking 105 again adds
    // Derecha; 102 and 108 follow, and the item ends with lFin set.
    ScopedHeadless headless(Script()
                                .Click(105)
                                .Run([] { dynamic_cast<TListBox&>(control("Lista", 104)).Select(3); })
                                .Click(105)
                                .Click(102)
                                .Click(108));
    item->EditOption(*editor.oList);
    EXPECT_EQ(item->aTeclas, (std::vector<std::string>{"Enter", "Derecha"}));
    EXPECT_TRUE(item->lFin);
    // Replacing the script lets the same headless session drive a second opening, which must list
    // the saved keys in control 107.
    headless->GetScript() = Script()
                                .Run([] {
                                    EXPECT_EQ(ListItems(dynamic_cast<TListBox&>(control("Lista", 107))),
                                              (std::vector<std::string>{"Enter", "Derecha"}));
                                })
                                .Click(108);
    item->EditOption(*editor.oList);
    EXPECT_EQ(item->aTeclas, (std::vector<std::string>{"Enter", "Derecha"}));
}

// A step that stores a value into a get of the dialog, as typing it would.
Script& put(Script& script, const std::string& cTitle, int nId, Value value) {
    // Captured by copy because the step runs later, after the caller's arguments may be gone.
    return script.Run([=] { dynamic_cast<TGet&>(control(cTitle, nId)).VarPut(value); });
}

// Whether a recorded box showed exactly this text.
bool said(const headless::Recorded& box, const std::string& cText) {
    return std::ranges::find(box.aTexts, cText) != box.aTexts.end();
}

TEST(SeriesDialogs, ANumberSeriesIsRefusedWithoutARangeAndPutsTheSettingsBack) {
    kxtest::ManualClock clock;
    const std::string cTitle = "Serie de números"_cp;
    // Decimals and date format are saved to check that the dialogs put them back.
    const Value decimals = kx::rt::set(kx::rt::SetOption::Decimals);
    const Value format = kx::rt::set(kx::rt::SetOption::DateFormat);
    Script script;
    // Clicking 109 before any range is chosen brings the refusal box, answered by Return.
    script.Click(109).Key(VK_RETURN);
    put(script, cTitle, 101, Value::integer(5));
    put(script, cTitle, 103, Value::integer(10));
    // Control 108 stays disabled until 107 is clicked, and is enabled after.
    script.Run([&] { EXPECT_FALSE(control(cTitle, 108).IsEnabled()) << "descending waits for sorted"; });
    script.Click(107).Run([&] { EXPECT_TRUE(control(cTitle, 108).IsEnabled()); }).Click(107).Click(109);
    ScopedHeadless headless(std::move(script));
    // With these steps the number series for 10 comes out as the even numbers 0 to 8, each ending
    // in CRLF.
    EXPECT_EQ(GENSERIES("N", 10), "0\r\n2\r\n4\r\n6\r\n8\r\n");
    EXPECT_TRUE(said(headless->Recordings().at(1), "Debe elegir un rango"));
    EXPECT_EQ(kx::rt::set(kx::rt::SetOption::Decimals).asInteger(), decimals.asInteger());

    // The date series gives a single date: today, written dd-mm-yy.
    headless->GetScript() = Script().Click(111).Click(110).Click(107);
    std::string cDates = GENSERIES("D", 10);
    EXPECT_EQ(cDates, kx::rt::dtoc(kx::rt::today(), "dd-mm-yy") + "\r\n")
        << "one date, the year in two digits";
    EXPECT_EQ(kx::rt::set(kx::rt::SetOption::DateFormat).string(), format.string());
    // Clicking 118 cancels, giving an empty string.
    headless->GetScript() = Script().Click(118);
    EXPECT_EQ(GENSERIES("C", 8), "") << "cancelled";
}

TEST(SeriesDialogs, TheValueEditorCountsItsLinesAtTheFieldsWidthAndCancelKeepsTheList) {
    auto oWnd = TDialog::NewInMemory(10, 10, 200, 300, "Cadenas");
    auto list = std::make_shared<TListBox>();
    // A list box already holding uno and dos, the values EDITSTR starts from.
    list->New(10, 10, Value(), {"uno", "dos"}, oWnd.get(), 100, 100);
    oWnd->Activate({.lModal = false});
    const std::string cTitle = "Edición de cadenas"_cp;
    std::string cLong =
        "alfa beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho";
    Script script;
    // First run: blanks only, then 103, which cancels and keeps the list.
    put(script, cTitle, 101, Value::string("   ")).Click(103);
    // Second run: padded lines, an empty line and a long line, accepted with 102.
    put(script, cTitle, 101, Value::string("  uno\r\n\r\n" + cLong + "\r\ndos  \r\n")).Click(102);
    ScopedHeadless headless(std::move(script));
    // The cancelled edit returns the list's current items.
    EXPECT_EQ(EDITSTR(*list, "C", 10), (std::vector<std::string>{"uno", "dos"}));
    EXPECT_EQ(ListItems(*list), (std::vector<std::string>{"uno", "dos"})) << "cancelled";
    // Lines come back trimmed, with empty ones dropped and the long line split into pieces of at
    // most 10 characters, the width passed in.
    std::vector<std::string> values = EDITSTR(*list, "C", 10);
    EXPECT_EQ(values.front(), "uno");
    EXPECT_EQ(values.back(), "dos") << "no line lost past the lines counted at 79 columns";
    EXPECT_EQ(values[1], "alfa beta");
    for (const std::string& value : values)
        EXPECT_LE(value.size(), 10u) << value;
    // The accepted values replace the list box's items.
    EXPECT_EQ(ListItems(*list), values);
    oWnd->End();
}

}  // namespace
