/*
 * Tests TTreeView through its Windows-style messages: inserting, walking with TVM_GETNEXTITEM,
 * reading an item into a short buffer, expanding, selecting, hit testing, attaching an image list
 * and deleting. A second test uses NotedTree to record which selection-change and double-click
 * notifications arrive, and with which action, while a headless script clicks, presses keys, types
 * and deletes the selected item.
 */
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/tree_view.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/image_list.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// A tree that notes the notifications its parent passes on to it.
class NotedTree : public TTreeView {
  public:
    // Holds one recorded notification. The defaulted == lets the test compare the whole vector at
    // once.
    struct Seen {
        int code;
        unsigned action;
        HTreeItem hNew;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    // pNmHdr is read as an NmTreeView. Only TVN_SELCHANGED and NM_DBLCLK are kept, and every
    // notification answers 0.
    LResult Notify(WParam, LParam pNmHdr) override {
        const auto* nm = reinterpret_cast<const NmTreeView*>(pNmHdr);
        if (nm->hdr.code == TVN_SELCHANGED || nm->hdr.code == NM_DBLCLK)
            seen.push_back({nm->hdr.code, nm->action, nm->itemNew.hItem});
        return 0;
    }
};

// Appends an item after the last child of hParent and returns its handle. A missing answer turns
// into 0, which is the same as a refused insert. pszText points at the local cText, which lives
// until SendMsg returns. The selected image is always image + 1, so inserting with 2 reads back 2
// and 3.
HTreeItem insert(TTreeView& tree, HTreeItem hParent, const char* text, int image = 0) {
    std::string cText = text;
    TvInsertStruct request;
    request.hParent = hParent;
    request.hInsertAfter = TVI_LAST;
    request.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;  // 0x23
    request.item.pszText = &cText;
    request.item.iImage = image;
    request.item.iSelectedImage = image + 1;
    return static_cast<HTreeItem>(
        tree.SendMsg(TVM_INSERTITEM, 0, reinterpret_cast<LParam>(&request)).value_or(0));
}

TEST(TreeView, ItsMessagesInsertReadWalkExpandSelectHitAndDelete) {
    auto dialog = TDialog::NewInMemory(0, 0, 300, 300, "Arbol");
    auto tree = std::make_shared<TTreeView>();
    tree->New(5, 5, dialog.get(), 200, 200);
    EXPECT_EQ(tree->WinClassName(), "SysTreeView32");
    // Only the listed bits may be set in the low byte. Any other default style bit there fails the
    // check.
    EXPECT_EQ(tree->nStyle & 0xFF, 1u | 2u | 4u | 16u | 32u);
    // A parent of 0 puts the item at the top level, like TVI_ROOT further down.
    HTreeItem informes = insert(*tree, 0, "Informes");
    HTreeItem ventas = insert(*tree, informes, "Ventas", 2);
    HTreeItem compras = insert(*tree, informes, "Compras");
    HTreeItem agenda = insert(*tree, TVI_ROOT, "Agenda");
    // An unknown parent and a missing insert record are both refused with 0. That is why the count
    // stays at 4.
    EXPECT_EQ(insert(*tree, 0xDEAD, "huérfano"), 0u);
    EXPECT_EQ(tree->SendMsg(TVM_INSERTITEM, 0, 0), 0);
    EXPECT_EQ(tree->GetCount(), 4);

    struct Walk {
        unsigned code;
        HTreeItem from, to;
    };
    // Each row gives a walk code, a starting item and the expected answer. TVGN_NEXTVISIBLE from
    // "Informes" skips its children because it is still collapsed. TVGN_CARET answers 0 because
    // nothing is selected yet.
    for (Walk w :
         {Walk{TVGN_ROOT, 0, informes}, Walk{TVGN_CHILD, informes, ventas}, Walk{TVGN_NEXT, ventas, compras},
          Walk{TVGN_PREVIOUS, compras, ventas}, Walk{TVGN_PARENT, compras, informes},
          Walk{TVGN_NEXT, informes, agenda}, Walk{TVGN_NEXT, agenda, 0},
          Walk{TVGN_NEXTVISIBLE, informes, agenda}, Walk{TVGN_CARET, 0, 0}})
        EXPECT_EQ(tree->SendMsg(TVM_GETNEXTITEM, w.code, w.from), w.to) << w.code;

    // The buffer holds ten 'x' characters, but cchTextMax of 4 allows only three characters plus
    // the terminator. "Ventas" therefore comes back as "Ven".
    std::string text(10, 'x');
    TvItem item;
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = ventas;
    item.pszText = &text;
    item.cchTextMax = 4;
    EXPECT_EQ(tree->SendMsg(TVM_GETITEM, 0, reinterpret_cast<LParam>(&item)), 1);
    EXPECT_EQ(text, "Ven");  // cut to the buffer
    EXPECT_EQ(item.iImage, 2);
    EXPECT_EQ(item.iSelectedImage, 3);
    EXPECT_TRUE(tree->SetItemText(ventas, "Ventas por mes"));
    EXPECT_EQ(tree->GetItemText(ventas), "Ventas por mes");
    item.hItem = 0xDEAD;
    EXPECT_EQ(tree->SendMsg(TVM_GETITEM, 0, reinterpret_cast<LParam>(&item)), 0);

    // Once "Informes" is expanded, its first child becomes the next visible item.
    EXPECT_EQ(tree->SendMsg(TVM_EXPAND, TVE_EXPAND, informes), 1);
    EXPECT_EQ(tree->SendMsg(TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, informes), ventas);
    EXPECT_EQ(tree->SendMsg(TVM_SELECTITEM, TVGN_CARET, compras), 1);
    EXPECT_EQ(tree->GetSelection(), compras);

    TvItemRect where{compras, {}};
    // A wParam of 1 asks for the rectangle of the label alone, so rect.left is where the text
    // starts.
    ASSERT_EQ(tree->SendMsg(TVM_GETITEMRECT, 1, reinterpret_cast<LParam>(&where)), 1);
    unsigned flags = 0;
    EXPECT_EQ(tree->HitTest({where.rect.left + 3, where.rect.top + 2}, &flags), compras);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    // A point 36 pixels left of the label, that is 38 minus 2, falls in the indentation of the row
    // for "Compras" and not on its label.
    EXPECT_EQ(tree->HitTest({where.rect.left - 2 * 19 + 2, where.rect.top + 2}, &flags), compras);
    EXPECT_EQ(flags, TVHT_ONITEMINDENT);
    TvItemRect parentRow{informes, {}};
    tree->SendMsg(TVM_GETITEMRECT, 1, reinterpret_cast<LParam>(&parentRow));
    // A point 12 pixels left of the parent's label falls on its expand button.
    EXPECT_EQ(tree->HitTest({parentRow.rect.left - 12, parentRow.rect.top + 4}, &flags), informes);
    EXPECT_EQ(flags, TVHT_ONITEMBUTTON);
    // This point is below the last row, so no item is hit and the handle is 0.
    EXPECT_EQ(tree->HitTest({10, 190}, &flags), 0u);
    EXPECT_EQ(flags, TVHT_NOWHERE);

    // The list holds 16-pixel-wide images. Adding a 48-wide strip makes 48 / 16 = 3 images, and
    // Add answers the index of the first one, 0. White is passed as the mask colour.
    auto images = TImageList::New(16, 13);
    EXPECT_EQ(images->Add(Image::Blank(48, 13, Rgb(255, 255, 255)), Rgb(255, 255, 255)), 0);
    EXPECT_EQ(images->Len(), 3);  // a strip of three
    // SetImageList answers the handle of the list it replaces. That is 0 the first time, then the
    // list just attached.
    EXPECT_EQ(tree->SetImageList(images), 0u);
    EXPECT_EQ(tree->SetImageList(nullptr), images->hImageList);

    // Deleting "Informes" also removes "Ventas" and "Compras", which leaves only "Agenda".
    EXPECT_TRUE(tree->DeleteItem(informes));  // with its children
    EXPECT_EQ(tree->GetCount(), 1);
    // A handle whose item was deleted reads as empty text.
    EXPECT_EQ(tree->GetItemText(ventas), "");
    EXPECT_GT(insert(*tree, 0, "Nuevo"), agenda);  // never a handle given before
    EXPECT_TRUE(tree->DeleteAll());
    EXPECT_EQ(tree->GetCount(), 0);
    // DeleteAll also clears the selection.
    EXPECT_EQ(tree->GetSelection(), 0u);
}

// The expected vector traces the script in order. A click on "Uno" selects it by mouse, and the
// second click on the same item adds nothing. Down selects "Dos" by keyboard. The first Right only
// expands it, and the second Right moves into "Hijo". The double click first selects "Dos" by
// mouse and then reports NM_DBLCLK with action and item 0. Typing "t" selects "Tres" by keyboard.
// Deleting the selected "Tres" moves the selection to "Dos" with TVC_UNKNOWN.
TEST(TreeView, TellsEachChangeOfTheSelectionOnceByMouseAndByKeyAndWhenTheSelectedItemGoes) {
    auto dialog = TDialog::NewInMemory(0, 0, 300, 300, "Arbol");
    auto tree = std::make_shared<NotedTree>();
    tree->New(5, 5, dialog.get(), 200, 200);
    HTreeItem uno = insert(*tree, 0, "Uno");
    HTreeItem dos = insert(*tree, 0, "Dos");
    HTreeItem hijo = insert(*tree, dos, "Hijo");
    HTreeItem tres = insert(*tree, 0, "Tres");
    std::vector<unsigned> chars;
    // The handler returns true, and 't' still selects "Tres". This shows that the typed character
    // both reaches bKeyChar once and moves the selection.
    tree->bKeyChar = [&](unsigned nKey, unsigned) {
        chars.push_back(nKey);
        return true;
    };
    // Gives a point 4 pixels inside an item's label rectangle, for clicking on it.
    auto middleOf = [&](HTreeItem h) {
        TvItemRect where{h, {}};
        tree->SendMsg(TVM_GETITEMRECT, 1, reinterpret_cast<LParam>(&where));
        return Point{where.rect.left + 4, where.rect.top + 4};
    };
    // The points are taken before the script runs. Expanding "Dos" adds rows below it and does not
    // move it, so dosAt is still valid for the double click.
    Point unoAt = middleOf(uno);
    Point dosAt = middleOf(dos);
    using Seen = NotedTree::Seen;
    ScopedHeadless headless(Script()
                                .ClickAt(tree->nId, unoAt)
                                .ClickAt(tree->nId, unoAt)  // the same item: no change
                                .Key(VK_DOWN)
                                .Key(VK_RIGHT)  // opens "Dos": no change of the selection
                                .Key(VK_RIGHT)  // into its child
                                .DoubleClick(tree->nId, dosAt)
                                .Type(tree->nId, "t")
                                .Run([&] { tree->DeleteItem(tres); })
                                .Key(VK_ESCAPE));
    dialog->Activate();
    EXPECT_EQ(tree->seen, (std::vector<Seen>{{TVN_SELCHANGED, TVC_BYMOUSE, uno},
                                             {TVN_SELCHANGED, TVC_BYKEYBOARD, dos},
                                             {TVN_SELCHANGED, TVC_BYKEYBOARD, hijo},
                                             {TVN_SELCHANGED, TVC_BYMOUSE, dos},
                                             {NM_DBLCLK, 0, 0},
                                             {TVN_SELCHANGED, TVC_BYKEYBOARD, tres},
                                             {TVN_SELCHANGED, TVC_UNKNOWN, dos}}));
    EXPECT_EQ(chars, std::vector<unsigned>{'t'});
    EXPECT_EQ(tree->GetSelection(), dos);
}

}  // namespace
}  // namespace kx::kit
