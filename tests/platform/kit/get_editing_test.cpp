/*
 * Drives a TGet edit field with headless scripts. It checks how keys change its buffer and the
 * clipboard, how the change action filters keys, how VarPut writes through to the bound variable,
 * and how a spinner steps a number. Form ties a string variable to a get in a fresh dialog. Each
 * test queues keys and ends with Escape or End so Activate returns, then reads cBuffer, the
 * variable or the backend's clipboard. The buffer keeps the field's width, so edits that remove
 * characters leave blanks at the end.
 */
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// The characters the get takes as copy, paste and cut when typed into it.
constexpr char kCopy[] = "\x03";
constexpr char kPaste[] = "\x16";
constexpr char kCut[] = "\x18";

// The variable holds the initial text, and get->New binds the get to it through SetGetBlock. A
// password field gets ES_PASSWORD only after it is made.
struct Form {
    rt::Value variable;
    std::shared_ptr<TDialog> dialog = TDialog::NewInMemory(0, 0, 200, 300, "Ficha");
    std::shared_ptr<TGet> get = std::make_shared<TGet>();
    Form(const char* initial, const char* picture, bool password = false)
        : variable(rt::Value::string(initial)) {
        get->New(10, 10, SetGetBlock(variable), dialog.get(), 100, 20, picture);
        if (password) get->nStyle |= ES_PASSWORD;
    }
};

TEST(GetEditing, SelectionAndClipboardKeysEditTheBuffer) {
    struct Case {
        const char* name;
        const char* initial;
        const char* picture;
        std::string clipboard;  // before
        std::function<void(Script&, int)> keys;
        const char* buffer;
        std::string clipboardAfter;
    };
    // In the paste cases, the picture "99-99" drops the 'a' of "1a234" and fills its digit places
    // with 1, 2, 3, 4. Only "ab" of "ab\r\ncd" is taken, padded to six. Pasting never changes the
    // clipboard.
    const Case cases[] = {
        {"Shift+Home selects back to the start and typing replaces it", "abcdef", "", "",
         [](Script& s, int id) {
             // Typing overwrites, so "abcdef" becomes "xycdef". Shift+Home selects "xy", "Z"
             // replaces it, the rest moves left and a blank fills the end: "Zcdef ".
             s.Type(id, "xy").Hold(VK_SHIFT).Key(VK_HOME).Release(VK_SHIFT).Type(id, "Z");
         },
         "Zcdef ", ""},
        {"select all and copy", "abc", "", "", [](Script& s, int id) { s.Type(id, "\x01").Type(id, kCopy); },
         "abc", "abc"},
        {"Shift+Right then cut leaves blanks at the end of a fixed-width text", "abcd", "", "",
         [](Script& s, int id) {
             // With the cursor at the start, two Shift+Right select "ab". Cutting moves "cd" left
             // and pads with two blanks.
             s.Type(id, "").Hold(VK_SHIFT).Key(VK_RIGHT).Key(VK_RIGHT).Release(VK_SHIFT).Type(id, kCut);
         },
         "cd  ", "ab"},
        {"paste goes through the picture", "      ", "99-99", "1a234",
         [](Script& s, int id) { s.Type(id, kPaste); }, "12-34", "1a234"},
        {"paste takes the first line only", "      ", "", "ab\r\ncd",
         [](Script& s, int id) { s.Type(id, kPaste); }, "ab    ", "ab\r\ncd"},
        {"Shift+Delete cuts, Shift+Insert pastes back", "abc", "", "",
         [](Script& s, int id) {
             // After select-all, Shift+Delete moves "abc" to the clipboard and Shift+Insert pastes
             // it back.
             s.Type(id, "\x01").Hold(VK_SHIFT).Key(VK_DELETE).Key(VK_INSERT).Release(VK_SHIFT);
         },
         "abc", "abc"},
    };
    for (const Case& c : cases) {
        Form form(c.initial, c.picture);
        Script script;
        c.keys(script, form.get->nId);
        script.Key(VK_ESCAPE);
        // The backend exists only from here, so the clipboard is set after this line and before
        // Activate runs the script.
        ScopedHeadless headless(std::move(script));
        headless->SetClipboardText(c.clipboard);
        form.dialog->Activate();
        EXPECT_EQ(form.get->cBuffer, c.buffer) << c.name;
        EXPECT_EQ(headless->ClipboardText(), c.clipboardAfter) << c.name;
    }
}

