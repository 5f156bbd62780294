/*
 * Builds TTPItem, one line of a test script. New wraps a window handle, and collect sorts it:
 * containers (folders, pages, MDI frames and windows with controls) add themselves to the test
 * partner's aItems, and the partner then fills in their contents, while leaves only get their
 * flags set. New2 builds statement items that have no window. Items keep only the handle and look
 * the window up again through Window and KitObject, so a window that has closed gives nullptr.
 * GetGUIIndex and GetDefault read the live window.
 */
#include "testscript/tp_item.h"

#include "platform/kit/control.h"
#include "platform/kit/controls/folder.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/messages.h"
#include "platform/kit/window_functions.h"
#include "testscript/test_partner.h"
#include "testscript/window_functions.h"

namespace kx::testscript {
namespace {

// A button the script leaves alone unless asked: it would close the window or open help.
bool leavesTheWindow(const kit::TWindow& control) {
    // The match is exact, accelerator marks included.
    const std::string& title = control.cCaption;
    return title == "&Cancelar" || title == "A&yuda" || title == "&Salir";
}

bool isBare(const kit::TWindow& window) {
    // Only a TControl flagged lBare counts as bare; every other window is a kit object.
    auto* control = dynamic_cast<const kit::TControl*>(&window);
    return control != nullptr && control->lBare;
}

}  // namespace

std::shared_ptr<TTPItem> TTPItem::New(kit::Handle oObject, TTestPartner* oTP) {
    // The item must already be held by a shared_ptr before collect runs, because collect calls
    // shared_from_this.
    auto item = std::make_shared<TTPItem>();
    item->oTestPartner = oTP;
    item->oObject = oObject;
    item->collect();
    return item;
}

void TTPItem::collect() {
    kit::TWindow* window = Window();
    if (window == nullptr) return;
    bool bare = isBare(*window);
    // A bare control's top is moved up 6 pixels, and nothing else is collected for it.
    nTop = bare ? window->nTop - 6 : window->nTop;
    nLeft = window->nLeft;
    cValtype = bare ? "N" : "O";
    if (bare) return;
    cxClassName = window->ClassName();
    if (cxClassName == "TFOLDER" || cxClassName == "TPAGE") {
        // A folder or page adds itself before its pages are collected, so its entry comes ahead of
        // theirs. The items that New returns for the pages are not kept here.
        oTestPartner->aItems.push_back(shared_from_this());
        if (auto* folder = dynamic_cast<kit::TFolder*>(window))
            for (const auto& page : folder->aDialogs)
                New(page->hWnd, oTestPartner);
    } else if (cxClassName == "TMDIFRAME") {
        auto* frame = static_cast<kit::TMdiFrame*>(window);
        kit::TWindow* active = frame->oWndClient() ? frame->oWndClient()->GetActive() : nullptr;
        // A frame with an active MDI child stands for that child: the child is collected, and the
        // frame itself is not listed.
        if (active == nullptr) {
            oTestPartner->aItems.push_back(shared_from_this());
            oTestPartner->Fill(oObject);
        } else {
            New(active->hWnd, oTestPartner);
        }
    } else if (!window->aControls.empty() && cxClassName != "TCOMBOBOX") {
        oTestPartner->aItems.push_back(shared_from_this());
        oTestPartner->Fill(oObject);
    } else {
        // lTieneLupa is worked out once, here, and stored for TGET fields only.
        if (cxClassName == "TGET") lTieneLupaMember = lTieneLupa();
        // Hidden windows, groups and buttons that would close the window or open help start
        // unchecked, so they stay out of the script unless the user turns them on.
        if (!window->IsVisible() || (cxClassName == "TBUTTON" && leavesTheWindow(*window)) ||
            cxClassName == "TGROUP") {
            lChecked = false;
        }
    }
}

std::shared_ptr<TTPItem> TTPItem::New2(const Statement& statement) {
    auto item = std::make_shared<TTPItem>();
    item->cType = statement.cType;
    item->cVar = statement.cVar;
    item->lFin = statement.lFin;
    item->cIni = statement.cIni;
    item->cFin = statement.cFin;
    item->cSteps = statement.cSteps;
    item->cCondicion = statement.cCondicion;
    item->oTestPartner = statement.oTestPartner;
    item->nNivel = statement.nNivel;
    // Statement items have no handle, so Window returns nullptr for them; their click point is
    // 0,0, where controls default to 1,1.
    item->lBucle = true;
    item->lChecked = false;
    item->nXClick = 0;
    item->nYClick = 0;
    return item;
}

kit::TWindow* TTPItem::Window() const {
    return oObject == 0 ? nullptr : kit::WindowFromHandle(oObject);
}

kit::TWindow* TTPItem::KitObject() const {
    kit::TWindow* window = Window();
    return window != nullptr && !isBare(*window) ? window : nullptr;
}

rt::Value TTPItem::GetGUIIndex() const {
    kit::TWindow* window = KitObject();
    if (window == nullptr) return rt::Value::string("");
    kit::TWindow* parent = kit::WindowFromHandle(kit::GetParent(oObject));
    if (parent == nullptr) return rt::Value::integer(0);
    int count = 0;
    // Counting starts at 1, so the third child gives 3. When the window is not among the children,
    // the total count is returned.
    for (const auto& sibling : parent->Children()) {
        ++count;
        if (sibling.get() == window) return rt::Value::integer(count);
    }
    return rt::Value::integer(count);
}

std::string TTPItem::GetDefault() const {
    kit::TWindow* window = KitObject();
    if (window == nullptr) return "";
    if (cxClassName == "TGET") {
        auto* get = static_cast<kit::TGet*>(window);
        int n = static_cast<int>(get->maxLength());
        // Picture separators take no typed characters. CHARIN lists each separator character once,
        // so a picture with "," and "." takes 2 off a maxLength of 10, leaving 8 ones, however
        // often each separator appears.
        if (!get->cPicture.empty()) n -= static_cast<int>(CHARIN(get->cPicture, ",.:").size());
        switch (get->Value().type()) {
            case rt::Type::String:
            case rt::Type::Number:
                // A count that goes below zero gives an empty text.
                return std::string(std::max(n, 0), '1');
            case rt::Type::Date:
                return "01-01-01";
            default:
                return "";
        }
    }
    if (cxClassName == "TMULTIGET") return std::string(200, '1');
    return "";
}

}  // namespace kx::testscript
