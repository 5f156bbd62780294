/*
 * Builds the lock question from its dialog resource, fills up to three text controls and runs it
 * centred. The two buttons share a flag, captured by reference, that decides the answer once the
 * dialog has ended.
 */
#include "tables/lock_question.h"

#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "tables/dialog_ids.h"
#include "tables/foundation_calls.h"

namespace kx::tables {

bool askTryLockAgain(const std::vector<std::string>& aLines) {
    auto dialog = kit::TDialog::New(kLockQuestionDialog, nullptr, dialogFont());
    int nText = 100;
    for (const std::string& line : aLines) {
        // Empty lines do not use up a slot, so texts 100, 110 and 120 take the first three
        // non-empty lines and any later lines are dropped.
        if (line.empty()) continue;
        if (nText > 120) break;
        std::make_shared<kit::TSay>()->ReDefine(nText, kit::Text(line), dialog.get(), "", kDarkRed);
        nText += 10;
    }
    std::make_shared<kit::TBitmap>()->ReDefine(600, "BMP_STOP", "", dialog.get());
    bool lGiveUp = false;
    std::make_shared<kit::TButton>()->ReDefine(
        555, [&] { dialog->End(); }, dialog.get());
    std::make_shared<kit::TButton>()->ReDefine(
        556,
        [&] {
            // Only button 556 sets the flag; closing the dialog any other way also answers try
            // again.
            lGiveUp = true;
            dialog->End();
        },
        dialog.get());
    dialog->Activate({.lCentered = true});
    return !lGiveUp;
}

}  // namespace kx::tables
