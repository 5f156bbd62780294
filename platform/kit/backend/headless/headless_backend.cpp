#include "platform/kit/backend/headless/headless_backend.h"

#include <algorithm>
#include <iostream>

#include "platform/kit/canvas.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/descriptor_watch.h"
#include "platform/kit/dialog.h"
#include "platform/kit/icon.h"
#include "platform/kit/image.h"
#include "platform/kit/input.h"
#include "platform/kit/paint.h"
#include "platform/kit/timer.h"
#include "platform/rt/clock.h"
#include "platform/rt/text.h"

namespace kx::kit::headless {
namespace {

constexpr int kMaxUnansweredWaits = 20;

bool isPushButton(const TWindow& w) {
    unsigned type = w.nStyle & BS_TYPEMASK;
    return w.WinClassName() == "BUTTON" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

TWindow* findAnswer(TWindow& window) {
    TWindow* first = nullptr;
    for (auto& child : window.Children()) {
        if (!isPushButton(*child) || !child->IsVisible() || !child->IsEnabled()) continue;
        if ((child->nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return child.get();
        if (!first) first = child.get();
    }
    return first;
}

Point centreOf(TWindow& control) {
    Rect r = control.RectInTopLevel();
    return {r.left + r.width() / 2, r.top + r.height() / 2};
}

}  // namespace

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

HeadlessBackend::HeadlessBackend(Script script) : script_(std::move(script)), scripted_(true) {}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::CreateWindow(TWindow& window) {
    auto surface = std::make_unique<Surface>();
    surface->image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, window.nWidth()),
                                                std::max(1, window.nHeight()));
    surfaces_[window.hWnd] = std::move(surface);
    auto* dialog = dynamic_cast<TDialog*>(&window);
    if (!dialog) return;
    Recorded record;
    record.cKind = dialog->cKind;
    record.cTitle = dialog->cCaption;
    if (const DialogTemplate* tpl = dialog->Template())
        record.cResource = tpl->name.cName.empty() ? std::to_string(tpl->name.nNumber) : tpl->name.cName;
    for (auto& child : dialog->Children()) {
        record.aControlIds.push_back(child->nId);
        if (isPushButton(*child)) record.aCaptions.push_back(child->cCaption);
    }
    if (dialog->oIcon) record.nIcon = dialog->oIcon->nSystemId;
    liveRecords_[window.hWnd] = recorded_.size();
    recorded_.push_back(std::move(record));
}

void HeadlessBackend::DestroyWindow(TWindow& window) {
    surfaces_.erase(window.hWnd);
    liveRecords_.erase(window.hWnd);
    meterShown_.erase(window.hWnd);
}

void HeadlessBackend::ShowWindow(TWindow& window, bool lVisible) {
    if (lVisible) Invalidate(window, window.GetCliRect());
}

void HeadlessBackend::WindowChanged(TWindow& window) {
    auto found = surfaces_.find(window.hWnd);
    if (found == surfaces_.end()) return;
    Surface& s = *found->second;
    if (cairo_image_surface_get_width(s.image) != std::max(1, window.nWidth()) ||
        cairo_image_surface_get_height(s.image) != std::max(1, window.nHeight())) {
        cairo_surface_destroy(s.image);
        s.image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, window.nWidth()),
                                             std::max(1, window.nHeight()));
    }
    s.wholeWindow = true;
    s.dirty = window.GetCliRect();
    if (auto record = liveRecords_.find(window.hWnd); record != liveRecords_.end())
        recorded_[record->second].cTitle = window.cCaption;
}

void HeadlessBackend::Invalidate(TWindow& window, const Rect& rect) {
    auto found = surfaces_.find(window.hWnd);
    if (found != surfaces_.end()) found->second->dirty = found->second->dirty.unite(rect);
}

