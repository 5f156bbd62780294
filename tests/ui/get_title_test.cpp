// The titled field: its two states (title shown, value shown) through creation, typing, pasting, deleting
// and leaving, and the arrow-key get that confirms like Enter.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "tests/support/picture_compare.h"
#include "ui/get_title.h"

namespace kx::ui {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;
using rt::Value;

// Given to both fields as their title colour; nClrText takes this value while the title is shown.
constexpr kit::Colour kTitleColour = 0x808080;
constexpr kit::Colour kText = 0x000000;

// Two titled fields on one dialog: name, bound to a blank or given value and titled with a given
// text, and city, bound to "Girona    " and titled Ciudad; each writes the bound Value through its
// set/get block, so the tests read the shown title through name and city.
struct Card {
    std::shared_ptr<kit::TDialog> dialog = kit::TDialog::NewInMemory(0, 0, 120, 300, "Ficha");
    Value name;
    Value city = Value::string("Girona    ");
    std::shared_ptr<TGetTitle> oName = std::make_shared<TGetTitle>();
    std::shared_ptr<TGetTitle> oCity = std::make_shared<TGetTitle>();
    // The default is ten spaces, so the name field starts out showing its title.
    explicit Card(const std::string& cName = std::string(10, ' '), const std::string& cTitle = "Nombre") {
        name = Value::string(cName);
        oName->New(10, 10, kit::SetGetBlock(name), dialog.get(), 120, 22, "", nullptr, kText, std::nullopt,
                   nullptr, false, nullptr, true, "", false, nullptr, false, false, nullptr, kTitleColour,
                   cTitle);
        oCity->New(40, 10, kit::SetGetBlock(city), dialog.get(), 120, 22, "", nullptr, kText, std::nullopt,
                   nullptr, false, nullptr, true, "", false, nullptr, false, false, nullptr, kTitleColour,
                   "Ciudad");
    }
};

TEST(TitledField, TheTitleAndTheValueMatchTheirReviewedPicture) {
    ScopedHeadless headless;
    Card card;
    card.dialog->Activate({.lModal = false});
    // With the focus on city, the picture shows the name field's title and the city's value side
    // by side.
    card.oCity->SetFocus();  // the title in its colour, unselected
    // The snapshot may differ from the stored picture by less than 0.005.
    EXPECT_LT(kxtest::CompareWithGolden(*headless->Snapshot(*card.dialog),
                                        kxtest::GoldenPicture("tests/ui/golden", "titled_fields.png")),
              0.005);
    card.dialog->End();
}

// Worked cases: ten spaces take "Nombre" padded to ten; four spaces cut "Direccion" to "Dire"; a
// value with text keeps that text, lTitle false, and the text colour.
TEST(TitledField, ShowsItsTitleWhileEmptyPaddedOrCutToTheVariable) {
    struct Case {
        std::string cValue;
        std::string cTitle;
        std::string cHeld;
        bool lTitle;
    } cases[] = {
        {"          ", "Nombre", "Nombre    ", true},
        {"    ", "Direccion", "Dire", true},
        {"Ana       ", "Nombre", "Ana       ", false},
    };
    for (const Case& c : cases) {
        // Each case builds its own backend and its own card.
        ScopedHeadless headless;
        Card card(c.cValue, c.cTitle);
        EXPECT_EQ(card.name.string(), c.cHeld) << c.cValue;
        EXPECT_EQ(card.oName->lTitle, c.lTitle) << c.cValue;
        EXPECT_EQ(card.oName->nClrText, c.lTitle ? kTitleColour : kText) << c.cValue;
    }
}

TEST(TitledField, TypingReplacesTheTitleAndAnEmptiedFieldShowsItAgain) {
    Card card;
    // The card is built before the backend because the script needs the fields' nId values; typing
    // nothing into city moves the focus there, which makes the name field write "A" back, and
    // Delete in name followed by leaving again empties the field.
    ScopedHeadless headless(Script()
                                .Type(card.oName->nId, "A")
                                .Run([&] {
                                    EXPECT_FALSE(card.oName->lTitle);
                                    EXPECT_EQ(card.oName->nClrText, kText);
                                })
                                .Type(card.oCity->nId, "")
                                .Run([&] { EXPECT_EQ(card.name.string(), "A         "); })
                                .Type(card.oName->nId, "")
                                .Key(kit::VK_DELETE)
                                .Type(card.oCity->nId, "")
                                .Run([&] { card.dialog->End(); }));
    card.dialog->Activate();
    // Checked after Activate returns, once the script has ended the dialog: the emptied field
    // shows its title again.
    EXPECT_TRUE(card.oName->lTitle);
    EXPECT_EQ(card.name.string(), "Nombre    ");
}

TEST(TitledField, BackspaceKeepsTheTitleAndPasteOrDeleteNeverMakeItData) {
    Card card;
    // Backspace on a shown title keeps lTitle true; the pasted "Luis" then replaces the title and
    // becomes the value, padded to ten.
    ScopedHeadless headless(Script()
                                .Type(card.oName->nId, "\b")
                                .Run([&] { EXPECT_TRUE(card.oName->lTitle); })
                                .Run([&] { kit::CurrentBackend().SetClipboardText("Luis"); })
                                .Type(card.oName->nId, "\x16")  // Ctrl+V
                                .Type(card.oCity->nId, "")
                                .Run([&] { card.dialog->End(); }));
    card.dialog->Activate();
    EXPECT_FALSE(card.oName->lTitle);
    EXPECT_EQ(card.name.string(), "Luis      ");
}

TEST(TitledField, FilterTitleBlanksOnlyATitle) {
    ScopedHeadless headless;
    Card card;
    card.oName->FilterTitle();
    card.oCity->FilterTitle();
    // Only name was showing its title, so only name is blanked; city keeps its data.
    EXPECT_EQ(card.name.string(), std::string(10, ' '));
    EXPECT_EQ(card.city.string(), "Girona    ");
    // The colour stays the title's: the next PonTitulo shows the title again.
    card.oName->PonTitulo();
    EXPECT_EQ(card.name.string(), "Nombre    ");
}

TEST(ArrowKeyGet, UpDownAndTabConfirmAsEnterDoes) {
    // Tab is typed as a character after the text, while Up and Down are sent as separate keys.
    for (unsigned key : {kit::VK_UP, kit::VK_DOWN, kit::VK_TAB}) {
        auto dialog = kit::TDialog::NewInMemory(0, 0, 60, 200, "Celda");
        Value value = Value::string("abc");
        auto get = std::make_shared<TGet2>();
        get->New(0, 0, kit::SetGetBlock(value), dialog.get(), 100, 20);
        bool accepted = false;
        // Only this button's action sets accepted, so accepted shows that the key confirmed the
        // dialog.
        std::make_shared<kit::TButton>()->New(
            30, 0, "", dialog.get(),
            [&] {
                accepted = true;
                dialog->End(kit::IDOK);
            },
            10, 10, 0, nullptr, true);
        Script script;
        if (key == kit::VK_TAB)
            script.Type(get->nId, "x\t");
        else
            script.Type(get->nId, "x").Key(key);
        ScopedHeadless headless(script);
        dialog->Activate();
        EXPECT_TRUE(accepted) << key;
        // The typed x replaces the first character of "abc".
        EXPECT_EQ(value.string(), "xbc") << key;
    }
}

}  // namespace
}  // namespace kx::ui
