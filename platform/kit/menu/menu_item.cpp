/*
 * Behaviour of one menu item: splitting its prompt into the shown text and the right-hand text,
 * loading its picture, and matching a key and its modifiers against the accelerator held in
 * nAccKey and nAccFlags.
 */
#include "platform/kit/menu/menu_item.h"

#include <cctype>

#include "platform/kit/hot_letter.h"
#include "platform/kit/image.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/resources.h"

namespace kx::kit {

void TMenuItem::SetCheck(bool lOnOff) {
    lChecked = lOnOff;
}

void TMenuItem::SetPrompt(const std::string& cNewPrompt) {
    cPrompt = cNewPrompt;
    // A new prompt tells the holding menu through Changed; a new check state does not.
    if (oMenu) oMenu->Changed();
}

std::string TMenuItem::GetText() const {
    std::string out;
    for (std::size_t i = 0; i < cPrompt.size() && cPrompt[i] != '\t'; ++i) {
        // "&" makes the next character literal: "Sa&ve\tCtrl+S" gives "Save" and "&&" gives one
        // "&". A trailing "&" is kept.
        if (cPrompt[i] == '&' && i + 1 < cPrompt.size()) ++i;
        out += cPrompt[i];
    }
    return out;
}

std::string TMenuItem::RightText() const {
    std::size_t tab = cPrompt.find('\t');
    // Everything after the first tab, so "Save\tCtrl+S" gives "Ctrl+S".
    return tab == std::string::npos ? std::string() : cPrompt.substr(tab + 1);
}

unsigned char TMenuItem::HotLetter() const {
    return kit::HotLetter(cPrompt);
}

void TMenuItem::LoadBitmap() {
    // Cleared first, so an earlier picture is dropped when neither source gives one.
    hBitmap = nullptr;
    if (!cBmpFile.empty()) hBitmap = Image::FromFile(cBmpFile);
    // The file comes first; the resource is tried only when there is no file name or the file
    // gives no image.
    if (!hBitmap && !cResName.empty())
        hBitmap = LoadResourceImage("BITMAP", ResourceName(std::string_view(cResName)));
}

bool TMenuItem::MatchesAccelerator(unsigned nKey, bool lShift, bool lControl, bool lAlt) const {
    if (nAccKey == 0 || lSeparator) return false;
    unsigned key = nAccKey;
    // Without FVIRTKEY the key is a character: its letter matches in either case.
    if (!(nAccFlags & FVIRTKEY) && key < 256)
        key = static_cast<unsigned>(std::toupper(static_cast<int>(key)));
    // The modifiers must match exactly, so Ctrl+Shift+S does not fire an item whose flags hold
    // only FCONTROL.
    return key == nKey && lShift == ((nAccFlags & FSHIFT) != 0) &&
           lControl == ((nAccFlags & FCONTROL) != 0) && lAlt == ((nAccFlags & FALT) != 0);
}

void TMenuItem::Run() {
    if (bAction) bAction();
}

}  // namespace kx::kit
