/*
 * Tests how TTestPartner::New collects a window's controls into aItems. It checks the order given
 * by a grid of 18-pixel rows and 12-pixel columns, what is left out, labels taken from nearby
 * statics, magnifier bitmaps, the listing of folder pages and their controls, the default text
 * typed into each kind of field, statement items made with New2, and agreement between SortItems
 * and a plain cell walk. Every control is placed by pixels in a small in-memory dialog through the
 * helpers below.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/folder.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/messages.h"
#include "platform/kit/window_functions.h"
#include "testscript/test_partner.h"
#include "testscript/window_functions.h"

namespace {

using namespace kx::kit;
using kx::rt::Value;
using kx::testscript::TTestPartner;
using kx::testscript::TTPItem;

// A small dialog and helpers that place controls in it by pixels.
class Collection : public ::testing::Test {
  protected:
    std::shared_ptr<TDialog> dialog = TDialog::NewInMemory(0, 0, 300, 400, "Clientes");
    // Sized once and never grown, so each get's variable keeps its address. used is the next free
    // slot.
    std::vector<Value> variables = std::vector<Value>(64);
    int used = 0;

    TSay& say(TWindow* parent, int row, int col, const std::string& text, int width = 60) {
        auto control = std::make_shared<TSay>();
        control->New(
            row, col, [text] { return text; }, parent, "", nullptr, false, false, false, true, std::nullopt,
            std::nullopt, width, 16);
        return *control;
    }
    TGet& get(TWindow* parent, int row, int col, Value initial = Value::string("          "),
              const std::string& picture = "", int width = 80) {
        variables[used] = std::move(initial);
        auto control = std::make_shared<TGet>();
        // Each get is bound to a slot of its own.
        control->New(row, col, SetGetBlock(variables[used++]), parent, width, 20, picture);
        return *control;
    }
    TButton& button(TWindow* parent, int row, int col, const std::string& caption) {
        auto control = std::make_shared<TButton>();
        control->New(row, col, caption, parent, nullptr, 60, 22);
        return *control;
    }

    // (class or type, id, mark, label) of each item.
    static std::vector<std::string> listed(const TTestPartner& partner) {
        std::vector<std::string> lines;
        for (const auto& item : partner.aItems) {
            TWindow* window = item->Window();
            lines.push_back((item->cxClassName.empty() ? item->cValtype : item->cxClassName) + " " +
                            std::to_string(window ? window->nId : -1) + (item->lChecked ? " x" : " -") +
                            (item->cLabel.empty() ? "" : " " + item->cLabel));
        }
        return lines;
    }
};

TEST_F(Collection, ControlsComeRowByRowAndEdgesOfTheGridAreLeftOut) {
    // Rows are 18 pixels high, starting at -2. A top of 40 gives (40+2)/18 = 2.33, so row 3, while
    // a top of 4 falls in row 1.
    auto& second = button(dialog.get(), 40, 100, "Dos");     // row 3
    auto& first = button(dialog.get(), 40, 10, "Uno");       // row 3, further left
    auto& top = button(dialog.get(), 4, 200, "Arriba");      // row 1
    // In the same cell as "Arriba", so it is ordered after it by window order.
    auto& sameCell = button(dialog.get(), 5, 201, "Junto");  // the same 12 x 18 cell, later in window order
    // A top of -3 lies above the first row, which starts at -2, so it is left out, as is the
    // hidden button.
    auto& above = button(dialog.get(), -3, 50, "Fuera");
    auto& hidden = button(dialog.get(), 70, 10, "Oculto");
    hidden.Hide();
    Rect client = dialog->GetCliRect();
    // This is the top of the first row past the whole rows. With a client height of 300 it is
    // 16*18-2 = 286, and a button at 287 falls in row 17, beyond the 16 whole rows.
    int lastWholeRow = client.height() / 18 * 18 - 2;
    auto& partial = button(dialog.get(), lastWholeRow + 1, 10, "Parcial");
    auto& cancel = button(dialog.get(), 100, 10, "&Cancelar");
    auto& cancelAll = button(dialog.get(), 100, 100, "&Cancelar todo");
    auto& help = button(dialog.get(), 100, 200, "A&yuda");
    auto group = std::make_shared<TGroup>();
    group->New(130, 10, 160, 200, "Grupo", dialog.get());

    auto partner = TTestPartner::New(*dialog);
    std::vector<int> ids;
    for (const auto& item : partner->aItems)
        ids.push_back(item->Window()->nId);
    // The dialog comes first, then rows top to bottom and, within a row, left to right. The row-6
    // buttons at top 100 come next and the group at 130 last.
    EXPECT_EQ(ids, (std::vector<int>{dialog->nId, top.nId, sameCell.nId, first.nId, second.nId, cancel.nId,
                                     cancelAll.nId, help.nId, group->nId}));
    EXPECT_TRUE(partner->aItems[0]->lChecked) << "the window itself";
    EXPECT_EQ(partner->aItems[0]->cValtype, "O");
    EXPECT_FALSE(partner->aItems[5]->lChecked) << "&Cancelar";
    EXPECT_TRUE(partner->aItems[6]->lChecked) << "&Cancelar todo";
    EXPECT_FALSE(partner->aItems[7]->lChecked) << "A&yuda";
    EXPECT_FALSE(partner->aItems[8]->lChecked) << "a group";
    (void)above;
    (void)partial;
}

TEST_F(Collection, WindowsWithoutControlsAndWithOnlyBareOnes) {
    auto empty = TDialog::NewInMemory(0, 0, 100, 100, "Vacia");
    // A dialog with no controls yields no items at all, not even itself.
    EXPECT_TRUE(TTestPartner::New(*empty)->aItems.empty()) << "a leaf window is listed by no Fill";

    auto bare = std::make_shared<TControl>();
    bare->lBare = true;
    bare->cWinClass = "BUTTON";
    // Created directly with a BUTTON class rather than through a kit control.
    bare->CreateIn(dialog.get(), 30, 20, 60, 20, WS_CHILD | WS_VISIBLE);
    auto zero = std::make_shared<TButton>();
    zero->New(60, 20, "Cero", dialog.get(), nullptr, 60, 20);
    zero->nId = 0;
    auto partner = TTestPartner::New(*dialog);
    // Only the dialog and the bare control are listed.
    ASSERT_EQ(partner->aItems.size(), 2u) << "the id 0 control is left out";
    const TTPItem& item = *partner->aItems[1];
    EXPECT_EQ(item.cValtype, "N");
    EXPECT_EQ(item.cxClassName, "");
    // The bare control is listed as "N" with no class name or kit object, its top moved up 6
    // pixels (30 becomes 24) and its GUI index empty.
    EXPECT_EQ(item.nTop, 30 - 6);
    EXPECT_EQ(item.nLeft, 20);
    EXPECT_EQ(item.KitObject(), nullptr);
    EXPECT_EQ(item.GetGUIIndex().string(), "");
}

TEST_F(Collection, FieldsTakeTheirLabelsFromStaticsBesideOrAbove) {
    say(dialog.get(), 10, 10, "Nombre", 50);
    // The label ends at 10+50 = 60, so a get at 100 lies 40 pixels to its right.
    auto& name = get(dialog.get(), 10, 100);  // 40 px right of the label: within its 50 px reach
    say(dialog.get(), 40, 10, "Cod. postal", 50);
    auto& zip = get(dialog.get(), 40, 70);
    say(dialog.get(), 70, 200, "Ciudad", 80);
    auto& city = get(dialog.get(), 95, 200);  // below the label: the second pass
    auto& far = get(dialog.get(), 130, 300);
    auto& second = get(dialog.get(), 160, 10);
    auto& third = get(dialog.get(), 160, 120);
    say(dialog.get(), 190, 10, "Fecha / hora", 50);
    auto& twoWords = get(dialog.get(), 190, 70);

    auto partner = TTestPartner::New(*dialog);
    auto item = [&](const TWindow& w) {
        for (const auto& i : partner->aItems)
            if (i->oObject == w.hWnd) return i;
        return std::shared_ptr<TTPItem>();
    };
    EXPECT_EQ(item(name)->cLabel, "Nombre");
    // Labels that contain blanks come quoted.
    EXPECT_EQ(item(zip)->cLabel, "'Cod. postal'");
    EXPECT_EQ(item(city)->cLabel, "Ciudad");
    EXPECT_EQ(item(far)->cLabel, "");
    EXPECT_EQ(item(twoWords)->cLabel, "'Fecha / hora'");
    // One static is recorded per say, each with the dialog as parent.
    EXPECT_EQ(partner->aStatics.size(), 4u);
    EXPECT_EQ(partner->aStatics[0].hParent, dialog->hWnd);

    // The gets at row 160 have no label. Their index label names the nearest earlier label and
    // counts from it, so they become Index=2 and Index=3 after "Importe".
    item(far)->cLabel = "Importe";
    EXPECT_EQ(item(second)->GetIndexLabel(), "Importe Index=2");
    EXPECT_EQ(item(third)->GetIndexLabel(), "Importe Index=3");
    auto& ok = button(dialog.get(), 250, 10, "Aceptar");
    auto& after = get(dialog.get(), 250, 100);
    auto again = TTestPartner::New(*dialog);
    for (const auto& i : again->aItems)
        if (i->oObject == after.hWnd) {
            // With the Aceptar button between them and any labelled field, the get after it gets
            // no index label.
            EXPECT_EQ(i->GetIndexLabel(), "") << "a button stops the walk";
        }
    (void)ok;
}

TEST_F(Collection, AMagnifierCountsWithinFiftyPixelsRightOfTheField) {
    auto& near = get(dialog.get(), 10, 10, Value::string("   "), "", 80);
    auto& far = get(dialog.get(), 60, 10, Value::string("   "), "", 80);
    auto lupa = std::make_shared<TBitmap>();
    // The near get ends at 10+80 = 90, and this bitmap starts 40 pixels further right, within the
    // 50-pixel reach.
    lupa->New(10, 10 + 80 + 40, 16, 16, "LUPA", "", true, dialog.get());
    auto other = std::make_shared<TBitmap>();
    // This bitmap starts 60 pixels past the far get's right edge, out of reach.
    other->New(60, 10 + 80 + 60, 16, 16, "lupa", "", true, dialog.get());
    auto partner = TTestPartner::New(*dialog);
    for (const auto& item : partner->aItems) {
        if (item->oObject == near.hWnd) {
            EXPECT_TRUE(item->lTieneLupa() && item->lTieneLupaMember);
        }
        if (item->oObject == far.hWnd) {
            EXPECT_FALSE(item->lTieneLupa());
        }
    }
}

TEST_F(Collection, AFolderListsItsPagesWithTheirFieldsThenItselfAgainAmongTheDialogsFields) {
    auto& before = button(dialog.get(), 10, 10, "Antes");
    auto folder = std::make_shared<TFolder>();
    folder->New(40, 10, {"Uno", "Dos", "Tres"}, {"", "", ""}, dialog.get(), 300, 150);
    auto& onFirst = get(folder->aDialogs[0].get(), 10, 10);
    auto& onThird = button(folder->aDialogs[2].get(), 10, 10, "Tercera");
    auto& after = button(dialog.get(), 220, 10, "Despues");
    auto partner = TTestPartner::New(*dialog);
    std::vector<Handle> handles;
    for (const auto& item : partner->aItems)
        handles.push_back(item->oObject);
    // Pages with controls are listed right after the folder, each followed by its own controls,
    // and the empty middle page is not listed. The dialog's own fields then follow by grid row:
    // "Antes" in row 1, the folder again in row 3 and "Despues" last.
    EXPECT_EQ(handles, (std::vector<Handle>{dialog->hWnd, folder->hWnd, folder->aDialogs[0]->hWnd,
                                            onFirst.hWnd, folder->aDialogs[2]->hWnd, onThird.hWnd,
                                            before.hWnd, folder->hWnd, after.hWnd}));
    EXPECT_EQ(partner->aItems[1], partner->aItems[7]) << "one object listed twice";
}

TEST_F(Collection, DefaultsTypedIntoFields) {
    auto& text = get(dialog.get(), 10, 10, Value::string("          "));
    auto& amount = get(dialog.get(), 40, 10, Value::decimal(0, 2, 10), "999,999.99");
    auto& day = get(dialog.get(), 70, 10, Value::date(0));
    auto memo = std::make_shared<TMultiGet>();
    variables[used] = Value::string("");
    memo->New(100, 10, SetGetBlock(variables[used++]), dialog.get(), 100, 40);
    auto& ok = button(dialog.get(), 160, 10, "Aceptar");
    auto partner = TTestPartner::New(*dialog);
    std::map<Handle, std::string> defaults;
    for (const auto& item : partner->aItems)
        defaults[item->oObject] = item->GetDefault();
    EXPECT_EQ(defaults[text.hWnd], "1111111111");
    // The picture "999,999.99" takes eight digits, with the comma and the point skipped.
    EXPECT_EQ(defaults[amount.hWnd], "11111111") << "two kinds of separator";
    EXPECT_EQ(defaults[day.hWnd], "01-01-01");
    EXPECT_EQ(defaults[memo->hWnd], std::string(200, '1'));
    // A button has no default text.
    EXPECT_EQ(defaults[ok.hWnd], "");
}

TEST_F(Collection, StatementsAndPlacesAmongSiblings) {
    // A FOR statement item is a loop, unchecked and without window or object. It starts from "1"
    // to "10" and has no default and nil limits.
    auto loop = TTPItem::New2({.cType = "FOR", .cVar = "n", .nNivel = 2});
    EXPECT_TRUE(loop->lBucle);
    EXPECT_FALSE(loop->lChecked);
    EXPECT_EQ(loop->oObject, 0u);
    EXPECT_EQ(loop->cIni, "1");
    EXPECT_EQ(loop->cFin, "10");
    EXPECT_EQ(loop->nXClick, 0);
    EXPECT_EQ(loop->Window(), nullptr);
    EXPECT_EQ(loop->GetDefault(), "");
    EXPECT_TRUE(loop->nMin.isNil() && loop->nMax.isNil());

    button(dialog.get(), 10, 10, "Uno");
    auto& two = button(dialog.get(), 10, 100, "Dos");
    auto partner = TTestPartner::New(*dialog);
    // Index 0 is the dialog and 1 is "Uno", so "Dos" sits at index 2 and has GUI index 2.
    EXPECT_EQ(partner->aItems[2]->oObject, two.hWnd);
    EXPECT_EQ(partner->aItems[2]->GetGUIIndex().asInteger(), 2);
}

// The order the cell walk gives, cell by cell, for handles at random places: the same as SortItems'.
TEST_F(Collection, SortingByCellsMatchesTheCellWalk) {
    // The fixed seed gives the same 300 positions on every run, some of them off the grid at -10.
    std::mt19937 random(7);
    std::vector<Handle> handles;
    for (int n = 0; n < 300; ++n) {
        auto control = std::make_shared<TControl>();
        control->CreateIn(dialog.get(), int(random() % 320) - 10, int(random() % 420) - 10, 5, 5,
                          WS_CHILD | WS_VISIBLE);
        handles.push_back(control->hWnd);
    }
    Rect client = dialog->GetCliRect();
    std::vector<Handle> walked;
    for (int r = 1; r <= client.height() / 18; ++r)
        for (int k = 1; k <= client.width() / 12; ++k) {
            // Cell r,k spans tops from (r-1)*18-2 and lefts from (k-1)*12-2. A control at top 40,
            // left 15 lies in row 3 (tops 34 to 51) and column 2 (lefts 10 to 21). Controls in one
            // cell keep their creation order.
            Rect cell = Rect::fromSize((r - 1) * 18 - 2, (k - 1) * 12 - 2, 12, 18);
            for (Handle h : handles) {
                TWindow* w = WindowFromHandle(h);
                if (kx::testscript::PTINRECT(w->nTop, w->nLeft, cell)) walked.push_back(h);
            }
        }
    // The bounds check that most controls are placed and some fall off, so both sides of the
    // comparison are exercised.
    ASSERT_GT(walked.size(), 200u);
    ASSERT_LT(walked.size(), handles.size()) << "some corners lie off the grid";
    // The partner comes from a separate dialog. SortItems is handed the big dialog's handle and
    // the handle list explicitly.
    auto partner = TTestPartner::New(*TDialog::NewInMemory(0, 0, 10, 10, "Otra"));
    EXPECT_EQ(partner->SortItems(dialog->hWnd, handles), walked);
}

}  // namespace
