/*
 * Turns a key into a hot letter and clicks the control at that letter's place in the key string.
 * Buttons and bitmap buttons run their own Click; other controls get BM_CLICK.
 */
#include "ui/hot_keys.h"

#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/button.h"
#include "platform/rt/text.h"

namespace kx::ui {

void ClickControl(kit::TWindow& oControl) {
    if (auto* button = dynamic_cast<kit::TButton*>(&oControl))
        button->Click();
    else if (auto* picture = dynamic_cast<kit::TBtnBmp*>(&oControl))
        picture->Click();
    else
        oControl.SendMsg(kit::BM_CLICK);
}

void ACTKEYS(unsigned nKey, const Controls& aControls, const std::string& cKeys,
             const std::string& cEnterKey) {
    char letter;
    // '+' maps to 'A', '-' to 'E' and Enter to cEnterKey's first letter; a small letter maps to
    // its capital, so 'b' gives 'B'.
    if (nKey == '+')
        letter = 'A';
    else if (nKey == kit::VK_RETURN)
        letter = cEnterKey.empty() ? '\0' : cEnterKey[0];
    else if (nKey == '-')
        letter = 'E';
    else if (nKey < 256 && rt::isLetter(static_cast<unsigned char>(nKey)))
        letter = static_cast<char>(rt::upperChar(static_cast<unsigned char>(nKey)));
    else
        return;
    std::size_t at = cKeys.find(letter);
    // With cKeys "AEM" and the default Enter letter "M", Enter clicks aControls[2]. An empty
    // cEnterKey, an absent letter or a place past the last control does nothing.
    if (letter == '\0' || at == std::string::npos || at >= aControls.size()) return;
    kit::TWindow& control = *aControls[at];
    if (!control.bWhen || control.bWhen()) ClickControl(control);
}

void ACTKEYS(unsigned nKey, kit::TWindow& oBar, const std::string& cKeys, const std::string& cEnterKey) {
    // The copy keeps this loop's controls valid even when the click changes the bar's list.
    Controls controls = oBar.aControls;  // a click may change the bar
    ACTKEYS(nKey, controls, cKeys, cEnterKey);
}

}  // namespace kx::ui
