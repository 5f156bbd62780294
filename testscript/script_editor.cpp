// The editor window "Scripts": the inspected window's items as a list to mark, select, indent, move and
// interleave with statements, with a bar for the script, the items file and the flash of a control.

#include <algorithm>
#include <optional>

#include "foundation/messages.h"
#include "platform/kit/colour.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/splitter.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/data_members.h"
#include "platform/kit/dialog.h"
#include "platform/kit/event_hooks.h"
#include "platform/kit/input.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/window_capture.h"
#include "platform/kit/window_functions.h"
#include "platform/rt/array.h"
#include "platform/rt/clock.h"
#include "testscript/items_file.h"
#include "testscript/list_pictures.h"
#include "testscript/member_lists.h"
#include "testscript/script_editor.h"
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
constexpr kit::Colour kUnmarkedFocusBack = 0xD7D7D7;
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
    static inline bool lRegistered = false;  // the class made its first list
    bool lSelected = true;  // what the next click on the "Selec." header marks every item with, negated
    std::int64_t nOldRow = 1;
    std::function<void(unsigned nKey, unsigned nFlags)> bKeys;

    TWBrowse2() { lRegistered = true; }
    std::string ClassName() const override { return "TWBROWSE2"; }
    void ListDataMembers(kit::DataMembers& a) const override {
        TWBrowse::ListDataMembers(a);
        a.Add("lRegistered", lRegistered);
        a.Add("lSelected", lSelected);
        a.Add("nOldRow", nOldRow);
    }

    kit::LResult KeyDown(unsigned nKey, unsigned nFlags) override {
        TWBrowse::KeyDown(nKey, nFlags);
        if (bKeys) bKeys(nKey, nFlags);
        return 0;
    }
};

// The editor window: its lists and splitters follow the window's size.
class ScriptsWindow : public kit::TDialog {
  public:
    std::shared_ptr<kit::TSplitter> oVSplit;
    std::shared_ptr<kit::TSplitter> oHSplit;

    kit::LResult ReSize(int nSizeType, int nWidth, int nHeight) override {
        kit::LResult result = TDialog::ReSize(nSizeType, nWidth, nHeight);
        if (oVSplit) oVSplit->AdjClient();
        if (oHSplit) oHSplit->AdjRight();
        return result;
    }
};

// The editor's state while its window is open.
struct Editor {
    std::shared_ptr<TTestPartner> oTP;
    std::shared_ptr<ScriptsWindow> oWnd;
    std::shared_ptr<TWBrowse2> oList;
    std::shared_ptr<kit::TWBrowse> oMembers;      // the current item's control
    std::shared_ptr<kit::TWBrowse> oItemMembers;  // the current item itself

    int nAt() const { return static_cast<int>(oList->nAt); }
    TTPItem* current() const {
        return nAt() >= 1 && nAt() <= static_cast<int>(oTP->aItems.size())
                   ? oTP->aItems[static_cast<std::size_t>(nAt() - 1)].get()
                   : nullptr;
    }

    // The list's rows again, the cursor at nNewAt.
    void refresh(std::int64_t nNewAt) {
        Value rows = Value::newArray(0);
        for (const auto& item : oTP->aItems)
            rows.array().push(
                Value::arrayOf({Value::integer(ListPictureSlot(*item)), Value::string(item->GetCaption())}));
        if (oTP->aItems.empty()) rows.array().push(Value::arrayOf({Value::string(""), Value::string("")}));
        oList->SetArray(rows);
        oList->nAt = std::clamp<std::int64_t>(nNewAt, 1, std::max<std::int64_t>(1, rows.array().size()));
        oList->nOldRow = oList->nAt;
        focusColours();
        oList->Refresh();
    }

    // The line with the focus: an unmarked control on light grey, any other on the system's highlight.
    void focusColours() {
        const TTPItem* item = current();
        oList->nClrForeFocus = kit::GetSysColor(kit::COLOR_HIGHLIGHTTEXT);
        oList->nClrBackFocus = item && !item->lBucle && !item->lChecked
                                   ? kUnmarkedFocusBack
                                   : kit::GetSysColor(kit::COLOR_HIGHLIGHT);
    }