TEST(GetEditing, APasswordIsNeverCopied) {
    // Select-all, copy and cut are all typed, yet the clipboard keeps "before" and the text stays
    // in the field.
    Form form("secret", "", true);
    ScopedHeadless headless(Script()
                                .Type(form.get->nId, "\x01")
                                .Type(form.get->nId, kCopy)
                                .Type(form.get->nId, kCut)
                                .Key(VK_ESCAPE));
    headless->SetClipboardText("before");
    form.dialog->Activate();
    EXPECT_EQ(headless->ClipboardText(), "before");
    EXPECT_EQ(form.get->cBuffer, "secret");
}

TEST(GetEditing, TheChangeActionSeesEachKeyFirstAndMayRefuseIt) {
    Form form("    ", "");
    std::vector<unsigned> seen;
    // Runs before each key is applied, and false drops the key. "abc" with 'b' refused gives "ac
    // ", and the backspace then removes 'c', leaving "a   ".
    form.get->bChange = [&](unsigned nKey, unsigned) {
        seen.push_back(nKey);
        return nKey != 'b';
    };
    ScopedHeadless headless(Script().Type(form.get->nId, "abc").Type(form.get->nId, "\b").Key(VK_ESCAPE));
    form.dialog->Activate();
    EXPECT_EQ(seen, (std::vector<unsigned>{'a', 'b', 'c', VK_BACK}));
    EXPECT_EQ(form.get->cBuffer, "a   ");
}

TEST(GetEditing, VarPutStoresAndShowsAndARightClickReachesTheHook) {
    Form form("    ", "");
    // VarPut writes through the block to the variable and shows the same text in the buffer.
    form.get->VarPut(rt::Value::string("ab  "));
    EXPECT_EQ(form.variable.string(), "ab  ");
    EXPECT_EQ(form.get->cBuffer, "ab  ");

    TGet* hooked = nullptr;
    // The hook is cleared after Activate so it does not outlive the local it writes to.
    SetEditMenuHook([&](TGet& get, int, int) { hooked = &get; });
    ScopedHeadless headless(Script().RightClick(form.get->nId, {5, 5}).Key(VK_ESCAPE));
    form.dialog->Activate();
    SetEditMenuHook(nullptr);
    EXPECT_EQ(hooked, form.get.get());
}

TEST(GetSpinner, ArrowsAndUpDownStepTheNumberWithinItsRangeStoreItAtOnceAndTellTheChangeAction) {
    rt::Value height = rt::Value::integer(38, 2);
    auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Lista");
    auto get = std::make_shared<TGet>();
    // The picture "99" makes the field two characters wide, which is why 0 shows as " 0".
    get->New(10, 10, SetGetBlock(height), dialog.get(), 60, 21, "99");
    get->Spinner(0, 40);
    std::vector<std::int64_t> seen;  // the stored value each time the change action runs
    // Spinner steps reach the change action with key 0, after the new value is already stored.
    get->bChange = [&](unsigned nKey, unsigned) {
        EXPECT_EQ(nKey, 0u);
        seen.push_back(height.asInteger());
        return true;
    };
    // The arrows lie inside the border, 16 pixels wide: the upper half steps up, the lower down.
    const Point up{60 - 2 - 8, 2 + 4}, down{60 - 2 - 8, 21 - 2 - 4};
    // Up from 38 gives 39 and 40. A third Up stays at 40 but still calls the action. The clicks
    // give 39, then 40. After the value is set to 0 and refreshed, Down stays at the range's
    // bottom and reports 0.
    ScopedHeadless headless(Script()
                                .Key(VK_UP)
                                .Key(VK_UP)
                                .Key(VK_UP)  // 40 is the top
                                .ClickAt(get->nId, down)
                                .ClickAt(get->nId, up)
                                .Run([&] {
                                    height = rt::Value::integer(0, 2);
                                    get->Refresh();
                                })
                                .Key(VK_DOWN)
                                .Run([&] { dialog->End(); }));
    dialog->Activate();
    EXPECT_EQ(seen, (std::vector<std::int64_t>{39, 40, 40, 39, 40, 0}));
    EXPECT_EQ(get->cBuffer, " 0");
    // The stored value stays an integer rather than becoming text.
    EXPECT_TRUE(height.isInteger());
}

}  // namespace
}  // namespace kx::kit
