/*
 * Shows the device's recorded pages in a dialog with page and zoom buttons, and can send them
 * again to a printer or save them as PDF. TPreview keeps the page number and zoom; View reads them
 * through its back reference on each paint and keeps its own scroll offset. GoTo and SetZoom reset
 * the scroll and call refresh, which touches the label and the view only while the dialog exists.
 * Activate builds the controls in the dialog's init callback. Once the dialog's Activate returns,
 * it drops the view and the dialog and ends the device.
 */
#include "platform/kit/print/preview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/kit/backend.h"
#include "platform/kit/common_dialogs.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/print/cairo_sinks.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/file_target.h"
#include "platform/kit/print/page_painter.h"
#include "platform/kit/print/printer_choice.h"
#include "platform/kit/print/printer_setup.h"
#include "platform/kit/print/printer_sink.h"
#include "platform/kit/user_message.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"

namespace kx::print {
namespace {

using namespace rt::literals;

// kScreenPpi is the density the full-size zoom assumes for the screen; kGap is the margin in view
// pixels around the sheet.
constexpr int kScreenPpi = 96;
constexpr int kGap = 10;
constexpr int kScrollStep = 60;

// Hands every recorded page to the sink in order and then finishes it. On failure the user sees
// the sink's own problem text, and false is returned.
bool feed(PageSink& sink, const TPrinter& device) {
    for (const Page& page : device.Pages())
        sink.TakePage(page);
    if (sink.Finish(device)) return true;
    kit::TellUser(sink.Problem());
    return false;
}

}  // namespace

// The pane that shows the current page.
class TPreview::View : public kit::TControl {
  public:
    explicit View(TPreview& preview) : preview_(preview) {}
    int nScroll = 0;

    std::string ClassName() const override { return "TPREVIEWPAGE"; }
    unsigned GetDlgCode(unsigned) override { return kit::DLGC_WANTARROWS; }

    // Returns screen pixels per device pixel. ZOOM_WIDTH fits the sheet's width. ZOOM_FULL shows
    // real size at 96 ppi, so a 600 ppi page is drawn at 0.16. Any other zoom fits the whole
    // sheet. The available sizes are kept at least 1, so a tiny view never gives a zero or
    // negative scale.
    double Scale(const Page& page) const {
        double width = std::max(1, nWidth() - 2 * kGap);
        double height = std::max(1, nHeight() - 2 * kGap);
        switch (preview_.nZoom) {
            case ZOOM_WIDTH:
                return width / page.format.nPaperWidth;
            case ZOOM_FULL:
                return double(kScreenPpi) / page.format.nPpi;
            default:
                return std::min(width / page.format.nPaperWidth, height / page.format.nPaperHeight);
        }
    }

    // Keeps the offset between 0 and the amount by which the scaled sheet and its two gaps
    // overflow the view. A sheet that fits gives a negative room, so the offset stays at 0.
    void ScrollBy(int nPixels) {
        nScroll = std::max(0, nScroll + nPixels);
        if (const Page* page = current()) {
            int room = static_cast<int>(page->format.nPaperHeight * Scale(*page)) + 2 * kGap - nHeight();
            nScroll = std::min(nScroll, std::max(0, room));
        }
        Refresh();
    }

    void Paint() override {
        kit::Canvas& canvas = *hDC;
        kit::Rect area = GetCliRect();
        canvas.FillRect(area, kit::GetSysColor(kit::COLOR_APPWORKSPACE));
        const Page* page = current();
        if (!page) return;
        double scale = Scale(*page);
        int width = static_cast<int>(page->format.nPaperWidth * scale);
        int height = static_cast<int>(page->format.nPaperHeight * scale);
        // The sheet is centred across the view but never closer than kGap to the left; it starts
        // kGap down, moved up by the scroll.
        int left = std::max(kGap, (area.width() - width) / 2);
        int top = kGap - nScroll;
        // The shadow is painted three pixels down and right first, and the white sheet is painted
        // over it.
        canvas.FillRect(kit::Rect::fromSize(top + 3, left + 3, width, height), 0x404040);
        canvas.FillRect(kit::Rect::fromSize(top, left, width, height), 0xFFFFFF);
        cairo_t* cr = canvas.cairo();
        // Saving and restoring keeps the translation and scale from leaking into later painting on
        // this canvas.
        cairo_save(cr);
        cairo_translate(cr, left, top);
        cairo_scale(cr, scale, scale);
        // Lines stay at least one screen pixel wide: at scale 0.16 the minimum is ceil(6.25) = 7
        // device pixels.
        PaintPage(*page, cr, static_cast<int>(std::ceil(1 / scale)));
        cairo_restore(cr);
    }