void HeadlessBackend::paint(TWindow& window, Surface& surface) {
    if (painting_) return;
    painting_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{painting_};
    std::vector<std::string> texts;
    cairo_t* cr = cairo_create(surface.image);
    {
        Canvas canvas(cr);
        canvas.LogTextsTo(&texts);
        Rect dirty = surface.dirty;
        surface.dirty = {};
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
    if (auto record = liveRecords_.find(window.hWnd); record != liveRecords_.end()) {
        auto& known = recorded_[record->second].aTexts;
        for (auto& text : texts)
            if (std::find(known.begin(), known.end(), text) == known.end()) known.push_back(text);
    }
}

void HeadlessBackend::Update(TWindow& window) {
    auto found = surfaces_.find(window.hWnd);
    if (found == surfaces_.end()) return;
    Surface& surface = *found->second;
    bool unseen = !scripted_ && surface.painted;
    if (!unseen && (!surface.dirty.empty() || surface.wholeWindow)) paint(window, surface);
}

void HeadlessBackend::Pump() {
    if (scripted_ && script_.NextIsDuringWork()) {
        std::vector<TWindow*> tops = TopLevelWindows();
        if (!tops.empty()) runStep(script_.Take(), *tops.back());
    }
    std::vector<Handle> handles;
    for (auto& [handle, surface] : surfaces_)
        handles.push_back(handle);
    for (Handle handle : handles) {
        TWindow* window = WindowFromHandle(handle);
        if (window && window->IsVisible()) Update(*window);
    }
}

void HeadlessBackend::runStep(const Step& step, TWindow& modal) {
    if (!step.cExpectTitle.empty() && step.cExpectTitle != modal.cCaption)
        throw ScriptError("step \"" + step.Describe() + "\" expected the dialog \"" +
                          rt::toUtf8(step.cExpectTitle) + "\" but \"" + rt::toUtf8(modal.cCaption) +
                          "\" is waiting");
    auto control = [&]() -> TWindow& {
        TWindow* found = modal.ControlById(step.nId);
        if (!found)
            throw ScriptError("dialog \"" + rt::toUtf8(modal.cCaption) + "\" has no control " +
                              std::to_string(step.nId));
        return *found;
    };
    switch (step.eKind) {
        case Step::Kind::Click: {
            Point at = centreOf(control());
            MouseInput(modal, WM_LBUTTONDOWN, at, MK_LBUTTON);
            MouseInput(modal, WM_LBUTTONUP, at, 0);
            break;
        }
        case Step::Kind::Type: {
            control().SetFocus();
            for (unsigned char c : step.cText)
                KeyInput(modal, WM_CHAR, c);
            break;
        }
        case Step::Kind::Key:
            KeyInput(modal, WM_KEYDOWN, step.nKey);
            KeyInput(modal, WM_KEYUP, step.nKey);
            break;
        case Step::Kind::Close:
            CloseRequest(modal);
            break;
        case Step::Kind::FireTimer: {
            auto delay = NextTimerDelay();
            if (!delay) throw ScriptError("no timer to fire in \"" + rt::toUtf8(modal.cCaption) + "\"");
            rt::clock().sleep(std::chrono::milliseconds(*delay));
            break;
        }
        case Step::Kind::Advance:
            rt::clock().sleep(std::chrono::milliseconds(step.nMilliseconds));
            break;
        case Step::Kind::Run:
            step.bAction();
            break;
        case Step::Kind::Choose:
            throw ScriptError("step \"" + step.Describe() + "\" came while the dialog \"" +
                              rt::toUtf8(modal.cCaption) + "\" waits, and no common dialog is open");
    }
}

void HeadlessBackend::Wait(std::optional<std::uint32_t> timeoutMs, TWindow& modal) {
    if (scripted_) {
        if (script_.Empty())
            throw ScriptExhausted("the dialog \"" + rt::toUtf8(modal.cCaption) +
                                  "\" waits for input and the test script has no more steps");
        runStep(script_.Take(), modal);
        return;
    }
    answer(modal);
    // What a watched descriptor brings is served by the loop right away; otherwise time passes to the timer.
    if (timeoutMs && !AnyDescriptorReady()) rt::clock().sleep(std::chrono::milliseconds(*timeoutMs));
}

void HeadlessBackend::answer(TWindow& modal) {
    if (++unansweredWaits_ > kMaxUnansweredWaits)
        throw std::runtime_error("the dialog \"" + rt::toUtf8(modal.cCaption) +
                                 "\" does not close without a display");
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
    for (auto it = recorded_.rbegin(); it != recorded_.rend(); ++it)
        if (it->cTitle == dialog.cCaption && it->cKind == dialog.cKind) {
            it->nResult = dialog.nResult;
            break;
        }
}

void HeadlessBackend::MeterChanged(TMeter& meter) {
    if (scripted_ || meter.nTotal <= 0) return;
    // A line for each tenth of the way and for each new text: enough to follow a run without a screen.
    int percent = static_cast<int>(std::clamp(meter.nActual * 100.0 / meter.nTotal, 0.0, 100.0)) / 10 * 10;
    auto [it, fresh] = meterShown_.try_emplace(meter.hWnd);
    if (!fresh && it->second.first == percent && it->second.second == meter.cText) return;
    it->second = {percent, meter.cText};
    std::cerr << rt::toUtf8(meter.cText) << ": " << percent << "%\n";
}

std::optional<Step> HeadlessBackend::answerChooser(Chooser eChooser, const std::string& cKind,
                                                   const std::string& cTitle) {
    Recorded& record = recorded_.emplace_back();
    record.cKind = cKind;
    record.cTitle = cTitle;
    record.nResult = IDCANCEL;
    std::string described = "the " + cKind + " \"" + rt::toUtf8(cTitle) + "\"";
    if (!scripted_) return std::nullopt;
    if (script_.Empty())
        throw ScriptExhausted(described + " waits for an answer and the test script has no more steps");
    Step step = script_.Take();
    if (step.eKind != Step::Kind::Choose)
        throw ScriptError("step \"" + step.Describe() + "\" came while " + described +
                          " waits for an answer");
    if (!step.cExpectTitle.empty() && step.cExpectTitle != cTitle)
        throw ScriptError("step \"" + step.Describe() + "\" expected \"" + rt::toUtf8(step.cExpectTitle) +
                          "\" but " + described + " is open");
    if (step.lCancel) return std::nullopt;
    if (step.eChooser != eChooser)
        throw ScriptError("step \"" + step.Describe() + "\" answers another kind of dialog than " +
                          described);
    record.nResult = IDOK;
    return step;
}

std::optional<std::string> HeadlessBackend::ChooseFile(const FileRequest& request) {
    auto step =
        answerChooser(Chooser::File, request.lSave ? "save file chooser" : "file chooser", request.cTitle);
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

std::shared_ptr<Image> HeadlessBackend::Snapshot(TWindow& window) {
    auto found = surfaces_.find(window.hWnd);
    if (found == surfaces_.end()) return nullptr;
    if (!found->second->dirty.empty() || found->second->wholeWindow) paint(window, *found->second);
    cairo_surface_t* s = found->second->image;
    auto copy = Image::Blank(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), 0);
    cairo_t* cr = cairo_create(copy->Surface());
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

bool HeadlessBackend::SavePng(TWindow& window, const std::filesystem::path& path) {
    auto image = Snapshot(window);
    return image && image->SavePng(path);
}

ScopedHeadless::ScopedHeadless(Script script) {
    auto backend = std::make_unique<HeadlessBackend>(std::move(script));
    backend_ = backend.get();
    previous_ = SetBackend(std::move(backend));
}

ScopedHeadless::~ScopedHeadless() {
    SetBackend(std::move(previous_));
}

}  // namespace kx::kit::headless
