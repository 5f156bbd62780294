/*
 * MSGGET builds a modal dialog in memory with the dialog font and lays out its prompt, field and
 * "&A" button in dialog units turned into pixels. The field is bound to a copy of the value. Only
 * the button sets accepted, so closing the dialog any other way returns false and leaves uValue
 * alone.
 */
#include "ui/msg_get.h"

#include "foundation/dialog_font.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"

namespace kx::ui {

bool MSGGET(const std::string& cTitle, const std::string& cPrompt, rt::Value& uValue) {
    auto font = kit::TFont::New(foundation::CFONTNAME(), foundation::NFONTVSIZE(), foundation::NFONTHSIZE());
    auto dialog =
        kit::TDialog::NewInMemory(0, 0, 52, 112, cTitle, font, false,
                                  kit::WS_POPUP | kit::WS_CAPTION | kit::WS_SYSMENU | kit::DS_MODALFRAME);
    auto x = [&](int units) { return dialog->UnitsToPixelsX(units); };
    auto y = [&](int units) { return dialog->UnitsToPixelsY(units); };
    std::make_shared<kit::TSay>()->New(y(2), x(5), kit::Text(cPrompt), dialog.get(), "", font, false, false,
                                       false, true, std::nullopt, std::nullopt, x(29), y(8));
    rt::Value copy = uValue;
    auto get = std::make_shared<kit::TGet>();
    get->New(y(12), x(5), kit::SetGetBlock(copy), dialog.get(), x(25), y(11), "", nullptr, std::nullopt,
             std::nullopt, font);
    bool accepted = false;
    std::make_shared<kit::TButton>()->New(
        y(12), x(36), "&A", dialog.get(),
        [&] {
            // Typed text still pending in the field is assigned into copy before the dialog ends,
            // so the result holds what was typed.
            if (get->lChanged) get->Assign();
            get->lChanged = false;
            accepted = true;
            dialog->End(kit::IDOK);
        },
        x(15), y(10), 0, font, true);
    dialog->Activate({.lCentered = true});
    // The caller's value is replaced only after "&A".
    if (accepted) uValue = copy;
    return accepted;
}

}  // namespace kx::ui
