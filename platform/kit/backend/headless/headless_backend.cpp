/*
 * A back end without a screen that draws each top-level window into an off-screen cairo image and
 * tells recorder_ what happens. Surfaces are keyed by window handle and gather a dirty rectangle
 * from Invalidate until Update, Pump, DrawOverWindow or Snapshot paints them. In a modal wait, a
 * scripted back end runs the next script step on the modal window. An unscripted one, or one with
 * thenAnswer whose script is empty, presses the default or first push button or closes the dialog,
 * and counts these waits between ModalStarted and ModalEnded. Choosers and browser views are
 * recorded and answered from the script.
 */
#include "platform/kit/backend/headless/headless_backend.h"

#include <algorithm>
#include <iostream>

#include "platform/kit/canvas.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/controls/web_view.h"
#include "platform/kit/descriptor_watch.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/input.h"
#include "platform/kit/paint.h"
#include "platform/kit/popup.h"
#include "platform/kit/timer.h"
#include "platform/rt/clock.h"
#include "platform/rt/text.h"

namespace kx::kit::headless {
namespace {

// When one modal loop waits more often than this without closing, answer throws, so a dialog that
// never closes fails the run instead of hanging.
constexpr int kMaxUnansweredWaits = 20;

// Children are scanned in order: the first visible, enabled default push button wins, else the
// first visible, enabled push button, else nullptr.
TWindow* findAnswer(TWindow& window) {
    TWindow* first = nullptr;
    for (auto& child : window.Children()) {
        if (!IsPushButton(*child) || !child->IsVisible() || !child->IsEnabled()) continue;
        if ((child->nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return child.get();
        if (!first) first = child.get();
    }
    return first;
}

// A browser view without a screen: it keeps what it was given.
class RecordingBrowser final : public BrowserPeer {
  public:
    // loads_ refers to the back end's list, so the back end must outlive every browser it makes;
    // each Load appends the view's handle and the address.
    RecordingBrowser(Handle hView, std::vector<HeadlessBackend::BrowserLoad>& loads)
        : hView_(hView), loads_(loads) {}
    void Load(const std::string& cUrl) override { loads_.push_back({hView_, cUrl}); }
    // Placement is ignored; only loads are kept.
    void Place(const Rect&, bool) override {}

  private:
    Handle hView_;
    std::vector<HeadlessBackend::BrowserLoad>& loads_;
};

}  // namespace

// One window's image and what of it is stale: wholeWindow asks for frame and client, dirty is the
// client part still to paint, and painted says it was painted at least once.
struct HeadlessBackend::Surface {
    cairo_surface_t* image = nullptr;
    Rect dirty;
    bool wholeWindow = true;
    bool painted = false;
    ~Surface() {
        if (image) cairo_surface_destroy(image);
    }
};

HeadlessBackend::HeadlessBackend() = default;

// With lThenAnswer, the back end answers by itself once the script is used up instead of failing.
HeadlessBackend::HeadlessBackend(Script script, bool lThenAnswer)
    : script_(std::move(script)), scripted_(true), thenAnswer_(lThenAnswer) {}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::CreateWindow(TWindow& window) {
    auto surface = std::make_unique<Surface>();
    // Each side is at least 1 pixel, so a window of zero width or height still gets an image; a
    // new surface starts as wholeWindow, so its first paint draws the frame too.
    surface->image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, window.nWidth()),
                                                std::max(1, window.nHeight()));
    surfaces_[window.hWnd] = std::move(surface);
    recorder_.Created(window);
}

void HeadlessBackend::DestroyWindow(TWindow& window) {
    surfaces_.erase(window.hWnd);
    recorder_.Destroyed(window);
    // Dropping the meter's last line means a meter shown again under this handle prints again.
    meterShown_.erase(window.hWnd);
}

void HeadlessBackend::ShowWindow(TWindow& window, bool lVisible) {
    // Hiding does nothing; showing marks the whole client area dirty for the next Update.
    if (lVisible) Invalidate(window, window.GetCliRect());
}

void HeadlessBackend::WindowChanged(TWindow& window) {
    auto found = surfaces_.find(window.hWnd);
    if (found == surfaces_.end()) return;
    Surface& s = *found->second;
    // The image is made again only when the size changed, which drops its pixels; either way the
    // next paint redraws frame and client.
    if (cairo_image_surface_get_width(s.image) != std::max(1, window.nWidth()) ||
        cairo_image_surface_get_height(s.image) != std::max(1, window.nHeight())) {
        cairo_surface_destroy(s.image);
        s.image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, window.nWidth()),
                                             std::max(1, window.nHeight()));
    }
    s.wholeWindow = true;
    s.dirty = window.GetCliRect();
    recorder_.TitleChanged(window);
}

