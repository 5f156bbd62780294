#pragma once
// The headless back end: every top-level window is a Cairo image surface painted by the kit. With a script
// (tests) input comes from the script, every dialog and message box is recorded, and a modal loop that waits
// on an empty script throws ScriptExhausted instead of hanging. Without a script (a run without a display)
// modal dialogs are answered with their default button, timers are waited for on the clock, meters report
// their progress on standard error, and a window is painted only for its first paint (which starts a
// dialog's start action) and when a snapshot of it is taken, since nobody looks at it; common dialogs are
// cancelled.

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/backend.h"
#include "platform/kit/backend/headless/script.h"
#include "platform/kit/window.h"

namespace kx::kit {
class Image;
}

namespace kx::kit::headless {

struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A step that cannot be carried out (no such control, another dialog than expected, no timer to fire).
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One dialog, message box or common dialog as it was shown.
struct Recorded {
    std::string cKind;                   // TDialog::cKind, or "file chooser", "folder chooser", ...
    std::string cTitle;                  // CP1252
    std::string cResource;               // the resource name or number, "" for dialogs in memory
    std::vector<std::string> aTexts;     // texts drawn in it, in drawing order, without repeats
    std::vector<std::string> aCaptions;  // push-button captions in window order
    std::vector<int> aControlIds;        // ids of its controls in window order
    int nIcon = 0;                       // the system icon it shows (32513..32516), 0 for none
    int nResult = 0;                     // how it ended (a common dialog: IDOK or IDCANCEL)
};

class HeadlessBackend final : public Backend {
  public:
    // Without a script: answers by itself.
    HeadlessBackend();
    explicit HeadlessBackend(Script script);
    ~HeadlessBackend() override;

    Script& GetScript() { return script_; }
    bool Scripted() const { return scripted_; }
    const std::vector<Recorded>& Recordings() const { return recorded_; }
    // The window as shown now, frame included.
    std::shared_ptr<Image> Snapshot(TWindow& window);
    bool SavePng(TWindow& window, const std::filesystem::path& path);
    std::string ClipboardText() const { return clipboard_; }
    std::vector<unsigned> Beeps() const { return beeps_; }
    // A key the test holds down (or lets go), as a user would while the program looks at it.
    void HoldKey(unsigned nVirtualKey, bool lDown) {
        if (lDown) {
            heldKeys_.insert(nVirtualKey);
        } else {
            heldKeys_.erase(nVirtualKey);
        }
    }

    void CreateWindow(TWindow& window) override;
    void DestroyWindow(TWindow& window) override;
    void ShowWindow(TWindow& window, bool lVisible) override;
    void WindowChanged(TWindow& window) override;
    void Invalidate(TWindow& window, const Rect& rect) override;
    void Update(TWindow& window) override;
    void Pump() override;
    void Wait(std::optional<std::uint32_t> timeoutMs, TWindow& modal) override;
    void ModalStarted(TDialog& dialog) override;
    void ModalEnded(TDialog& dialog) override;
    Size ScreenSize() override { return {1024, 768}; }
    void SetClipboardText(const std::string& cText) override { clipboard_ = cText; }
    std::string GetClipboardText() override { return clipboard_; }
    void MessageBeep(unsigned nType) override { beeps_.push_back(nType); }
    bool IsKeyDown(unsigned nVirtualKey) override { return heldKeys_.contains(nVirtualKey); }
    void SetCursor(const TCursor*) override {}
    std::optional<std::string> ChooseFile(const FileRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& cTitle, const std::string& cStart) override;
    std::optional<Colour> ChooseColour(Colour nInitial) override;
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;
    void MeterChanged(TMeter& meter) override;

  private:
    struct Surface;
    void paint(TWindow& window, Surface& surface);
    void runStep(const Step& step, TWindow& modal);
    void answer(TWindow& modal);
    std::optional<Step> answerChooser(Chooser eChooser, const std::string& cKind, const std::string& cTitle);
    std::map<Handle, std::unique_ptr<Surface>> surfaces_;
    std::map<Handle, std::size_t> liveRecords_;
    std::map<Handle, std::pair<int, std::string>> meterShown_;  // the tenth and the text last shown
    Script script_;
    bool scripted_ = false;
    bool painting_ = false;
    int unansweredWaits_ = 0;
    std::vector<Recorded> recorded_;
    std::string clipboard_;
    std::vector<unsigned> beeps_;
    std::set<unsigned> heldKeys_;
};

// Installs a scripted headless back end for the lifetime of the object and puts the previous one back.
class ScopedHeadless {
  public:
    explicit ScopedHeadless(Script script = {});
    ~ScopedHeadless();
    ScopedHeadless(const ScopedHeadless&) = delete;
    ScopedHeadless& operator=(const ScopedHeadless&) = delete;
    HeadlessBackend* operator->() { return backend_; }
    HeadlessBackend& operator*() { return *backend_; }

  private:
    HeadlessBackend* backend_;
    std::unique_ptr<Backend> previous_;
};

}  // namespace kx::kit::headless
