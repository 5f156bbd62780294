// The editor's member lists and the preview of one item's script lines.

#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/data_members.h"
#include "platform/kit/dialog.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "testscript/registration.h"
#include "testscript/script_text.h"
#include "testscript/test_partner.h"

namespace {

using namespace kx::kit;
using kx::rt::Value;
using namespace kx::testscript;

// Each row as "NAME=value" with the value as the inspector shows it.
std::vector<std::string> rows(const std::vector<Value>& list) {
    std::vector<std::string> out;
    // Entry 1 of each row is the member name and entry 2 its value.
    for (const Value& row : list)
        out.push_back(std::string(row.array().at(1).text()) + "=" + MemberText(row.array().at(2)));
    return out;
}

// A window whose ListDataMembers adds nothing, to reach the case where a class offers no members
// to list.
class MembersOfNothing : public TWindow {
  public:
    void ListDataMembers(DataMembers&) const override {}
};

// A window with one unlabelled field of four characters, collected; one box to answer.
class MemberLists : public ::testing::Test {
  protected:
    // The program name for scripts is set for each test and cleared in the destructor, so it does
    // not carry into other tests.
    MemberLists() { setProgramNameForScripts("TABRIXWN.EXE"); }
    ~MemberLists() override { setProgramNameForScripts(std::nullopt); }

    // A single Return answers the one message box the first test expects.
    headless::ScopedHeadless headless{headless::Script().Key(VK_RETURN)};
    // Members initialize in declaration order: the dialog and value exist before the field is made
    // on them, and the partner comes last so it collects that field.
    std::shared_ptr<TDialog> dialog = TDialog::NewInMemory(0, 0, 200, 300, "Clientes");
    Value value = Value::string("    ");
    // An immediately invoked lambda lets the field be created and placed inside a member
    // initializer.
    std::shared_ptr<TGet> get = [this] {
        auto field = std::make_shared<TGet>();
        field->New(10, 10, SetGetBlock(value), dialog.get(), 80, 20);
        return field;
    }();
    std::shared_ptr<TTestPartner> partner = TTestPartner::New(*dialog);
};

TEST_F(MemberLists, ControlsItemsBareWindowsAndNothing) {
    // aItems[1] is the field, as the assertion confirms; LoadaObjInfo's second argument picks the
    // list filled, 1 for aObjInfo and 2 for aObjInfo2.
    const TTPItem& item = *partner->aItems[1];
    ASSERT_EQ(item.oObject, get->hWnd);

    partner->LoadaObjInfo(item.KitObject(), 1);
    std::vector<std::string> control = rows(partner->aObjInfo);
    ASSERT_GT(control.size(), 10u);
    EXPECT_EQ(control[0], "HWND=" + std::to_string(get->hWnd)) << "names in upper case, no array opened";
    // Array members appear as { ... } in this list, not expanded.
    EXPECT_EQ(control[5], "ACONTROLS={ ... }");
    EXPECT_EQ(control[6], "NTOP=10");

    // In the item's own list, an array such as aSerie is followed by one row per element with a
    // blank name.
    partner->aItems[1]->aSerie = {"uno", "dos"};
    partner->LoadaObjInfo(partner->aItems[1].get(), 2);
    std::vector<std::string> own = rows(partner->aObjInfo2);
    ASSERT_GT(own.size(), 40u);
    EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 6),
              (std::vector<std::string>{"ASERIE={ ... }", " =uno", " =dos", "ATECLAS={ ... }", "CVALTYPE=O",
                                        "CVARNAME=               "}));
    EXPECT_EQ(own[15], "OOBJECT=Object");
    EXPECT_EQ(own[16], "OTESTPARTNER=Object");
    EXPECT_EQ(own.back(), "LLETRAS=.F.");
    // Loading list 2 must leave list 1 as it was.
    EXPECT_EQ(control, rows(partner->aObjInfo)) << "each list apart";

    // A handle with no kit object gives one row: the handle as name and a blank value.
    partner->LoadaObjInfo(Handle{4242}, 1);
    EXPECT_EQ(rows(partner->aObjInfo), (std::vector<std::string>{"4242= "}));
    // An empty handle clears the list and shows no box.
    partner->LoadaObjInfo({}, 1);
    EXPECT_TRUE(partner->aObjInfo.empty());
    EXPECT_TRUE(headless->Recordings().empty());

    // With nothing to list, list 2 stays empty and one message box is shown, answered by the
    // scripted Return.
    MembersOfNothing bare;
    partner->LoadaObjInfo(&bare, 2);
    EXPECT_TRUE(partner->aObjInfo2.empty());
    ASSERT_EQ(headless->Recordings().size(), 1u);
    const auto& texts = headless->Recordings()[0].aTexts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Class no exports methods to access data"), texts.end());
}

TEST_F(MemberLists, TheCurrentItemsLinesAreShownByName) {
    auto list = std::make_shared<TWBrowse>();
    list->nAt = 2;
    // GENSCRIPT must be registered before callFunction can reach it by name.
    registerFunctions();
    // nAt 2 selects aItems[1], the field, so the browse position counts from one against the
    // partner's items.
    kx::rt::callFunction("GENSCRIPT", {KitObjectValue(list), TTestPartner::ObjectValue(partner)});
    ASSERT_EQ(headless->Recordings().size(), 1u);
    const auto& texts = headless->Recordings()[0].aTexts;
    std::string expected = partner->aItems[1]->GenScript();
    std::string id = std::to_string(get->nId);
    EXPECT_EQ(expected, "     EditBox(\"ID=" + id + "\").SetText \"1111\"\r\n");
    // The box wraps the line, so the statement and its value are found as separate texts.
    for (const std::string& piece : {"     EditBox(\"ID=" + id + "\").SetText", std::string("\"1111\"")})
        EXPECT_NE(std::find(texts.begin(), texts.end(), piece), texts.end()) << piece << " (the box wraps)";

    list->nAt = 9;  // past the list: nothing shown
    kx::rt::callFunction("GENSCRIPT", {KitObjectValue(list), TTestPartner::ObjectValue(partner)});
    // No new box is recorded.
    EXPECT_EQ(headless->Recordings().size(), 1u);
}

}  // namespace