    // Another line: both member lists show it, the first its control when that is a kit object.
    void changed() {
        focusColours();
        loadMembers(false);
    }

    // The current item's control (lOwnObject: or its bare handle) in the first member list, the item in the
    // second.
    void loadMembers(bool lOwnObject) {
        using Source = TTestPartner::MemberSource;
        const TTPItem* item = current();
        Source control;
        if (item != nullptr) {
            const kit::TWindow* window = item->KitObject();
            control = window                             ? Source(window)
                      : lOwnObject && item->oObject != 0 ? Source(item->oObject)
                                                         : Source(item);
        }
        oTP->LoadaObjInfo(control, 1);
        oTP->LoadaObjInfo(item ? Source(item) : Source(), 2);
        ShowMembers(*oMembers, oTP->aObjInfo);
        ShowMembers(*oItemMembers, oTP->aObjInfo2);
    }

    // SetColorLbx: the background of the line at the list's position (the painted one while painting).
    kit::Colour SetColorLbx() const {
        const TTPItem* item = current();
        if (item == nullptr) return kWhite;
        if (item->lSelected) return kSelectedBack;
        if (item->lBucle) return item->cType == "SENTENCIA" ? kLightBack : kStatementBack;
        return item->lChecked ? kWhite : kLightBack;
    }
    kit::Colour textColour() const {
        const TTPItem* item = current();
        if (item == nullptr) return kBlack;
        if (!item->lBucle && !item->lChecked) return kUnmarkedText;
        return item->lSelected ? kWhite : kBlack;
    }

    void toggleMark() {
        if (TTPItem* item = current()) item->lChecked = !item->lChecked;
        refresh(nAt());
    }

    void select(std::int64_t nRow) {
        if (nRow >= 1 && nRow <= static_cast<std::int64_t>(oTP->aItems.size()))
            oTP->aItems[static_cast<std::size_t>(nRow - 1)]->lSelected = true;
    }

    // Clicks on the list (nRow, nCol in pixels) and the keys that select (no row or column).
    void SetClick(std::optional<int> nRow, std::optional<int> nCol, unsigned nFlags, int nMode) {
        if (oTP->aItems.empty()) return;
        const bool lArrow = kit::IsKeyDown(kit::VK_UP) || kit::IsKeyDown(kit::VK_DOWN);
        if (kit::IsKeyDown(kit::VK_SHIFT) && !nRow && !nCol) {
            // The line the cursor came from, and the one it went to.
            select(kit::IsKeyDown(kit::VK_UP) ? oList->nAt + 1 : oList->nAt - 1);
            select(oList->nAt);
            refresh(oList->nAt);
            return;
        }
        if (lArrow) return;
        if (nMode == 1) {
            toggleMark();
            return;
        }
        if (!nRow || *nRow < kHeaderHeight) return;
        if (nCol.value_or(0) < kMarkColumnWidth) {
            toggleMark();
        } else if (nCol.value_or(0) < kCaptionColumnWidth && nFlags == kShiftAndLeftButton) {
            int nCount = 0;
            oTP->GetLastLabel(nAt(), nCount);
            foundation::MSGINFO(Value::string(current()->GenScript(nCount)), "Script");
        }
    }

    // TeclasLbx: the keys of the list, after the browse moved its cursor.
    void TeclasLbx(unsigned nKey, unsigned nFlags) {
        if (oTP->aItems.empty()) return;
        switch (nKey) {
            case kit::VK_SPACE:
                SetClick(std::nullopt, std::nullopt, nFlags, 1);
                break;
            case kit::VK_UP:
            case kit::VK_DOWN:
                SetClick(std::nullopt, std::nullopt, nFlags, 0);
                oList->nOldRow = oList->nAt;
                break;
            case kit::VK_ESCAPE:
                for (const auto& item : oTP->aItems)
                    item->lSelected = false;
                refresh(nAt());
                break;
            case kit::VK_RETURN:
                EditOption();
                break;
            default:
                break;
        }
    }

