#pragma once
// What the headless back end keeps of every dialog, message box and common dialog it showed, so that a test
// can ask what the user would have seen and how each one ended.

#include <map>
#include <string>
#include <vector>

#include "platform/kit/window.h"

namespace kx::kit {
class TDialog;
}

namespace kx::kit::headless {

// One dialog, message box or common dialog as it was shown.
struct Recorded {
    std::string cKind;                   // TDialog::cKind, "pop-up", or "file chooser", "folder chooser", ...
    std::string cTitle;                  // CP1252; a pop-up's Windows class
    std::string cResource;               // the resource name or number, "" for dialogs in memory
    std::vector<std::string> aTexts;     // texts drawn in it, in drawing order, without repeats
    std::vector<std::string> aCaptions;  // push-button captions in window order
    std::vector<int> aControlIds;        // ids of its controls in window order
    int nIcon = 0;                       // the system icon it shows (32513..32516), 0 for none
    int nResult = 0;                     // how it ended (a common dialog: IDOK or IDCANCEL)
};

// A push button: its caption is recorded, and without a user the default one answers its dialog.
bool IsPushButton(const TWindow& w);

class Recorder {
  public:
    // A top-level window was made; dialogs and pop-ups are recorded.
    void Created(TWindow& window);
    void Destroyed(TWindow& window);
    void TitleChanged(TWindow& window);
    void Painted(TWindow& window, const std::vector<std::string>& aTexts);
    void Ended(TDialog& dialog);
    // A common dialog opened; it counts as cancelled until the caller says otherwise.
    Recorded& ChooserOpened(const std::string& cKind, const std::string& cTitle);

    const std::vector<Recorded>& All() const { return recorded_; }

  private:
    std::vector<Recorded> recorded_;
    std::map<Handle, std::size_t> live_;
};

}  // namespace kx::kit::headless
