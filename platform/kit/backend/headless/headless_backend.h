#pragma once
// The headless back end: every top-level window is a Cairo image surface painted by the kit, and every
// dialog and message box is recorded (recorder.h). With a script (tests) input comes from the script
// (script_driver.h), and a modal loop that waits on an empty script throws ScriptExhausted instead of
// hanging. Without a script (a run without a display) modal dialogs are answered with their default button,
// timers are waited for on the clock, meters report their progress on standard error, and a window is
// painted only for its first paint (which starts a dialog's start action) and when a snapshot of it is
// taken, since nobody looks at it; common dialogs are cancelled.

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/backend.h"
#include "platform/kit/backend/headless/recorder.h"
#include "platform/kit/backend/headless/script.h"
#include "platform/kit/backend/headless/script_driver.h"
#include "platform/kit/window.h"

namespace kx::kit {
class Image;
}

namespace kx::kit::headless {

class HeadlessBackend final : public Backend {
  public:
    // Without a script: answers by itself.
    HeadlessBackend();
    // With `lThenAnswer`, once the script has run out the back end answers as it does without one (a host's
    // run without a person: steps first, then default buttons, choosers cancelled).
    explicit HeadlessBackend(Script script, bool lThenAnswer = false);
    ~HeadlessBackend() override;

    Script& GetScript() { return script_; }
    bool Scripted() const { return scripted_; }
    const std::vector<Recorded>& Recordings() const { return recorder_.All(); }
    // The window as shown now, frame included.
    std::shared_ptr<Image> Snapshot(TWindow& window);
    bool SavePng(TWindow& window, const std::filesystem::path& path);
    std::string ClipboardText() const { return clipboard_; }
    std::vector<unsigned> Beeps() const { return beeps_; }
    // Every address a browser view was given, in order, with the view's handle.
    struct BrowserLoad {
        Handle hView = 0;
        std::string cUrl;
    };
    const std::vector<BrowserLoad>& BrowserLoads() const { return browserLoads_; }
    // Whether browser views can be made (by default they can, and only record what they are given).
    void SetBrowsersAvailable(bool lAvailable) { browsers_ = lAvailable; }
    // A key the test holds down (or lets go), as a user would while the program looks at it.
    void HoldKey(unsigned nVirtualKey, bool lDown) { heldKeys_.Set(nVirtualKey, lDown); }

    void CreateWindow(TWindow& window) override;
    void DestroyWindow(TWindow& window) override;
    void ShowWindow(TWindow& window, bool lVisible) override;
    void WindowChanged(TWindow& window) override;
    void Invalidate(TWindow& window, const Rect& rect) override;
    void Update(TWindow& window) override;
    void DrawOverWindow(TWindow& window, const std::function<void(Canvas&)>& draw) override;
    void Pump() override;
    void Wait(std::optional<std::uint32_t> timeoutMs, TWindow& modal) override;
    void ModalStarted(TDialog& dialog) override;
    void ModalEnded(TDialog& dialog) override;
    Size ScreenSize() override { return {1024, 768}; }
    void SetClipboardText(const std::string& cText) override { clipboard_ = cText; }
    std::string GetClipboardText() override { return clipboard_; }
    void MessageBeep(unsigned nType) override { beeps_.push_back(nType); }
    bool IsKeyDown(unsigned nVirtualKey) override { return heldKeys_.IsDown(nVirtualKey); }
    void SetCursor(const TCursor*) override {}
    std::optional<std::string> ChooseFile(const FileRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& cTitle, const std::string& cStart) override;
    std::optional<Colour> ChooseColour(Colour nInitial) override;
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;
    std::unique_ptr<BrowserPeer> CreateBrowser(TWebView& view) override;
    bool BrowsersAvailable() override { return browsers_; }
    void MeterChanged(TMeter& meter) override;
    bool HasUser() override { return scripted_; }

  private:
    struct Surface;
    void paint(TWindow& window, Surface& surface);
    void answer(TWindow& modal);
    std::optional<Step> answerChooser(Chooser eChooser, const std::string& cKind, const std::string& cTitle);
    std::map<Handle, std::unique_ptr<Surface>> surfaces_;
    std::map<Handle, std::pair<int, std::string>> meterShown_;  // the tenth and the text last shown
    Script script_;
    bool scripted_ = false;
    bool thenAnswer_ = false;
    bool painting_ = false;
    int unansweredWaits_ = 0;
    Recorder recorder_;
    std::string clipboard_;
    std::vector<unsigned> beeps_;
    HeldKeys heldKeys_;
    std::vector<BrowserLoad> browserLoads_;
    bool browsers_ = true;
};

}  // namespace kx::kit::headless
