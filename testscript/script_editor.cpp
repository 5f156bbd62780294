// The editor window "Scripts": the inspected window's items as a list to mark, select, indent, move and
// interleave with statements, with a bar for the script, the items file and the flash of a control.

#include <algorithm>

#include "foundation/messages.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/input.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/window_capture.h"
#include "platform/rt/array.h"
#include "platform/rt/clock.h"
#include "testscript/items_file.h"
#include "testscript/test_partner.h"

namespace kx::testscript {
namespace {

using rt::Value;

constexpr std::uint32_t kEditorStyle = kit::WS_POPUP | kit::WS_CAPTION | kit::WS_SYSMENU |
                                       kit::WS_MINIMIZEBOX | kit::WS_MAXIMIZEBOX | kit::WS_THICKFRAME;
constexpr int kMarkColumnWidth = 20;
constexpr int kCaptionColumnWidth = 337;
constexpr int kHeaderHeight = 13;
constexpr unsigned kShiftAndLeftButton = 5;
constexpr int kFlashes = 4;
constexpr kit::Colour kWhite = 0xFFFFFF;
constexpr kit::Colour kBlack = 0x000000;
constexpr kit::Colour kSelectedBack = 0x808080;
constexpr kit::Colour kLightBack = 0xF0F0F0;
constexpr kit::Colour kStatementBack = 0xCCCCCC;
constexpr kit::Colour kUnmarkedText = 0xC0C0C0;
constexpr std::chrono::milliseconds kFlashPause(100);

struct StatementEntry {
    const char* cPrompt;
    const char* cPicture;
    const char* cKind;
};
constexpr StatementEntry kStatements[] = {{"Sentencia", "Senten", "SENTENCIA"},
                                          {"For", "for", "FOR"},
                                          {"Next", "next", "NEXT"},
                                          {"If", "if", "IF"},
                                          {"Else", "else", "ELSE"},
                                          {"Endif", "endif", "ENDIF"},
                                          {"Do While", "dowhile", "DOWHILE"},
                                          {"Loop", "loop", "LOOP"}};

// The item list: the browse moves its cursor first, then the editor sees the key, once per key.
class TWBrowse2 : public kit::TWBrowse {
  public:
    bool lSelected = true;  // what the next click on the "Selec." header marks every item with, negated
    std::int64_t nOldRow = 1;
    std::function<void(unsigned nKey)> bKeys;

    kit::LResult KeyDown(unsigned nKey, unsigned nFlags) override {
        TWBrowse::KeyDown(nKey, nFlags);
        if (bKeys) bKeys(nKey);
        return 0;
    }
};

// The editor's state while its window is open.
struct Editor {
    std::shared_ptr<TTestPartner> oTP;
    std::shared_ptr<kit::TDialog> oWnd;
    std::shared_ptr<TWBrowse2> oList;

    int nAt() const { return static_cast<int>(oList->nAt); }
    TTPItem* current() const {
        return nAt() >= 1 && nAt() <= static_cast<int>(oTP->aItems.size())
                   ? oTP->aItems[static_cast<std::size_t>(nAt() - 1)].get()
                   : nullptr;
    }

    // The list's rows again, the cursor at nNewAt.
    void refresh(std::int64_t nNewAt) {
        Value rows = Value::newArray(0);
        for (const auto& item : oTP->aItems) {
            std::string mark = item->lBucle ? "" : item->lChecked ? "x" : "";
            rows.array().push(Value::arrayOf({Value::string(mark), Value::string(item->GetCaption())}));
        }
        if (oTP->aItems.empty()) rows.array().push(Value::arrayOf({Value::string(""), Value::string("")}));
        oList->SetArray(rows);
        oList->nAt = std::clamp<std::int64_t>(nNewAt, 1, std::max<std::int64_t>(1, rows.array().size()));
        oList->nOldRow = oList->nAt;
        oList->Refresh();
    }

    // SetColorLbx: the background of the line at the list's position (the painted one while painting).
    kit::Colour background() const {
        const TTPItem* item = current();
        if (item == nullptr) return kWhite;
        if (item->lSelected) return kSelectedBack;
        if (item->lBucle) return item->cType == "SENTENCIA" ? kLightBack : kStatementBack;
        return item->lChecked ? kWhite : kLightBack;
    }
    kit::Colour foreground() const {
        const TTPItem* item = current();
        if (item == nullptr) return kBlack;
        if (!item->lBucle && !item->lChecked) return kUnmarkedText;
        return item->lSelected ? kWhite : kBlack;
    }

    void toggleMark() {
        if (TTPItem* item = current()) item->lChecked = !item->lChecked;
        refresh(nAt());
    }

    // Shift with an arrow extends the selection from the line the cursor came from.
    void extendSelection() {
        for (std::int64_t at : {oList->nOldRow, oList->nAt})
            if (at >= 1 && at <= static_cast<std::int64_t>(oTP->aItems.size()))
                oTP->aItems[static_cast<std::size_t>(at - 1)]->lSelected = true;
        refresh(oList->nAt);
    }

    // TeclasLbx: the keys of the list, after the browse moved its cursor.
    void keys(unsigned nKey) {
        if (oTP->aItems.empty()) return;
        switch (nKey) {
            case kit::VK_SPACE:
                toggleMark();
                break;
            case kit::VK_UP:
            case kit::VK_DOWN:
                if (kit::IsKeyDown(kit::VK_SHIFT)) extendSelection();
                oList->nOldRow = oList->nAt;
                break;
            case kit::VK_ESCAPE:
                for (const auto& item : oTP->aItems)
                    item->lSelected = false;
                refresh(nAt());
                break;
            default:
                break;
        }
    }

