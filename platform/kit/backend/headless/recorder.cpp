/*
 * Keeps one Recorded entry for each dialog or pop-up created and one for each common dialog
 * opened, in the order they appear. It maps each live window handle to the index of its entry, so
 * that later events can update it. Created adds the entry and the mapping, and TitleChanged and
 * Painted update the entry through the mapping. Destroyed drops only the mapping, so the entry
 * stays readable after the window is gone. Ended does not use the mapping: it searches the entries
 * from the newest back by title and kind.
 */
#include "platform/kit/backend/headless/recorder.h"

#include <algorithm>

#include "platform/kit/dialog.h"
#include "platform/kit/icon.h"

namespace kx::kit::headless {

// Only the type bits of the style are compared, so both BS_PUSHBUTTON and BS_DEFPUSHBUTTON count,
// whatever other style bits are set.
bool IsPushButton(const TWindow& w) {
    unsigned type = w.nStyle & BS_TYPEMASK;
    return w.WinClassName() == "BUTTON" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

void Recorder::Created(TWindow& window) {
    auto* dialog = dynamic_cast<TDialog*>(&window);
    if (!dialog && (window.nStyle & WS_POPUP)) {
        // A pop-up (a combo box's list, a tooltip) is kept by its Windows class and the texts it shows.
        live_[window.hWnd] = recorded_.size();
        Recorded& record = recorded_.emplace_back();
        record.cKind = "pop-up";
        record.cTitle = window.WinClassName();
        return;
    }
    // Other top-level windows are not recorded, and later calls for them find no mapping and do
    // nothing.
    if (!dialog) return;
    Recorded record;
    record.cKind = dialog->cKind;
    record.cTitle = dialog->cCaption;
    if (const DialogTemplate* tpl = dialog->Template())
        record.cResource = tpl->name.cName.empty() ? std::to_string(tpl->name.nNumber) : tpl->name.cName;
    // Every child's id is kept, but a caption is kept only for push buttons, so the two lists can
    // differ in length.
    for (auto& child : dialog->Children()) {
        record.aControlIds.push_back(child->nId);
        if (IsPushButton(*child)) record.aCaptions.push_back(child->cCaption);
    }
    if (dialog->oIcon) record.nIcon = dialog->oIcon->nSystemId;
    // The index is taken before the push, so it is the index of the new entry.
    live_[window.hWnd] = recorded_.size();
    recorded_.push_back(std::move(record));
}

void Recorder::Destroyed(TWindow& window) {
    live_.erase(window.hWnd);
}

void Recorder::TitleChanged(TWindow& window) {
    // Only dialogs follow title changes; a pop-up's title stays its Windows class.
    if (auto record = live_.find(window.hWnd); record != live_.end() && dynamic_cast<TDialog*>(&window))
        recorded_[record->second].cTitle = window.cCaption;
}

void Recorder::Painted(TWindow& window, const std::vector<std::string>& aTexts) {
    auto record = live_.find(window.hWnd);
    if (record == live_.end()) return;
    auto& known = recorded_[record->second].aTexts;
    // A text already recorded is skipped, so repeated paints keep the first drawing order without
    // duplicates.
    for (auto& text : aTexts)
        if (std::find(known.begin(), known.end(), text) == known.end()) known.push_back(text);
}

void Recorder::Ended(TDialog& dialog) {
    // Searching from the newest entry means that, of several entries with the same title and kind,
    // the latest one gets the result.
    for (auto it = recorded_.rbegin(); it != recorded_.rend(); ++it)
        if (it->cTitle == dialog.cCaption && it->cKind == dialog.cKind) {
            it->nResult = dialog.nResult;
            break;
        }
}

// The returned reference points into a vector, so it is valid only until the next entry is added.
Recorded& Recorder::ChooserOpened(const std::string& cKind, const std::string& cTitle) {
    Recorded& record = recorded_.emplace_back();
    record.cKind = cKind;
    record.cTitle = cTitle;
    record.nResult = IDCANCEL;
    return record;
}

}  // namespace kx::kit::headless