void HeadlessBackend::Invalidate(TWindow& window, const Rect& rect) {
    auto found = surfaces_.find(window.hWnd);
    // Dirty rectangles build up as their union until a paint takes them.
    if (found != surfaces_.end()) found->second->dirty = found->second->dirty.unite(rect);
}

void HeadlessBackend::paint(TWindow& window, Surface& surface) {
    // A paint reached while one is running is skipped; Done clears the flag on every exit, also
    // when painting throws.
    if (painting_) return;
    painting_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{painting_};
    // Text drawn on the canvas is collected and handed to the recorder with the paint.
    std::vector<std::string> texts;
    cairo_t* cr = cairo_create(surface.image);
    {
        // The canvas lives in its own block, so it is gone before cr is destroyed.
        Canvas canvas(cr);
        canvas.LogTextsTo(&texts);
        // The dirty rectangle is taken and cleared before painting, so invalidations made during
        // the paint stay for the next one.
        Rect dirty = surface.dirty;
        surface.dirty = {};
        // A whole-window paint draws frame and client from the window's top left; otherwise only
        // the dirty client part is painted, with the origin moved to the client area.
        if (surface.wholeWindow) {
            surface.wholeWindow = false;
            PaintWindow(window, canvas);
        } else {
            Point origin = window.ClientOrigin();
            canvas.SetOrigin(origin.x, origin.y);
            PaintClient(window, canvas, dirty);
        }
    }
    cairo_destroy(cr);
    surface.painted = true;
    recorder_.Painted(window, texts);
}

void HeadlessBackend::Update(TWindow& window) {
    auto found = surfaces_.find(window.hWnd);
    if (found == surfaces_.end()) return;
    Surface& surface = *found->second;
    // Without a script, Update paints a window only once, since nobody looks at it; Snapshot and
    // DrawOverWindow still paint stale parts when asked.
    bool unseen = !scripted_ && surface.painted;
    if (!unseen && (!surface.dirty.empty() || surface.wholeWindow)) paint(window, surface);
}

void HeadlessBackend::DrawOverWindow(TWindow& window, const std::function<void(Canvas&)>& draw) {
    auto found = surfaces_.find(window.hWnd);
    if (found == surfaces_.end()) return;
    Surface& surface = *found->second;
    if (surface.wholeWindow || !surface.dirty.empty()) paint(window, surface);  // over what is shown now
    cairo_t* cr = cairo_create(surface.image);
    {
        Canvas canvas(cr);
        draw(canvas);
    }
    cairo_destroy(cr);
}

void HeadlessBackend::Pump() {
    // A step meant to run during work goes to the last top-level window left after non-activating
    // ones are removed.
    if (scripted_ && script_.NextIsDuringWork()) {
        std::vector<TWindow*> tops = TopLevelWindows();
        std::erase_if(tops, [](TWindow* w) { return IsNonActivating(*w); });  // steps go to real windows
        if (!tops.empty()) RunStep(script_.Take(), *tops.back(), heldKeys_, script_);
    }
    // Handles are copied and each one looked up again, so a window made or destroyed during an
    // update does not disturb the walk over surfaces_.
    std::vector<Handle> handles;
    for (auto& [handle, surface] : surfaces_)
        handles.push_back(handle);
    for (Handle handle : handles) {
        TWindow* window = WindowFromHandle(handle);
        if (window && window->IsVisible()) Update(*window);
    }
}

void HeadlessBackend::Wait(std::optional<std::uint32_t> timeoutMs, TWindow& modal) {
    // A scripted wait runs exactly one step on the modal window and returns without sleeping; an
    // empty script is an error unless thenAnswer lets the back end answer.
    if (scripted_ && !(thenAnswer_ && script_.Empty())) {
        if (script_.Empty())
            throw ScriptExhausted("the dialog \"" + rt::toUtf8(modal.cCaption) +
                                  "\" waits for input and the test script has no more steps");
        RunStep(script_.Take(), modal, heldKeys_, script_);
        return;
    }
    // Unscripted, each wait presses a button or closes the dialog, then sleeps out the time-out.
    answer(modal);
    // What a watched descriptor brings is served by the loop right away; otherwise time passes to the timer.
    if (timeoutMs && !AnyDescriptorReady()) rt::clock().sleep(std::chrono::milliseconds(*timeoutMs));
}