    kit::LResult KeyDown(unsigned nKey, unsigned nFlags) override {
        if (nKey == kit::VK_DOWN) {
            ScrollBy(kScrollStep);
            return 0;
        }
        if (nKey == kit::VK_UP) {
            ScrollBy(-kScrollStep);
            return 0;
        }
        return TControl::KeyDown(nKey, nFlags);
    }

    kit::LResult MouseWheel(unsigned, int nDelta, int, int) override {
        // The wheel delta is multiplied by the step, and a positive delta moves toward the top.
        ScrollBy(-nDelta * kScrollStep);
        return 0;
    }

  private:
    const Page* current() const {
        const std::vector<Page>& pages = preview_.device_->Pages();
        if (pages.empty()) return nullptr;
        // The page number is clamped here as well, so an nPage outside the current page count
        // still finds a page.
        return &pages[static_cast<std::size_t>(std::clamp(preview_.nPage, 1, int(pages.size())) - 1)];
    }
    TPreview& preview_;
};

TPreview::TPreview(std::shared_ptr<TPrinter> oDevice, kit::TWindow* oOwner)
    : device_(std::move(oDevice)), owner_(oOwner ? oOwner : ActiveWindow()) {}

TPreview::~TPreview() = default;

int TPreview::nPages() const {
    return static_cast<int>(device_->Pages().size());
}

std::string TPreview::PageText() const {
    // Shows page 0 when there are no pages, although nPage itself is at least 1.
    return "Página "_cp + std::to_string(nPages() ? nPage : 0) + " de " + std::to_string(nPages());
}

void TPreview::refresh() {
    if (!dialog_) return;
    if (kit::TWindow* label = dialog_->ControlById(ID_PREVIEW_PAGE_TEXT)) label->SetText(PageText());
    if (view_) view_->Refresh();
}

void TPreview::GoTo(int nNewPage) {
    // With no pages the upper bound is still 1, so nPage never drops to 0.
    nPage = std::clamp(nNewPage, 1, std::max(1, nPages()));
    if (view_) view_->nScroll = 0;
    refresh();
}

void TPreview::SetZoom(int nNewZoom) {
    nZoom = nNewZoom;
    if (view_) view_->nScroll = 0;
    refresh();
}

// Sends the same recorded pages to the current printer; nothing is sent when no printer is chosen
// or the sink is not ready.
bool TPreview::Print() {
    std::optional<PrinterChoice> printer = CurrentPrinter();
    if (!printer) {
        kit::TellUser(NoPrinterText());
        return false;
    }
    std::unique_ptr<PageSink> sink = MakePrinterSink(printer->cName);
    if (!sink->Ready()) {
        kit::TellUser(sink->Problem());
        return false;
    }
    return feed(*sink, *device_);
}

bool TPreview::SaveAsPdf() {
    kit::FileRequest request;
    request.cTitle = "Guardar como PDF";
    request.cMask = "Documentos PDF (*.pdf)|*.pdf";
    // The suggested name is the document name, or Listado when the document has none.
    request.cFile = (device_->cDocument.empty() ? std::string("Listado") : device_->cDocument) + ".pdf";
    request.lSave = true;
    std::optional<std::string> chosen = kit::ChooseFile(request);
    if (!chosen) return false;
    std::string cFile = *chosen;
    // The extension check ignores case, so "X.Pdf" keeps its name and gains no second extension.
    if (rt::upper(cFile).ends_with(".PDF") == false) cFile += ".pdf";
    // The chosen name is in Windows form and is resolved before the sink is made; a refused path
    // is reported with that name.
    os::Result<std::filesystem::path> path = os::resolvePath(cFile);
    if (!path) {
        kit::TellUser(CannotWriteText(rt::toUtf8(cFile), path.error()));
        return false;
    }
    std::unique_ptr<PageSink> sink = MakeVectorSink(*path, VectorFormat::Pdf, device_->cDocument);
    if (!sink->Ready()) {
        kit::TellUser(sink->Problem());
        return false;
    }
    return feed(*sink, *device_);
}

void TPreview::Activate() {
    kit::Size screen = kit::CurrentBackend().ScreenSize();
    // The dialog takes four fifths of the screen in each direction.
    int width = screen.cx * 4 / 5;
    int height = screen.cy * 4 / 5;
    std::string caption = "Vista previa";
    if (!device_->cDocument.empty()) caption += " - " + device_->cDocument;
    dialog_ = kit::TDialog::NewInMemory(0, 0, height, width, caption, kit::DefaultGuiFont(), true,
                                        kit::kMemoryDialogStyle, owner_);
    kit::TDialog* box = dialog_.get();
    // Printer availability is read once, when the dialog is built, and decides whether Print is
    // enabled.
    bool printer = CurrentPrinter().has_value();
    dialog_->bInit = [this, box, width, height, printer] {
        // Returns false for the four paging keys it handles and true for any other key. Every
        // button and the view share this handler, so paging works whichever control has focus.
        auto keys = [this](unsigned nKey, unsigned) {
            switch (nKey) {
                case kit::VK_PRIOR:
                    GoTo(nPage - 1);
                    return false;
                case kit::VK_NEXT:
                    GoTo(nPage + 1);
                    return false;
                case kit::VK_HOME:
                    GoTo(1);
                    return false;
                case kit::VK_END:
                    GoTo(nPages());
                    return false;
                default:
                    return true;
            }
        };
        struct ButtonSpec {
            int nId;
            const char* cCaption;
            int nWidth;
            kit::Action bAction;
        };
        std::vector<ButtonSpec> buttons = {
            {ID_PREVIEW_FIRST, "|<", 30, [this] { GoTo(1); }},
            {ID_PREVIEW_PREVIOUS, "<", 30, [this] { GoTo(nPage - 1); }},
            {ID_PREVIEW_NEXT, ">", 30, [this] { GoTo(nPage + 1); }},
            {ID_PREVIEW_LAST, ">|", 30, [this] { GoTo(nPages()); }},
            {ID_PREVIEW_ZOOM_PAGE, "Página", 60, [this] { SetZoom(ZOOM_PAGE); }},
            {ID_PREVIEW_ZOOM_WIDTH, "Ancho", 60, [this] { SetZoom(ZOOM_WIDTH); }},
            {ID_PREVIEW_ZOOM_FULL, "100 %", 60, [this] { SetZoom(ZOOM_FULL); }},
            {ID_PREVIEW_PRINT, "Imprimir", 70, [this] { Print(); }},
            {ID_PREVIEW_SAVE, "Guardar PDF", 84, [this] { SaveAsPdf(); }},
            {ID_PREVIEW_CLOSE, "Cerrar", 70, [box] { box->End(kit::IDCANCEL); }},
        };
        int left = 6;
        // The buttons stand in one row 6 pixels down, each 4 pixels after the one before; the page
        // label follows 8 pixels after the last.
        for (const ButtonSpec& desc : buttons) {
            auto button = std::make_shared<kit::TButton>();
            // Closing is the default, so that Enter (and a run without a display) closes the preview.
            bool lDefault = desc.nId == ID_PREVIEW_CLOSE;
            button->New(6, left, rt::toCp1252(desc.cCaption), box, desc.bAction, desc.nWidth, 24, 0, nullptr,
                        lDefault);
            button->nId = desc.nId;
            button->bKeyDown = keys;
            if (desc.nId == ID_PREVIEW_PRINT && !printer) button->Disable();
            left += desc.nWidth + 4;
        }
        auto label = std::make_shared<kit::TSay>();
        label->New(10, left + 8, kit::Text(PageText()), box, "", nullptr, false, false, false, true,
                   std::nullopt, std::nullopt, 140, 18);
        label->nId = ID_PREVIEW_PAGE_TEXT;
        // The view fills the space below the button row: the dialog height less the frame's top
        // inset and 44 pixels.
        int inside = height - kit::FrameInsets(box->nStyle, box->nExStyle).top - 44;
        view_ = std::make_shared<View>(*this);
        view_->CreateIn(box, 36, 0, width - 8, inside, kit::WS_VISIBLE | kit::WS_TABSTOP);
        view_->nId = ID_PREVIEW_VIEW;
        view_->bKeyDown = keys;
        view_->SetFocus();
    };
    dialog_->Activate({.lCentered = true});
    // The view and dialog are released before the device is ended, so refresh finds no dialog from
    // here on.
    view_.reset();
    dialog_.reset();
    device_->End();
}

}  // namespace kx::print
