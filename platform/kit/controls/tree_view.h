#pragma once
// TTreeView: the tree control ("SysTreeView32"). Items hang under a parent item or the root, each with a
// text, a picture and a picture for while it is selected from the normal image list, and a value of the
// caller's (lParam); items are worked through the TVM_ messages with Windows' numbers and records. The tree
// draws its lines, its +/- buttons (TVS_HASLINES, TVS_HASBUTTONS, TVS_LINESATROOT), the selection (kept
// shown without the focus with TVS_SHOWSELALWAYS) and a vertical scroll bar, and scrolls itself. The mouse,
// the arrows, Home, End, the page keys, the keypad's + - * and first letters select and open items. It
// tells its parent by WM_NOTIFY (TVN_SELCHANGING, TVN_SELCHANGED once for each change of the selection,
// TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, TVN_DELETEITEM, NM_DBLCLK, NM_RETURN); the parent passes them on to
// the tree's own Notify, which subclasses answer. Item handles are never given twice in a process.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/control.h"
#include "platform/kit/gdi_handles.h"
#include "platform/kit/notify.h"
#include "platform/kit/scroll_track.h"

namespace kx::kit {

class TImageList;

using HTreeItem = std::uint32_t;

inline constexpr unsigned TVM_INSERTITEM = 0x1100;
inline constexpr unsigned TVM_DELETEITEM = 0x1101;
inline constexpr unsigned TVM_EXPAND = 0x1102;
inline constexpr unsigned TVM_GETITEMRECT = 0x1104;
inline constexpr unsigned TVM_GETCOUNT = 0x1105;
inline constexpr unsigned TVM_GETINDENT = 0x1106;
inline constexpr unsigned TVM_SETINDENT = 0x1107;
inline constexpr unsigned TVM_GETIMAGELIST = 0x1108;
inline constexpr unsigned TVM_SETIMAGELIST = 0x1109;
inline constexpr unsigned TVM_GETNEXTITEM = 0x110A;
inline constexpr unsigned TVM_SELECTITEM = 0x110B;
inline constexpr unsigned TVM_GETITEM = 0x110C;
inline constexpr unsigned TVM_SETITEM = 0x110D;
inline constexpr unsigned TVM_GETVISIBLECOUNT = 0x1110;
inline constexpr unsigned TVM_HITTEST = 0x1111;
inline constexpr unsigned TVM_ENSUREVISIBLE = 0x1114;

inline constexpr HTreeItem TVI_ROOT = 0xFFFF0000;
inline constexpr HTreeItem TVI_FIRST = 0xFFFF0001;
inline constexpr HTreeItem TVI_LAST = 0xFFFF0002;
inline constexpr HTreeItem TVI_SORT = 0xFFFF0003;

inline constexpr unsigned TVIF_TEXT = 0x0001;
inline constexpr unsigned TVIF_IMAGE = 0x0002;
inline constexpr unsigned TVIF_PARAM = 0x0004;
inline constexpr unsigned TVIF_STATE = 0x0008;
inline constexpr unsigned TVIF_HANDLE = 0x0010;
inline constexpr unsigned TVIF_SELECTEDIMAGE = 0x0020;
inline constexpr unsigned TVIF_CHILDREN = 0x0040;
inline constexpr unsigned TVIS_SELECTED = 0x0002;
inline constexpr unsigned TVIS_EXPANDED = 0x0020;

inline constexpr unsigned TVGN_ROOT = 0x0;
inline constexpr unsigned TVGN_NEXT = 0x1;
inline constexpr unsigned TVGN_PREVIOUS = 0x2;
inline constexpr unsigned TVGN_PARENT = 0x3;
inline constexpr unsigned TVGN_CHILD = 0x4;
inline constexpr unsigned TVGN_FIRSTVISIBLE = 0x5;
inline constexpr unsigned TVGN_NEXTVISIBLE = 0x6;
inline constexpr unsigned TVGN_PREVIOUSVISIBLE = 0x7;
inline constexpr unsigned TVGN_CARET = 0x9;
inline constexpr unsigned TVGN_LASTVISIBLE = 0xA;

inline constexpr unsigned TVE_COLLAPSE = 0x1;
inline constexpr unsigned TVE_EXPAND = 0x2;
inline constexpr unsigned TVE_TOGGLE = 0x3;
inline constexpr unsigned TVSIL_NORMAL = 0;

inline constexpr unsigned TVHT_NOWHERE = 0x0001;
inline constexpr unsigned TVHT_ONITEMICON = 0x0002;
inline constexpr unsigned TVHT_ONITEMLABEL = 0x0004;
inline constexpr unsigned TVHT_ONITEMINDENT = 0x0008;
inline constexpr unsigned TVHT_ONITEMBUTTON = 0x0010;
inline constexpr unsigned TVHT_ONITEMRIGHT = 0x0020;
inline constexpr unsigned TVHT_ONITEM = 0x0046;

inline constexpr std::uint32_t TVS_HASBUTTONS = 0x0001;
inline constexpr std::uint32_t TVS_HASLINES = 0x0002;
inline constexpr std::uint32_t TVS_LINESATROOT = 0x0004;
inline constexpr std::uint32_t TVS_DISABLEDRAGDROP = 0x0010;
inline constexpr std::uint32_t TVS_SHOWSELALWAYS = 0x0020;
inline constexpr std::uint32_t TVS_NOSCROLL = 0x2000;

inline constexpr int TVN_SELCHANGING = -401;
inline constexpr int TVN_SELCHANGED = -402;
inline constexpr int TVN_ITEMEXPANDING = -405;
inline constexpr int TVN_ITEMEXPANDED = -406;
inline constexpr int TVN_DELETEITEM = -409;
inline constexpr unsigned TVC_UNKNOWN = 0;
inline constexpr unsigned TVC_BYMOUSE = 1;
inline constexpr unsigned TVC_BYKEYBOARD = 2;

// TVITEM: pszText points to the caller's text (read when inserting or setting, written when getting, cut
// to cchTextMax - 1 bytes when cchTextMax is above 0).
struct TvItem {
    unsigned mask = 0;
    HTreeItem hItem = 0;
    unsigned state = 0;
    unsigned stateMask = 0;
    std::string* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LParam lParam = 0;
};

struct TvInsertStruct {
    HTreeItem hParent = 0;  // 0 or TVI_ROOT: a top-level item
    HTreeItem hInsertAfter = TVI_LAST;
    TvItem item;
};

struct TvHitTestInfo {
    Point pt;  // in the tree's client area
    unsigned flags = 0;
    HTreeItem hItem = 0;
};

// TVM_GETITEMRECT: the item in, its rectangle out.
struct TvItemRect {
    HTreeItem hItem = 0;
    Rect rect;
};

struct NmTreeView {
    NmHdr hdr;
    unsigned action = 0;
    TvItem itemOld;
    TvItem itemNew;
    Point ptDrag;
};

class TTreeView : public TControl {
  public:
    // The styles a tree takes unless told otherwise.
    static constexpr std::uint32_t kDefaultStyle =
        TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS;

