#include "host/kxdemo/main_window.h"

#include <memory>

#include "foundation/work_date.h"
#include "host/hooks.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"
#include "platform/rt/dates.h"

namespace kx::kxdemo {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 560;

std::shared_ptr<kit::TDialog> frame;
std::shared_ptr<kit::TSay> footer;

std::string footerText(const std::string& cCode) {
    std::optional<std::int32_t> date = foundation::DSETDATE();
    return "Usuario: " + (cCode.empty() ? std::string("-") : cCode) +
           "    Fecha: " + (date ? rt::dtoc(*date) : std::string());
}

}  // namespace

kit::TWindow& OpenMainWindow(kit::Predicate bCanClose) {
    frame = kit::TDialog::NewInMemory(40, 40, 40 + kHeight, 40 + kWidth, "kxdemo", nullptr, true,
                                      kit::WS_POPUP | kit::WS_CAPTION | kit::WS_SYSMENU | kit::WS_THICKFRAME);
    footer = std::make_shared<kit::TSay>();
    footer->New(kHeight - 44, 8, kit::Text(footerText(host::UserCode())), frame.get(), "", nullptr, false,
                false, true, true, std::nullopt, std::nullopt, kWidth - 24, 18);
    frame->Activate({.bValid = std::move(bCanClose), .lModal = false});
    host::SetMainWindow(frame.get());
    return *frame;
}

kit::TWindow* MainWindow() {
    return frame.get();
}

void ShowUserInMainWindow(const std::string& cCode) {
    if (footer) footer->SetText(footerText(cCode));
}

void PaintMainWindow(kit::Colour nColour) {
    if (frame) frame->SetColor(frame->nClrText, nColour);
}

void RunMainWindow() {
    if (!frame) return;
    kit::RunModalLoop(*frame, [] { return !frame->lCreated; });
}

void ForgetMainWindow() {
    host::SetMainWindow(nullptr);
    footer.reset();
    frame.reset();
}

}  // namespace kx::kxdemo
