/*
 * Builds a popup menu from a list of controls and shows it. PopupMenuOf walks the controls in
 * order, pairing control i with letter i of cKeys, and gives each item the control's message,
 * when-condition and a click action. POPUPMENU activates that menu over a window, falling back to
 * the host's main window when none is given.
 */
#include "ui/popup_menu.h"

#include "host/hooks.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/menu/menu_builder.h"
#include "platform/rt/text.h"

namespace kx::ui {

std::string MarkHotLetter(const std::string& cCaption, char cLetter) {
    // The search runs on the caption in capitals, so the letter must be given in capitals.
    // Example: caption "Print" with 'R' finds index 1 and yields "P&rint".
    std::size_t at = rt::upper(cCaption).find(cLetter);
    if (cLetter == '\0' || at == std::string::npos) return cCaption;
    return cCaption.substr(0, at) + "&" + cCaption.substr(at);
}

std::shared_ptr<kit::TMenu> PopupMenuOf(const Controls& aControls, const std::string& cKeys, bool lFromBar) {
    kit::MenuBuilder menu(true);
    menu.Begin();
    for (std::size_t i = 0; i < aControls.size(); ++i) {
        std::shared_ptr<kit::TWindow> control = aControls[i];
        // Skipping keeps the index i moving, so the letters after a combo box still line up with
        // their own controls.
        if (lFromBar && control->ClassName() == "TCOMBOBOX") continue;
        auto* picture = dynamic_cast<kit::TBtnBmp*>(control.get());
        auto* button = dynamic_cast<kit::TButton*>(control.get());
        if (lFromBar && picture && picture->lGroup) menu.Separator();
        std::string caption =
            !lFromBar && control->ClassName() == "TBUTTON" && button ? button->GetText() : control->cToolTip;
        kit::MenuItemSpec desc;
        desc.cMsg = control->cMsg;
        desc.bWhen = control->bWhen;
        desc.bAction = [control] { ClickControl(*control); };
        if (lFromBar && picture) desc.cResName = picture->cResName1;
        menu.Item(MarkHotLetter(caption, i < cKeys.size() ? cKeys[i] : '\0'), desc);
    }
    return menu.End();
}

void POPUPMENU(int nRow, int nCol, kit::TWindow* oWnd, const Controls& aControls, const std::string& cKeys,
               bool lFromBar) {
    if (!oWnd) oWnd = host::hooks().OWND();
    if (oWnd) PopupMenuOf(aControls, cKeys, lFromBar)->Activate(nRow, nCol, oWnd);
}

}  // namespace kx::ui