    TTreeView& New(int nRow, int nCol, TWindow* oWnd, int nWidth, int nHeight,
                   std::uint32_t nTreeStyle = kDefaultStyle, std::optional<Colour> nClrFore = std::nullopt,
                   std::optional<Colour> nClrBack = std::nullopt, std::shared_ptr<TFont> oFont = nullptr);
    TTreeView& ReDefine(int nId, TWindow* oWnd, std::optional<Colour> nClrFore = std::nullopt,
                        std::optional<Colour> nClrBack = std::nullopt);

    std::string ClassName() const override { return "TTREEVIEW"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "SysTreeView32"; }
    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override;
    LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult LDblClick(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    LResult KeyChar(unsigned nKey, unsigned nFlags) override;
    LResult MouseWheel(unsigned nKeys, int nDelta, int nXPos, int nYPos) override;
    // The tree's own scroll bar sends these to the tree; nothing answered lets the tree scroll itself.
    LResult VScroll(WParam nWParam, LParam nLParam) override;
    LResult HScroll(WParam nWParam, LParam nLParam) override;
    unsigned GetDlgCode(unsigned nKey) override;
    void Paint() override;

    // Through the tree's messages.
    HTreeItem InsertItem(HTreeItem hParent, const std::string& cText, int nImage = 0, int nSelectedImage = 0,
                         LParam lParam = 0);
    bool DeleteItem(HTreeItem hItem);
    bool DeleteAll() { return DeleteItem(TVI_ROOT); }
    bool Expand(HTreeItem hItem, unsigned nAction = TVE_EXPAND);
    bool SelectItem(HTreeItem hItem);
    HTreeItem GetSelection();
    HTreeItem GetNextItem(HTreeItem hItem, unsigned nCode);
    std::string GetItemText(HTreeItem hItem);
    bool SetItemText(HTreeItem hItem, const std::string& cText);
    // The image list shown, and the handle of the one it replaces.
    GdiHandle SetImageList(const std::shared_ptr<TImageList>& oImageList);
    HTreeItem HitTest(Point at, unsigned* pnFlags = nullptr);
    int GetCount();

  private:
    struct Node {
        HTreeItem hParent = 0;
        std::vector<HTreeItem> aChildren;
        std::string cText;
        int nImage = 0;
        int nSelectedImage = 0;
        int nChildren = 0;  // TVIF_CHILDREN: says it has children before any is inserted
        LParam lParam = 0;
        bool lExpanded = false;
    };
    struct Row {
        HTreeItem hItem;
        int nLevel;
    };
    std::map<HTreeItem, Node> nodes_;
    std::vector<HTreeItem> roots_;
    HTreeItem caret_ = 0;
    int topRow_ = 0;
    int indent_ = 19;
    std::shared_ptr<TImageList> images_;
    // tree_view.cpp: the items and the messages
    std::vector<HTreeItem>& siblingsOf(HTreeItem hParent);
    HTreeItem insert(const TvInsertStruct& insert);
    void erase(HTreeItem hItem);
    bool expand(HTreeItem hItem, unsigned nAction);
    bool select(HTreeItem hItem, unsigned nAction);
    bool hasChildren(const Node& node) const;
    HTreeItem nextItem(HTreeItem hItem, unsigned nCode);
    bool getItem(TvItem& item) const;
    bool setItem(const TvItem& item);
    TvItem describe(HTreeItem hItem) const;
    LResult notify(int nCode, unsigned nAction = 0, HTreeItem hOld = 0, HTreeItem hNew = 0);
    // tree_view_paint.cpp: rows, geometry, drawing and hit testing
    std::vector<Row> rows() const;
    int rowOf(HTreeItem hItem) const;
    int itemHeight() const;
    Rect itemsArea() const;
    bool hasBar() const;
    Rect barRect() const;
    ScrollState scrollState() const;
    int visibleRows() const;
    int levelStart(int nLevel) const;
    Rect labelRect(const Row& row, int nIndex) const;
    HTreeItem hitTest(Point at, unsigned& nFlags) const;
    void scrollTo(int nTopRow);
    void ensureVisible(HTreeItem hItem);
    void drawLines(Canvas& canvas, const Row& row, const Rect& line) const;
    void drawButton(Canvas& canvas, const Node& node, int x, int y) const;
};

}  // namespace kx::kit