    // The current item's options window; its line shows the options it got.
    void EditOption() {
        TTPItem* item = current();
        if (item == nullptr) return;
        item->EditOption(*oList);
        refresh(nAt());
    }

    // SELECCION: the "Selec." header unmarks every item, the next click marks them all.
    void SELECCION() {
        oList->lSelected = !oList->lSelected;
        oTP->MarkAll(oList->lSelected);
        refresh(nAt());
    }

    // Shows, hides, shows and hides the frame around the current item's window, the program going on
    // between two flashes.
    void FlashItem() {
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

void SELECCION(TTestPartner& oTP, kit::TWindow& oList) {
    for (const auto& editor : editors())
        if (editor->oTP.get() == &oTP && editor->oList.get() == &oList) editor->SELECCION();
}

void TTestPartner::Show() {
    auto editor = std::make_shared<Editor>();
    editor->oTP = shared_from_this();
    editor->oWnd = std::make_shared<ScriptsWindow>();
    Editor& e = *editor;
    e.oWnd->nStyle = kEditorStyle & ~kit::WS_VISIBLE;
    e.oWnd->cCaption = "Scripts";
    e.oWnd->nTop = 10;
    e.oWnd->nLeft = 10;
    e.oWnd->nBottom = 800;
    e.oWnd->nRight = 550;
    kit::RunLinkHook(*e.oWnd);
    auto bar = std::make_shared<kit::TBar>();
    bar->New(e.oWnd.get(), 25, 27);
    addButton(*bar, "wizard", false, [&e] { EDIT(e.oTP->GenScript()); });
    addButton(*bar, "flash", false, [&e] {
        e.FlashItem();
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
    e.oList->aBitmaps = ListPictures();
    e.oList->lAlterClr = false;
    e.oList->bClrPane = [&e](int, int) { return e.SetColorLbx(); };
    e.oList->bClrText = [&e](int, int) { return e.textColour(); };
    if (!e.oTP->aItems.empty()) {
        e.oList->bKeys = [&e](unsigned nKey, unsigned nFlags) { e.TeclasLbx(nKey, nFlags); };
        e.oList->aActions = {[&e] { e.SELECCION(); }, nullptr};
        e.oList->bLClicked = [&e](int nRow, int nCol, unsigned nFlags) { e.SetClick(nRow, nCol, nFlags, 0); };
        e.oList->bLDblClick = [&e](int, int, unsigned) { e.EditOption(); };
        e.oList->bChange = [&e] { e.changed(); };
    }
    e.oMembers = NewMemberList(29, 300, 300, 320, e.oWnd.get());
    e.oItemMembers = NewMemberList(356, 300, 300, 200, e.oWnd.get());
    e.oWnd->oHSplit = std::make_shared<kit::TSplitter>();
    e.oWnd->oHSplit->New(350, 300, false, {e.oMembers}, {e.oItemMembers}, e.oWnd.get(), 1200, 6);
    e.oWnd->oVSplit = std::make_shared<kit::TSplitter>();
    e.oWnd->oVSplit->New(29, 294, true, {e.oList}, {e.oMembers, e.oWnd->oHSplit, e.oItemMembers},
                         e.oWnd.get(), 6, 1200);
    e.oTP->aObjBmps = MemberKindPictures();
    e.refresh(1);
    e.loadMembers(true);
    editors().push_back(editor);
    e.oWnd->Activate({.bInit =
                          [&e] {
                              kit::SetWindowPos(e.oWnd->hWnd, kit::HWND_TOP, 0, 0, 0, 0,
                                                kit::SWP_NOSIZE | kit::SWP_NOMOVE | kit::SWP_NOACTIVATE);
                              e.oList->SetFocus();
                          },
                      .lModal = false});
}

}  // namespace kx::testscript
