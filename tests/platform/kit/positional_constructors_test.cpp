// The constructors that callers reach by position, as the class library's commands pass every clause: each
// argument lands where its position says.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/brush.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/look.h"
#include "platform/kit/resources.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// A dialog named POSITIONAL with its own caption and a single edit control of id 101, which the
// ReDefine test binds.
constexpr const char* kScript = R"rc(
POSITIONAL DIALOG 0, 0, 160, 60
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
CAPTION "Del recurso"
FONT 8, "MS Sans Serif"
BEGIN
    EDITTEXT 101, 10, 10, 80, 12
END
)rc";

class Positional : public ::testing::Test {
  protected:
    // Registered per test and removed afterwards, so the POSITIONAL name is known only while a
    // test runs.
    void SetUp() override { AddResourceModule("positional", kScript, nullptr); }
    void TearDown() override { RemoveResourceModule("positional"); }
};

TEST_F(Positional, ADialogTakesItsTitleFifthAndEveryLaterClauseInPlace) {
    // The classic look takes the caller's colours.
    LookProvider previous = SetLookProvider({.lClassic = [] { return true; }});
    auto font = TFont::New("Arial", 0, -12);
    auto brush = TBrush::New(0x00FF00);
    auto owner = TDialog::NewInMemory(0, 0, 50, 50, "Principal");
    // By position: text colour 0x0000FF, pane 0x00FFFF, then the brush, the owner, the font and
    // help id 4711; each one is checked below.
    auto memory = TDialog::New(10, 20, 110, 220, "En memoria", std::nullopt, 0, false, std::nullopt, 0x0000FF,
                               0x00FFFF, brush, owner.get(), true, nullptr, font, 4711);
    EXPECT_EQ(memory->cCaption, "En memoria");
    EXPECT_EQ(memory->GetRect(), (Rect{10, 20, 110, 220}));
    EXPECT_EQ(memory->nClrText, 0x0000FFu);
    EXPECT_EQ(memory->nClrPane, 0x00FFFFu);
    EXPECT_EQ(memory->oBrush, brush);
    EXPECT_EQ(memory->oWnd, owner.get());
    EXPECT_EQ(memory->oFont, font);
    EXPECT_EQ(memory->nHelpId, 4711);

    // A caption given with a resource replaces the resource's own; an empty one keeps "Del
    // recurso".
    auto fromResource = TDialog::New(0, 0, 0, 0, "Otro titulo", ResourceName("POSITIONAL"));
    EXPECT_EQ(fromResource->cCaption, "Otro titulo");
    EXPECT_EQ(TDialog::New(0, 0, 0, 0, "", ResourceName("POSITIONAL"))->cCaption, "Del recurso");
    // Restores the provider that SetLookProvider handed back, so later tests keep the look they
    // had.
    SetLookProvider(previous);
}

TEST_F(Positional, AGetTakesItsForegroundNinthInMemoryAndSeventhFromAResource) {
    rt::Value text = rt::Value::string("abc ");
    rt::Value code = rt::Value::string("  ");
    int changes = 0;
    auto memory = TDialog::NewInMemory(0, 0, 100, 200, "Ficha");
    auto inMemory = std::make_shared<TGet>();
    // The ninth argument, 0x0000FF, is the foreground and the tenth is the pane.
    inMemory->New(10, 10, SetGetBlock(text), memory.get(), 100, 20, "", nullptr, 0x0000FF, 0xFFFF00, nullptr,
                  false, nullptr, true, "Mensaje", false, nullptr, false, true, [&](unsigned, unsigned) {
                      ++changes;
                      return true;
                  });
    EXPECT_EQ(inMemory->nClrText, 0x0000FFu);
    EXPECT_EQ(inMemory->nClrPane, 0xFFFF00u);
    EXPECT_EQ(inMemory->cMsg, "Mensaje");
    EXPECT_TRUE(inMemory->nStyle & ES_RIGHT);
    // Typing x changes the text once, and Escape ends the dialog so that Activate returns.
    ScopedHeadless headless(Script().Type(inMemory->nId, "x").Key(VK_ESCAPE));
    memory->Activate();
    EXPECT_EQ(changes, 1);  // the twentieth argument is the change action

    auto fromResource = TDialog::New("POSITIONAL");
    auto bound = std::make_shared<TGet>();
    // Id 101 binds the resource's edit control; here the foreground is the seventh argument and
    // the help id the fourth.
    bound->ReDefine(101, SetGetBlock(code), fromResource.get(), 12, "", nullptr, 0x008000, std::nullopt,
                    nullptr, nullptr, "Codigo", false, nullptr, [&](unsigned, unsigned) {
                        ++changes;
                        return true;
                    });
    EXPECT_EQ(bound->nClrText, 0x008000u);
    EXPECT_EQ(bound->nHelpId, 12);
    EXPECT_EQ(bound->cMsg, "Codigo");
    // The change action is only stored here; it is not run, because this dialog is never
    // activated.
    EXPECT_TRUE(bound->bChange);
}

}  // namespace
}  // namespace kx::kit
