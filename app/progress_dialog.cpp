/*
 * Builds the progress dialog from the "DLGINS" resource with a banner and two meters, whose
 * get/set blocks read and write the update state's value fields. That binding keeps the meters and
 * progress.cpp's numbers in step. runProgressDialog keeps control until the dialog closes.
 * endProgressDialog only asks it to end, and the valid block lets that through once lTerminado is
 * true. The dialog and meters live in the update state while it runs.
 */
#include "app/progress_dialog.h"

#include "app/update_state.h"
#include "foundation/dialog_font.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/font.h"
#include "platform/rt/block.h"

namespace kx::app {
namespace {

// Control ids in the dialog resource: the total meter, the partial meter and the banner bitmap.
constexpr int kMeterTotal = 120;
constexpr int kMeterParcial = 121;
constexpr int kBanner = 160;

// A get/set block over one of the state's numbers.
rt::Value numberBlock(double& variable) {
    // The variable is captured by reference, so it must outlive the meter; runProgressDialog
    // resets the meters before it returns.
    return rt::makeBlock([&variable](rt::Args args) {
        // Called with a number, the block stores it; called with nothing or a non-number, it only
        // reads. Either way it returns the variable as a decimal with 2 places.
        if (!args.empty() && args[0].isNumber()) variable = args[0].asDouble();
        return rt::Value::decimal(variable, 2);
    });
}

std::shared_ptr<kit::TMeter> meter(int nId, double& nValue, double nTotal, const char* cText,
                                   const std::shared_ptr<kit::TFont>& font, kit::TDialog& dialog) {
    auto control = std::make_shared<kit::TMeter>();
    control->ReDefine(nId, numberBlock(nValue), nTotal, &dialog, font, cText, false, 0xC0C0C0, 0x808080,
                      0xFF0000, 0x00FFFF);
    return control;
}

}  // namespace

void runProgressDialog(std::function<void()> bStart) {
    UpdateState& state = updateState();
    auto font = kit::TFont::New(foundation::CFONTNAME(), foundation::NFONTVSIZE(), foundation::NFONTHSIZE());
    state.oDlgIns = kit::TDialog::New("DLGINS", nullptr, font);
    kit::TDialog& dialog = *state.oDlgIns;
    std::make_shared<kit::TBitmap>()->ReDefine(kBanner, "ACTUA", "", &dialog);
    state.oMtrTotal =
        meter(kMeterTotal, state.nValTotal, state.nTotal, "PROCESO TOTAL ACTUALIZACION", font, dialog);
    state.oMtrParcial =
        meter(kMeterParcial, state.nValParcial, state.nTotParcial, "PROCESO PARCIAL", font, dialog);
    dialog.bStart = std::move(bStart);
    dialog.Activate({.lCentered = true, .bValid = [] { return updateState().lTerminado; }});
    // Once the shared pointers are empty, set() in progress.cpp falls back to clamping the state's
    // numbers instead of calling a dead meter.
    state.oMtrParcial.reset();
    state.oMtrTotal.reset();
    state.oDlgIns.reset();
}

void endProgressDialog() {
    if (updateState().oDlgIns) updateState().oDlgIns->End();
}

}  // namespace kx::app
