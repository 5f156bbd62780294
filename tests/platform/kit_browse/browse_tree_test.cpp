// A tree shown in a browse: built level by level, its branches opened and closed by Enter, "+", "-" and a
// click, all opened at once, and an item's picture changed.
#include "platform/kit/controls/browse_tree.h"
#include "platform/kit/image.h"
#include "tests/platform/kit_browse/browse_fixture.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// The fixture's tree has two groups at the top. The first group holds "Uno" and "Dos", and "Dos"
// holds "Dos.1". The second group holds "Tres". The tree is shown in a one-column browse that has
// no alias.
class BrowseTree : public kxtest::BrowseTest {
  protected:
    // Each TreeBegin opens a level, and the TreeItem calls after it belong to that level until the
    // matching TREEEND. The groups get no picture of their own. Only "Uno" carries a cargo, the
    // string "U1", which the second test finds it by.
    BrowseTree() {
        TreeBegin(open, closed);
        TreeItem("Grupo A", nullptr);
        TreeBegin(open, closed);
        TreeItem("Uno", leaf, rt::Value::string("U1"));
        TreeItem("Dos", leaf);
        TreeBegin(open, closed);
        TreeItem("Dos.1", leaf);
        TREEEND();
        TREEEND();
        TreeItem("Grupo B", nullptr);
        TreeBegin(open, closed);
        TreeItem("Tres", leaf);
        TREEEND();
        // The outermost TREEEND gives the whole tree. The inner ones only close their levels.
        tree = TREEEND();
        browse = std::make_shared<TWBrowse>();
        browse->New(10, 10, 300, 150, nullptr, {"Arbol"}, {}, dialog.get(), "", {}, {}, nullptr, nullptr,
                    nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false, "");
        // The browse starts with every branch closed, as the first noted state "*Grupo A|Grupo B|"
        // shows.
        browse->SetTree(tree);
    }
    // Lists the visible items in order, each prompt followed by "|", with "*" before the item the
    // browse stands on. With Grupo A opened and Dos selected it reads "Grupo A|Uno|*Dos|Grupo B|".
    std::string rows() {
        std::string shown;
        for (TTreeItem* item : tree->VisibleItems())
            shown += (item == browse->GetTreeItem() ? "*" : "") + item->cPrompt + "|";
        return shown;
    }
    // Three solid pictures of different colours. The tests compare the images that cells hold
    // against these same objects.
    std::shared_ptr<Image> open = Image::Blank(8, 8, 0x00FF00);
    std::shared_ptr<Image> closed = Image::Blank(8, 8, 0x0000FF);
    std::shared_ptr<Image> leaf = Image::Blank(8, 8, 0xFF0000);
    std::shared_ptr<TTree> tree;
    std::shared_ptr<TWBrowse> browse;
};

TEST_F(BrowseTree, EnterPlusMinusAndAClickOpenAndCloseBranches) {
    std::vector<std::string> seen;
    auto note = [&] { seen.push_back(rows()); };
    int rowHeight = browse->nRowHeight();
    // Enter opens Grupo A. Two downs reach Dos, and "+" opens it. Two ups return to Grupo A, and
    // "-" closes it. The click falls in the middle of the second data row below the header, which
    // is Grupo B, and that click both selects it and opens it.
    ScopedHeadless scripted(Script()
                                .Run(note)
                                .Type(browse->nId, "")
                                .Key(VK_RETURN)
                                .Run(note)
                                .Key(VK_DOWN)
                                .Key(VK_DOWN)
                                .Type(browse->nId, "+")
                                .Run(note)
                                .Type(browse->nId, "+")
                                .Run(note)
                                .Key(VK_UP)
                                .Key(VK_UP)
                                .Type(browse->nId, "-")
                                .Run(note)
                                .ClickAt(browse->nId, {40, 2 + rowHeight * 2 + rowHeight / 2})
                                .Run(note)
                                .Run([&] { dialog->End(); }));
    // The script plays inside the dialog's loop, and its last step ends that loop.
    dialog->Activate();
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "*Grupo A|Grupo B|",
                        "*Grupo A|Uno|Dos|Grupo B|",
                        "Grupo A|Uno|*Dos|Dos.1|Grupo B|",
                        "Grupo A|Uno|*Dos|Dos.1|Grupo B|",  // "+" on an open branch changes nothing
                        "*Grupo A|Grupo B|",
                        "Grupo A|*Grupo B|Tres|",
                    }));
}

// After ExpandAll the browse is given the tree again, so that it picks up the rows that are now
// visible.
TEST_F(BrowseTree, ExpandAllShowsEveryItemAndRowsShowTheirPictures) {
    tree->ExpandAll();
    browse->SetTree(tree);
    EXPECT_EQ(rows(), "*Grupo A|Uno|Dos|Dos.1|Grupo B|Tres|");
    // The first row is the open Grupo A, so its cell shows the open picture.
    EXPECT_EQ(browse->RowCells(1, false)[0].oBitmap, open);
    // Only "Uno" has a string cargo, so the predicate finds exactly that item.
    TTreeItem* uno = tree->Find([](const TTreeItem& item) { return item.Cargo.isString(); });
    ASSERT_NE(uno, nullptr);
    EXPECT_EQ(uno->cPrompt, "Uno");
    EXPECT_EQ(uno->nLevel, 2);
    browse->GoDown();
    // The second row, drawn as selected, is "Uno", a leaf.
    EXPECT_EQ(browse->RowCells(2, true)[0].oBitmap, leaf);
    auto changed = Image::Blank(8, 8, 0xFFFFFF);
    // The new picture shows in the next RowCells without setting the tree again.
    browse->GetTreeItem()->SetBitmap(changed);
    EXPECT_EQ(browse->RowCells(2, true)[0].oBitmap, changed);
    int indented = browse->RowCells(2, true)[0].nIndent;
    browse->GoUp();
    // "Uno", one level deeper, is indented more than "Grupo A".
    EXPECT_GT(indented, browse->RowCells(1, true)[0].nIndent);
}

}  // namespace
}  // namespace kx::kit
