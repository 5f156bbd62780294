#pragma once
// TMenuItem: one entry of a menu: a prompt with its "&" hot letter (a tab sets off text shown on the right),
// the message-bar text, checked and enabled states, the when-condition asked as its pop-up opens, the action,
// a picture (a bitmap file or resource), an accelerator (FVIRTKEY, FSHIFT, FCONTROL, FALT and a virtual
// key), a help id and an optional sub-menu; or a separator.

#include <memory>
#include <string>

#include "platform/kit/actions.h"
#include "platform/kit/gdi_handles.h"

namespace kx::kit {

class TMenu;
class Image;

// Accelerator flags, as Windows' ACCEL.fVirt.
inline constexpr unsigned FVIRTKEY = 0x01;
inline constexpr unsigned FSHIFT = 0x04;
inline constexpr unsigned FCONTROL = 0x08;
inline constexpr unsigned FALT = 0x10;

class TMenuItem {
  public:
    int nId = 0;
    std::string cPrompt;  // CP1252, with "&"
    std::string cMsg;
    bool lChecked = false;
    bool lActive = true;
    bool lSeparator = false;
    Predicate bWhen;
    Action bAction;
    std::string cResName;  // picture: a bitmap resource
    std::string cBmpFile;  // or a bitmap file
    std::shared_ptr<Image> hBitmap;
    GdiHandle hBmpHandle = 0;  // the handle the menu functions gave hBitmap
    unsigned nAccFlags = 0;
    unsigned nAccKey = 0;
    int nHelpId = 0;
    std::shared_ptr<TMenu> oSubMenu;
    TMenu* oMenu = nullptr;  // the menu holding the item

    void SetCheck(bool lOnOff);
    void Enable() { lActive = true; }
    void Disable() { lActive = false; }
    void SetPrompt(const std::string& cNewPrompt);
    // The prompt without "&" and without what follows a tab.
    std::string GetText() const;
    // The text shown on the right (after a tab), "" for none.
    std::string RightText() const;
    // The hot letter in upper case, 0 for none.
    unsigned char HotLetter() const;
    // Loads the picture from the resource or the file (nothing when neither gives one).
    void LoadBitmap();
    // Whether the key (a virtual key, with the modifiers held) is the item's accelerator.
    bool MatchesAccelerator(unsigned nKey, bool lShift, bool lControl, bool lAlt) const;
    // Runs the action (a failing action goes to the run time's error block through it).
    void Run();
};

}  // namespace kx::kit
