/*
 * Paints and edits the planning grid, keeping all its state in one static PlanningDialog: the
 * edited planning, the concept colours, the grid geometry, an off-screen image of the grid and a
 * pending range's blink. LCOORDEN measures the grid and LPINTAR0 draws it whole into the image,
 * which LPINTAR copies on every paint. Clicks reach LPINCHAR, which marks a cell with the selected
 * concept on screen and in the image, so later paints keep the mark. A first shift-click makes its
 * cell blink through the PARPADEA timer until a second shift-click fills the range or a plain
 * click cancels it. LBORRABIT frees the image and the timer.
 */
#include "agenda/planner_painting.h"

#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/device_context.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/gdi_drawing.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/messages.h"
#include "platform/kit/timer.h"
#include "platform/rt/strings.h"

namespace kx::agenda {
namespace {

constexpr int kNoticeDialog = 20016;
constexpr kit::Colour kSilver = 12632256;
constexpr kit::Colour kWhite = 16777215;
constexpr kit::Colour kNoticeColour = 128;

PlanningDialog& state() {
    return planningDialog();
}

// The letter stored for a day, blank when none.
char letterOf(const Cell& oCell) {
    // The month must be 1..12; days beyond the stored text read as blank.
    const std::string& cMonth = state().oPlanning.aMonths[std::size_t(oCell.nMonth - 1)];
    return std::size_t(oCell.nDay) <= cMonth.size() ? cMonth[std::size_t(oCell.nDay - 1)] : ' ';
}

// A letter without a concept paints black.
kit::Colour colourOf(char cKey) {
    const auto found = state().aColours.find(cKey);
    // A key with no concept colour gives 0.
    return found == state().aColours.end() ? 0 : found->second;
}

bool dayExists(const Cell& oCell) {
    return !CDEVLETRA(oCell.nDay, oCell.nMonth, state().oPlanning.cAnio).empty();
}

// The concept list's current key, when a concept ("A" or later) is selected.
std::optional<char> selectedKey() {
    const rt::Value key = looks::FieldOf(state().cConceptAlias, "cClave");
    // An empty key, or one before 'A', means nothing is selected, so markCell does nothing.
    if (!key.isString() || key.string().empty() || key.string()[0] < 'A') return std::nullopt;
    return key.string()[0];
}

// A coloured cell with its weekday initial centred on its colour.
void paintCell(kit::Canvas& canvas, kit::Rect oRect, kit::Colour nColour, const std::string& cLetter) {
    canvas.FillRect(oRect, nColour);
    canvas.SetBkColor(nColour);
    canvas.SetBkMode(kit::OPAQUE);
    canvas.DrawText(cLetter, oRect, kit::DT_CENTER | kit::DT_VCENTER | kit::DT_SINGLELINE);
}

std::shared_ptr<kit::TFont> markFont() {
    return kit::TFont::New("Arial", 5, -11, true);
}

// Draws on the dialog's screen at once (until its next paint).
void drawOnScreen(const std::function<void(kit::Canvas&)>& draw) {
    // No dialog means nothing is drawn.
    if (!state().oDlg) return;
    const kit::HGdi hDC = kit::GetDC(state().oDlg->hWnd);
    if (kit::DeviceContext* dc = kit::DeviceContextOf(hDC)) dc->Draw(draw);
    kit::ReleaseDC(state().oDlg->hWnd, hDC);
}

// Draws into the grid image.
void drawOnImage(const std::function<void(kit::Canvas&)>& draw) {
    // Selects the image into a memory DC; without an image nothing is drawn.
    if (!state().hImage) return;
    const kit::HGdi hMemDC = kit::CreateCompatibleDC(0);
    kit::SelectObject(hMemDC, state().hImage);
    if (kit::DeviceContext* dc = kit::DeviceContextOf(hMemDC)) dc->Draw(draw);
    kit::DeleteDC(hMemDC);
}

void paintBlink(kit::Colour nColour) {
    const BlinkCell& blink = *state().oBlink;
    drawOnScreen([&](kit::Canvas& canvas) {
        canvas.SelectFont(markFont());
        paintCell(canvas, blink.oRect, nColour, blink.cLetter);
    });
}

void stopTimer() {
    if (state().oTimer) state().oTimer->End();
    state().oTimer.reset();
}

// Draws on screen first. While a range is pending, the cell is kept only as the blink and not
// drawn into the image, so RESETPARPADEO's repaint from the image wipes it.
void markCell(const Cell& oCell, bool lStore) {
    PlanningDialog& s = state();
    const std::optional<char> key = selectedKey();
    if (oCell.nDay < 1 || oCell.nDay > 31 || oCell.nMonth < 1 || oCell.nMonth > 12 || !dayExists(oCell) ||
        !key)
        return;
    // Only stored when asked to; the first corner of a range arrives with lStore false.
    if (lStore) s.oPlanning.aMonths[std::size_t(oCell.nMonth - 1)][std::size_t(oCell.nDay - 1)] = *key;
    const kit::Colour nColour = colourOf(*key);
    const std::string cLetter = CDEVLETRA(oCell.nDay, oCell.nMonth, s.oPlanning.cAnio);
    const kit::Rect onScreen = s.oGrid.CellFill(oCell, true);
    drawOnScreen([&](kit::Canvas& canvas) {
        canvas.SelectFont(markFont());
        paintCell(canvas, onScreen, nColour, cLetter);
    });
    if (s.lPending) {
        s.oBlink = BlinkCell{onScreen, nColour, cLetter};
        return;
    }
    drawOnImage([&](kit::Canvas& canvas) {
        canvas.SelectFont(markFont());
        paintCell(canvas, s.oGrid.CellFill(oCell, false), nColour, cLetter);
    });
}

void drawGrid(kit::Canvas& canvas) {
    const PlanningDialog& s = state();
    const GridGeometry& g = s.oGrid;
    // The image's origin is the grid's corner, so the client offsets are subtracted below.
    canvas.FillRect({0, 0, g.nHeight, g.nWidth}, kSilver);
    canvas.SetPen(kit::PS_SOLID, 1, 0);
    const int nHeadLeft = g.nHeadLeft - g.nLeft;
    const int nHeadTop = g.nHeadTop - g.nTop;
    canvas.MoveTo(nHeadLeft, 0);
    canvas.LineTo(g.nWidth, 0);
    canvas.MoveTo(0, nHeadTop);
    canvas.LineTo(0, g.nHeight);
    if (s.oDlg) canvas.SelectFont(s.oDlg->Font());
    for (int nMonth = 1; nMonth <= 12; ++nMonth) {
        canvas.MoveTo(nHeadLeft, int(nMonth * g.nCellHeight));
        canvas.LineTo(g.nWidth, int(nMonth * g.nCellHeight));
        for (int nDay = 1; nDay <= 31; ++nDay) {
            const Cell oCell{nDay, nMonth};
            const char cKey = letterOf(oCell);
            // Only existing days with a letter are coloured; all others stay silver.
            if (dayExists(oCell) && cKey != ' ')
                paintCell(canvas, g.CellFill(oCell, false), colourOf(cKey),
                          CDEVLETRA(nDay, nMonth, s.oPlanning.cAnio));
            canvas.MoveTo(int(nDay * g.nCellWidth), nHeadTop);
            canvas.LineTo(int(nDay * g.nCellWidth), g.nHeight);
        }
    }
}

// The non-modal notice shown while the image is built.
std::shared_ptr<kit::TDialog> showNotice() {
    // SysRefresh lets the notice show before the drawing blocks the loop.
    auto notice = looks::LookDialog(kNoticeDialog, state().oDlg);
    std::make_shared<kit::TBitmap>()->ReDefine(600, "BMP_INFORMACION", "", notice.get());
    std::make_shared<kit::TSay>()->ReDefine(
        120, [] { return std::string("Cargando planning..."); }, notice.get(), "", kNoticeColour);
    std::make_shared<kit::TSay>()->ReDefine(
        130, [] { return std::string(); }, notice.get(), "", kNoticeColour);
    notice->Activate({.lCentered = true, .lModal = false});
    kit::SysRefresh();
    return notice;
}

}  // namespace

// One static state, so only one planning dialog works at a time; INSPLANNING resets it on each
// opening.
PlanningDialog& planningDialog() {
    static PlanningDialog dialog;
    return dialog;
}

bool LCOORDEN() {
    PlanningDialog& s = state();
    kit::TWindow* frame = s.oDlg ? s.oDlg->ControlById(kGridFrame) : nullptr;
    kit::TWindow* headTop = s.oDlg ? s.oDlg->ControlById(kHeadingTop) : nullptr;
    kit::TWindow* headLeft = s.oDlg ? s.oDlg->ControlById(kHeadingLeft) : nullptr;
    // Without the frame or either heading control, nothing is measured or drawn and the result is
    // false.
    if (!frame || !headTop || !headLeft) return false;
    s.oGrid = GridGeometry::Measure(frame->GetRect(), headTop->nTop, headLeft->nLeft);
    return LPINTAR0();
}

bool LPINTAR0() {
    PlanningDialog& s = state();
    auto notice = showNotice();
    const kit::HGdi hDlgDC = s.oDlg ? kit::GetDC(s.oDlg->hWnd) : 0;
    const kit::HGdi hMemDC = kit::CreateCompatibleDC(hDlgDC);
    if (s.hImage) kit::DeleteObject(s.hImage);
    // One pixel larger than the grid, so the last lines at nWidth and nHeight fit; the old image
    // is deleted first.
    s.hImage = CREACOMPBMP(hDlgDC, s.oGrid.nWidth + 1, s.oGrid.nHeight + 1);
    kit::SelectObject(hMemDC, s.hImage);
    if (kit::DeviceContext* dc = kit::DeviceContextOf(hMemDC)) dc->Draw(drawGrid);
    kit::DeleteDC(hMemDC);
    if (s.oDlg) kit::ReleaseDC(s.oDlg->hWnd, hDlgDC);
    notice->End();
    if (s.oDlg) s.oDlg->SetFocus();
    return true;
}

bool LPINTAR(kit::HGdi hDC) {
    PlanningDialog& s = state();
    // NUEVOANIO sets lSuppressCopy while rebuilding, so the half-drawn image is not copied.
    if (s.lSuppressCopy || !s.hImage) return true;
    const kit::HGdi hMemDC = kit::CreateCompatibleDC(hDC);
    kit::SelectObject(hMemDC, s.hImage);
    COPIABITS(hDC, s.oGrid.nLeft, s.oGrid.nTop, s.oGrid.nWidth + 1, s.oGrid.nHeight + 1, hMemDC, 0, 0,
              kit::SRCCOPY);
    kit::DeleteDC(hMemDC);
    return true;
}

void LPINCHAR(int nRow, int nCol, unsigned nFlags) {
    PlanningDialog& s = state();
    // Shift must come with the left button and no other flag; shift plus Ctrl, for example, counts
    // as a plain click.
    const bool lShift = nFlags == (kit::MK_LBUTTON | kit::MK_SHIFT);
    // First shift-click: the corner is shown but not stored, then starts blinking. A corner
    // outside the grid is still kept, and RangeCells clamps it later.
    if (lShift && !s.lPending) {
        s.lPending = true;
        s.oBlink.reset();
        MARCARUNO(nRow, nCol, false);
        s.oFirstCorner = s.oGrid.CellAt(nRow, nCol);
        s.oTimer = kit::TTimer::New(kBlinkMilliseconds, PARPADEA, s.oDlg);
        s.oTimer->Activate();
        return;
    }
    // Second shift-click: every existing day in the range is stored and drawn into the image.
    if (lShift) {
        stopTimer();
        s.lPending = false;
        for (const Cell& oCell : RangeCells(s.oFirstCorner, s.oGrid.CellAt(nRow, nCol)))
            markCell(oCell, true);
        s.oBlink.reset();
        return;
    }
    // A plain click while a range is pending only cancels it.
    if (s.lPending) {
        RESETPARPADEO();
        return;
    }
    MARCARUNO(nRow, nCol, true);
}

bool MARCARUNO(int nRow, int nCol, bool lStore) {
    PlanningDialog& s = state();
    // Points outside the grid are ignored.
    if (s.oGrid.Inside(nRow, nCol)) markCell(s.oGrid.CellAt(nRow, nCol), lStore);
    return true;
}

void PARPADEA() {
    PlanningDialog& s = state();
    if (!s.oBlink) return;
    // Alternates between the concept's colour and white, or black when the concept itself is
    // white.
    s.lPhase = !s.lPhase;
    const kit::Colour nColour = s.oBlink->nColour;
    paintBlink(s.lPhase ? (nColour == kWhite ? 0 : kWhite) : nColour);
}

void RESETPARPADEO() {
    PlanningDialog& s = state();
    stopTimer();
    s.lPending = false;
    // Repainting the blinking rectangle from the image removes the unstored corner.
    if (s.oBlink && s.oDlg) s.oDlg->RefreshRect(s.oBlink->oRect);
    s.oBlink.reset();
}

bool LBORRABIT() {
    PlanningDialog& s = state();
    stopTimer();
    s.lPending = false;
    s.oBlink.reset();
    if (s.hImage) kit::DeleteObject(s.hImage);
    s.hImage = 0;
    return true;
}

// Drops any pending range and the old image, rebuilds the image for the new year with copying
// suppressed, then repaints everything from it.
bool NUEVOANIO() {
    PlanningDialog& s = state();
    RESETPARPADEO();
    if (s.hImage) kit::DeleteObject(s.hImage);
    s.hImage = 0;
    s.lSuppressCopy = true;
    LPINTAR0();
    s.lSuppressCopy = false;
    if (s.oDlg) s.oDlg->Refresh(false);
    return true;
}

kit::HGdi CREACOMPBMP(kit::HGdi hDC, int nWidth, int nHeight) {
    return kit::CreateCompatibleBitmap(hDC, nWidth, nHeight);
}

bool COPIABITS(kit::HGdi hDestDC, int nX, int nY, int nWidth, int nHeight, kit::HGdi hSrcDC, int nXSrc,
               int nYSrc, std::uint32_t nRop) {
    return kit::BitBlt(hDestDC, nX, nY, nWidth, nHeight, hSrcDC, nXSrc, nYSrc, nRop);
}

}  // namespace kx::agenda
