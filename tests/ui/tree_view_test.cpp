// The tree with an object per item: the objects mirror what the control took, searches find children before
// later siblings, pictures default to the first, texts change in both and are cut to the buffer, a refused
// insertion is not mirrored, and the change action runs once per change of the selection.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/message_loop.h"
#include "tests/support/picture_compare.h"
#include "ui/tree_view.h"

namespace kx::ui {
namespace {

class TreeView : public ::testing::Test {
  protected:
    TreeView() {
        dialog = kit::TDialog::NewInMemory(0, 0, 200, 240, "Arbol", nullptr, true, kit::WS_POPUP);
        tree = std::make_shared<TKXTreeView>();
        tree->New(5, 5, dialog.get(), std::nullopt, std::nullopt, true, false, 220, 180);
        tree->bChanged = [this](TKXTreeView&) { ++changes; };
        // Ventas (Clientes, Facturas), Compras
        ventas = tree->Add("Ventas", 1);
        clientes = ventas->Add("Clientes", 2);
        facturas = ventas->Add("Facturas", 2, 3, 4);
        compras = tree->Add("Compras", 1);
    }
    kit::headless::ScopedHeadless headless{kit::headless::Script()};
    std::shared_ptr<kit::TDialog> dialog;
    std::shared_ptr<TKXTreeView> tree;
    std::shared_ptr<TTVItemKX> ventas, clientes, facturas, compras;
    int changes = 0;
};

TEST_F(TreeView, TheObjectsMirrorTheControlAndAreFoundChildrenFirst) {
    ASSERT_EQ(tree->aItems.size(), 2u);
    EXPECT_EQ(tree->aItems[0], ventas);
    EXPECT_EQ(ventas->aItems, (std::vector<std::shared_ptr<TTVItemKX>>{clientes, facturas}));
    EXPECT_EQ(tree->GetCount(), 4);
    EXPECT_EQ(tree->GetItem(facturas->hItem), facturas);
    EXPECT_EQ(tree->GetItem(compras->hItem), compras);
    EXPECT_EQ(tree->GetItem(12345), nullptr);
    EXPECT_EQ(clientes->nImage, 2);
    EXPECT_EQ(clientes->nImage2, 2);
    EXPECT_EQ(clientes->nImageSelected, 2);
    EXPECT_EQ(facturas->nImage2, 3);
    EXPECT_EQ(facturas->nImageSelected, 4);
    // An item whose parent the control does not know is refused, and nothing is mirrored.
    auto stray = TTVItemKX::New(999999, tree.get(), "Perdido", 1);
    EXPECT_EQ(stray->Add("Hijo", 1), nullptr);
    EXPECT_TRUE(stray->aItems.empty());
    EXPECT_EQ(tree->GetCount(), 4);
}

TEST_F(TreeView, SelectionTextsAndBranches) {
    tree->Expand();
    tree->Select(*facturas);
    EXPECT_EQ(tree->GetSelected(), facturas);
    EXPECT_EQ(tree->GetSelText(), "Facturas");
    EXPECT_EQ(changes, 1);
    tree->Select(*facturas);
    EXPECT_EQ(changes, 1);  // no change, no action
    facturas->SetItemText("Albaranes");
    EXPECT_EQ(facturas->cPrompt, "Albaranes");
    EXPECT_EQ(tree->GetItemText(facturas->hItem), "Albaranes");
    std::string long_(250, 'x');
    TVSETTEXT(tree->hWnd, compras->hItem, long_);
    EXPECT_EQ(tree->GetItemText(compras->hItem), std::string(199, 'x'));
    ventas->DeleteBranches();
    EXPECT_TRUE(ventas->aItems.empty());
    EXPECT_EQ(tree->GetCount(), 2);
    EXPECT_EQ(tree->GetItem(facturas->hItem), nullptr);
    tree->DeleteAll();
    EXPECT_TRUE(tree->aItems.empty());
    EXPECT_EQ(tree->GetSelected(), nullptr);
}

TEST_F(TreeView, HitTestFindsTheObjectUnderThePointAndTheTreeMatchesItsPicture) {
    auto images = kit::TImageList::New(16, 13);
    for (kit::Colour c : {0x808080u, 0x00A000u, 0xC06000u, 0x0000C0u, 0x00C0C0u})
        images->Add(kit::Image::Blank(16, 13, c));
    tree->SetImageList(images);
    EXPECT_EQ(tree->oImageList, images);
    tree->Expand();
    tree->Select(*clientes);
    dialog->Activate({.lModal = false});
    auto shot = headless->Snapshot(*dialog);
    kit::TvItemRect where{clientes->hItem, {}};
    kit::SendMessage(tree->hWnd, kit::TVM_GETITEMRECT, 1, reinterpret_cast<kit::LParam>(&where));
    EXPECT_EQ(tree->HitTest(where.rect.top + 2, where.rect.left + 2), clientes);
    EXPECT_EQ(tree->HitTest(170, 200), nullptr);
    EXPECT_LT(kxtest::CompareWithGolden(*shot, kxtest::GoldenPicture("tests/ui/golden", "tree.png")), 0.005);
    dialog->End();
}

}  // namespace
}  // namespace kx::ui