    // SELECCION: the "Selec." header unmarks every item, the next click marks them all.
    void markAll() {
        oList->lSelected = !oList->lSelected;
        oTP->MarkAll(oList->lSelected);
        refresh(nAt());
    }

    void click(int nRow, int nCol, unsigned nFlags) {
        if (oTP->aItems.empty() || nRow < kHeaderHeight) return;
        if (nCol < kMarkColumnWidth) {
            toggleMark();
        } else if (nCol < kCaptionColumnWidth && nFlags == kShiftAndLeftButton) {
            int nCount = 0;
            std::string cLabel = oTP->GetLastLabel(nAt(), nCount);
            foundation::MSGINFO(Value::string(current()->GenScript(nCount)), "Script");
        }
    }

    void flashItem() {
        TTPItem* item = current();
        if (item == nullptr || item->oObject == 0) return;
        for (int i = 0; i < kFlashes; ++i) {
            if (i > 0) {
                kit::SysRefresh();
                rt::clock().sleep(kFlashPause);
                kit::SysRefresh();
            }
            kit::FlashWindowFrame(item->oObject);
        }
    }

    void statementMenu() {
        auto menu = kit::TMenu::New(true);
        for (const StatementEntry& entry : kStatements) {
            auto item = std::make_shared<kit::TMenuItem>();
            item->cPrompt = entry.cPrompt;
            item->cResName = entry.cPicture;
            std::string cKind = entry.cKind;
            item->bAction = [this, cKind] {
                oTP->InsertLabel(nAt(), cKind);
                oList->SetFocus();
                refresh(nAt());
            };
            menu->Add(item);
        }
        menu->Activate(27, 12 * 25, oWnd.get());
    }
};

void addButton(kit::TBar& bar, const char* cPicture, bool lGroup, kit::Action bAction,
               bool lDisabled = false) {
    auto button = std::make_shared<kit::TBtnBmp>();
    button->NewBar(bar, {.cResName1 = cPicture, .bAction = std::move(bAction), .lGroup = lGroup});
    if (lDisabled) button->Disable();
}

// The editors open now; a closed one goes when the next one opens. Never destroyed: windows still open at
// the program's end go with the process, not after the kit's own state.
std::vector<std::shared_ptr<Editor>>& editors() {
    static auto* open = new std::vector<std::shared_ptr<Editor>>();
    std::erase_if(*open, [](const auto& editor) { return !editor->oWnd->lCreated; });
    return *open;
}

void say(const char* cText) {
    foundation::MSGINFO(Value::string(cText));
}

}  // namespace

void TTestPartner::Show() {
    auto editor = std::make_shared<Editor>();
    editor->oTP = shared_from_this();
    editor->oWnd = kit::TDialog::NewInMemory(10, 10, 800, 550, "Scripts", nullptr, true, kEditorStyle);
    Editor& e = *editor;
    auto bar = std::make_shared<kit::TBar>();
    bar->New(e.oWnd.get(), 25, 27);
    addButton(*bar, "wizard", false, [&e] { EDIT(e.oTP->GenScript()); });
    addButton(*bar, "flash", false, [&e] {
        e.flashItem();
        e.oList->SetFocus();
    });
    addButton(*bar, "save", true, [&e] {
        e.oTP->Save();
        e.refresh(e.nAt());
    });
    addButton(
        *bar, "undo", true, [] { say("Cut"); }, true);
    addButton(
        *bar, "redo", false, [] { say("Cut"); }, true);
    addButton(*bar, "cut", true, [] { say("Cut"); });
    addButton(*bar, "copy", false, [&e] { e.oTP->Copy(); });
    addButton(*bar, "paste", false, [] { say("Paste"); });
    addButton(*bar, "TabLeft", true, [&e] {
        e.oTP->GoLeft(e.nAt());
        e.refresh(e.nAt());
    });
    addButton(*bar, "TabRight", false, [&e] {
        e.oTP->GoRight(e.nAt());
        e.refresh(e.nAt());
    });
    addButton(*bar, "Up", true, [&e] { e.refresh(e.oTP->GoUp(e.nAt())); });
    addButton(*bar, "down", false, [&e] { e.refresh(e.oTP->GoDown(e.nAt())); });
    addButton(*bar, "senten", true, [&e] { e.statementMenu(); });

    e.oList = std::make_shared<TWBrowse2>();
    e.oList->New(29, 0, 294, 300, nullptr, {"Selec.", "Caption"}, {kMarkColumnWidth, kCaptionColumnWidth},
                 e.oWnd.get(), "", {}, {}, nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt,
                 std::nullopt, "", false, "ARRAY");
    e.oList->bClrPane = [&e](int, int) { return e.background(); };
    e.oList->bClrText = [&e](int, int) { return e.foreground(); };
    e.oList->bKeys = [&e](unsigned nKey) { e.keys(nKey); };
    e.oList->aActions = {[&e] { e.markAll(); }, nullptr};
    e.oList->bLClicked = [&e](int nRow, int nCol, unsigned nFlags) { e.click(nRow, nCol, nFlags); };
    e.refresh(1);
    editors().push_back(editor);
    e.oWnd->Activate({.bInit = [&e] { e.oList->SetFocus(); }, .lModal = false});
}

}  // namespace kx::testscript