void HeadlessBackend::answer(TWindow& modal) {
    // With the limit at 20, the 21st wait in one modal loop throws; ModalStarted and ModalEnded
    // set the count back to 0.
    if (++unansweredWaits_ > kMaxUnansweredWaits)
        throw std::runtime_error("the dialog \"" + rt::toUtf8(modal.cCaption) +
                                 "\" does not close without a display");
    // When no button is found, the dialog is closed only if no timer is pending, so a dialog that
    // waits on a timer gets its time.
    if (TWindow* button = findAnswer(modal))
        button->SendMsg(BM_CLICK);
    else if (!NextTimerDelay())
        CloseRequest(modal);
}

void HeadlessBackend::ModalStarted(TDialog&) {
    unansweredWaits_ = 0;
}

void HeadlessBackend::ModalEnded(TDialog& dialog) {
    unansweredWaits_ = 0;
    recorder_.Ended(dialog);
}

void HeadlessBackend::MeterChanged(TMeter& meter) {
    // Scripted runs and meters without a positive total print nothing, which also keeps the
    // division below from dividing by zero.
    if (scripted_ || meter.nTotal <= 0) return;
    // A line for each tenth of the way and for each new text: enough to follow a run without a screen.
    int percent = static_cast<int>(std::clamp(meter.nActual * 100.0 / meter.nTotal, 0.0, 100.0)) / 10 * 10;
    auto [it, fresh] = meterShown_.try_emplace(meter.hWnd);
    // A line is printed only for a meter not seen before, or when its tenth or its text changed.
    if (!fresh && it->second.first == percent && it->second.second == meter.cText) return;
    it->second = {percent, meter.cText};
    std::cerr << rt::toUtf8(meter.cText) << ": " << percent << "%\n";
}

std::optional<Step> HeadlessBackend::answerChooser(Chooser eChooser, const std::string& cKind,
                                                   const std::string& cTitle) {
    // Every chooser is recorded; with no script, or with thenAnswer and an empty script, it counts
    // as cancelled.
    Recorded& record = recorder_.ChooserOpened(cKind, cTitle);
    if (!scripted_ || (thenAnswer_ && script_.Empty())) return std::nullopt;
    auto step =
        TakeChooserAnswer(script_, eChooser, "the " + cKind + " \"" + rt::toUtf8(cTitle) + "\"", cTitle);
    // Only a step that answers marks the record as ended with IDOK.
    if (step) record.nResult = IDOK;
    return step;
}

std::optional<std::string> HeadlessBackend::ChooseFile(const FileRequest& request) {
    auto step =
        answerChooser(Chooser::File, request.lSave ? "save file chooser" : "file chooser", request.cTitle);
    // The path comes from the step's text; no step means cancelled.
    return step ? std::optional(step->cText) : std::nullopt;
}

std::optional<std::string> HeadlessBackend::ChooseFolder(const std::string& cTitle, const std::string&) {
    auto step = answerChooser(Chooser::Folder, "folder chooser", cTitle);
    return step ? std::optional(step->cText) : std::nullopt;
}

std::optional<Colour> HeadlessBackend::ChooseColour(Colour) {
    auto step = answerChooser(Chooser::Colour, "colour chooser", "");
    return step ? std::optional(step->nColour) : std::nullopt;
}

std::optional<FontChoice> HeadlessBackend::ChooseFont(const FontChoice&) {
    auto step = answerChooser(Chooser::Font, "font chooser", "");
    return step ? std::optional(step->oFont) : std::nullopt;
}

std::unique_ptr<BrowserPeer> HeadlessBackend::CreateBrowser(TWebView& view) {
    // Without browsers_, the view shows its address as a link instead.
    if (!browsers_) return nullptr;
    return std::make_unique<RecordingBrowser>(view.hWnd, browserLoads_);
}

std::shared_ptr<Image> HeadlessBackend::Snapshot(TWindow& window) {
    auto found = surfaces_.find(window.hWnd);
    if (found == surfaces_.end()) return nullptr;
    // Stale parts are painted first so the snapshot shows the present state, even in unscripted
    // runs where Update would skip them.
    if (!found->second->dirty.empty() || found->second->wholeWindow) paint(window, *found->second);
    cairo_surface_t* s = found->second->image;
    // The pixels are copied into a new image, so later paints leave the snapshot unchanged.
    auto copy = Image::Blank(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), 0);
    cairo_t* cr = cairo_create(copy->Surface());
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

bool HeadlessBackend::SavePng(TWindow& window, const std::filesystem::path& path) {
    auto image = Snapshot(window);
    // False when the window has no surface or the PNG could not be written.
    return image && image->SavePng(path);
}

}  // namespace kx::kit::headless
