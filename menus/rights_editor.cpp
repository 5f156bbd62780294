/*
 * Builds and runs the dialog in which one user's report rights are edited as a tree. A
 * RightsEditor collects nodes through AddNode, which keeps aNodes parallel to its TreeLists so
 * that LevelOf can find a node's level by index. RightOf finds a node's entry in aRights through
 * the code in its Cargo, and SetRight changes the access and the picture together. RunRightsDialog
 * binds the buttons, shows editor.oTree in a browse and publishes the editor through
 * OpenRightsEditor while the dialog runs. MayEditRightsOf guards opening the editor, and
 * TellLeftReports reports rows whose rights could not be saved.
 */
#include "menus/rights_editor.h"

#include "looks/dialog_parts.h"
#include "looks/look_settings.h"
#include "menus/option_registry.h"
#include "platform/db/engine.h"
#include "platform/kit/colour.h"
#include "platform/kit/controls/browse_tree.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/image.h"
#include "platform/kit/messages.h"
#include "platform/kit/resources.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "ui/list_layout.h"

namespace kx::menus {
namespace {

using namespace rt::literals;
using rt::Value;

constexpr int kList = 100;
constexpr int kLabel = 101;
constexpr int kFontButton = 710;
constexpr int kSaveButton = 510;
constexpr int kCloseButton = 520;
constexpr int kHelpId = 999000007;
constexpr kit::Colour kNavy = 8388608;

RightsEditor*& openEditor() {
    // This holds nullptr when no rights dialog is running.
    static RightsEditor* editor = nullptr;
    return editor;
}

}  // namespace

kit::TTreeItem& RightsEditor::AddNode(const std::string& cText, int nLevel, const std::string& cCode,
                                      std::shared_ptr<kit::Image> hBitmap) {
    // An empty code gives the node an empty Cargo, so RightOf returns nullptr for it.
    auto node = kit::TreeItem(cText, std::move(hBitmap), cCode.empty() ? Value() : Value::string(cCode));
    lists.aTexts.push_back(cText);
    lists.aLevels.push_back(nLevel);
    lists.aCodes.push_back(cCode);
    // aNodes[n] lines up with entry n of each TreeLists vector; LevelOf depends on that.
    aNodes.push_back(node.get());
    return *node;
}

int RightsEditor::LevelOf(const kit::TTreeItem* oNode) const {
    // Nodes are matched by address, and an unknown node gets level 0.
    for (std::size_t n = 0; n < aNodes.size(); ++n)
        if (aNodes[n] == oNode) return lists.aLevels[n];
    return 0;
}

ReportRight* RightsEditor::RightOf(const kit::TTreeItem& oNode) {
    return oNode.Cargo.isString() ? FindRight(aRights, oNode.Cargo.text()) : nullptr;
}

void RightsEditor::SetRight(kit::TTreeItem& oNode, ReportRight& right, const std::string& cAccess,
                            std::shared_ptr<kit::Image> hBitmap) {
    right.cAccess = cAccess;
    oNode.SetBitmap(std::move(hBitmap));
}

RightsEditor* OpenRightsEditor() {
    return openEditor();
}

std::shared_ptr<kit::Image> RightsPicture(std::string_view cName) {
    return kit::LoadResourceImage("BITMAP", kit::ResourceName(std::string(cName)));
}

void RunRightsDialog(RightsEditor& editor, const RightsDialog& layout, kit::TWindow* oUsersList) {
    editor.oDlg = looks::LookDialog(layout.nResource, nullptr);
    kit::TDialog& dialog = *editor.oDlg;
    if (!layout.cCaption.empty()) dialog.SetText(layout.cCaption);
    dialog.nHelpId = kHelpId;
    editor.oList = std::make_shared<kit::TWBrowse>();
    kit::TWBrowse& list = *editor.oList;
    // The browse works over an array with the layout's single header, using the dialog's font.
    list.ReDefine(kList, nullptr, &dialog, {layout.cHeader}, {}, "", {}, {}, nullptr, nullptr, nullptr,
                  dialog.oFont, nullptr, std::nullopt, std::nullopt, "", false, std::string("ARRAY"));
    list.nLineStyle = int(looks::NLINESTYLE());
    // The browse background follows LCOLORBRW: the button face colour when it is set, otherwise
    // the window colour.
    list.SetColor(0, kit::GetSysColor(looks::LCOLORBRW() ? kit::COLOR_BTNFACE : kit::COLOR_WINDOW));
    list.nClrForeFocus = kit::GetSysColor(kit::COLOR_HIGHLIGHTTEXT);
    list.nClrBackFocus = kit::GetSysColor(kit::COLOR_HIGHLIGHT);
    std::make_shared<kit::TSay>()->ReDefine(kLabel, kit::Text(layout.cLabel), &dialog, "", kNavy,
                                            std::nullopt, false, kit::TFont::New("ARIAL", 8, 28, true));
    looks::BindButton(dialog, kFontButton, [&list] { ui::SELFON(list); });
    // bSave is optional; either way the dialog then ends with IDOK.
    looks::BindButton(dialog, kSaveButton, [&] {
        if (layout.bSave) layout.bSave();
        dialog.End(kit::IDOK);
    });
    looks::BindButton(dialog, kCloseButton, [&dialog] { dialog.End(); });
    looks::BindHelpButton(dialog);
    // The layout's extra buttons are bound after the standard ones.
    for (const auto& [nId, bAction] : layout.aButtons)
        looks::BindButton(dialog, nId, bAction);
    // The previous editor is kept and put back after the dialog, so nested dialogs restore the
    // outer one.
    RightsEditor* previous = std::exchange(openEditor(), &editor);
    dialog.Activate({.lCentered = true,
                     .bValid =
                         [&list] {
                             list.cAlias.clear();
                             return true;
                         },
                     .bInit =
                         [&] {
                             // The tree is expanded before the browse is given it.
                             if (editor.oTree) editor.oTree->ExpandAll();
                             list.SetTree(editor.oTree);
                         }});
    openEditor() = previous;
    // Dropping the tree and pictures lets the same editor be filled and run again.
    editor.oTree.reset();
    editor.aBitmaps.clear();
    // The users list is refreshed and focused so that it shows the saved rights. A null list is
    // skipped.
    if (auto* users = dynamic_cast<kit::TWBrowse*>(oUsersList))
        users->Refresh();
    else if (oUsersList)
        oUsersList->Refresh();
    if (oUsersList) oUsersList->SetFocus();
}

std::string UserCodeOf(std::string_view cUserAlias) {
    db::WorkArea* area = db::workspace().area(cUserAlias);
    // Returns the trimmed CCODIGO of the user table's current row, or "" when the alias is not
    // open.
    return area ? std::string(rt::alltrim(FieldText(*area, "CCODIGO"))) : std::string();
}

bool MayEditRightsOf(const std::string& cUserCode) {
    // Only users with access "2" to the Usuarios option may edit rights. Anyone else gets the
    // standard refusal.
    if (CACCESOMENU("Usuarios") != "2") {
        RefuseOption();
        return false;
    }
    // The Supervisor's code is refused because its rights are fixed.
    if (NormalCode(cUserCode) == "00") {
        tables::showStop("El Supervisor no es configurable", " Acceso denegado");
        return false;
    }
    return true;
}

void TellLeftReports(const std::vector<std::string>& aLeft) {
    if (aLeft.empty()) return;
    std::string codes;
    for (const std::string& code : aLeft)
        codes += (codes.empty() ? "" : ", ") + code;
    tables::showAlert(
        "No se han podido guardar los permisos de estos listados, que conservan los que tenían: "_cp + codes +
            ".",
        "Atención"_cp);
}

}  // namespace kx::menus
