#pragma once
// A management panel inside the test's process: a published window of the panel's class and caption that
// keeps every record it receives and answers as the test tells it, on the kit's clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/remote_messages.h"
#include "platform/kit/timer.h"
#include "shell/panel_link.h"

namespace kxtest {

class FakePanel : public kx::kit::TDialog {
  public:
    struct Received {
        std::uint32_t nCode;
        std::string cBytes;
        kx::kit::Handle hApp;
    };
    std::vector<Received> received;
    // Called for each record received.
    std::function<void(const Received&)> bAnswer;

    std::string WinClassName() const override { return kx::shell::kPanelClass; }
    kx::kit::LResult HandleEvent(unsigned nMsg, kx::kit::WParam nWParam, kx::kit::LParam nLParam) override {
        const kx::kit::CopyData* record =
            nMsg == kx::kit::WM_COPYDATA ? kx::kit::CopyDataFromLParam(nLParam) : nullptr;
        if (!record) return TDialog::HandleEvent(nMsg, nWParam, nLParam);
        received.push_back({record->dwData, record->cData, static_cast<kx::kit::Handle>(nWParam)});
        if (bAnswer) bAnswer(received.back());
        return 1;
    }

    // Sends {nId, nResult} with the code to the application after nMs on the kit's clock.
    void ReplyAfter(std::uint32_t nMs, kx::kit::Handle hApp, std::uint32_t nCode, std::uint32_t nId,
                    std::int32_t nResult) {
        std::string bytes(8, '\0');
        for (int i = 0; i < 4; ++i) {
            bytes[i] = static_cast<char>((nId >> (8 * i)) & 0xFF);
            bytes[4 + i] = static_cast<char>((static_cast<std::uint32_t>(nResult) >> (8 * i)) & 0xFF);
        }
        auto timer = kx::kit::TTimer::New(nMs, nullptr);
        kx::kit::TTimer* self = timer.get();
        kx::kit::Handle from = hWnd;
        timer->bAction = [self, hApp, from, nCode, bytes] {
            self->End();
            kx::kit::SendCopyData(hApp, from, nCode, bytes);
        };
        timer->Activate();
        timers_.push_back(timer);
    }

    static std::shared_ptr<FakePanel> Open() {
        auto panel = std::make_shared<FakePanel>();
        panel->nStyle = kx::kit::kMemoryDialogStyle;
        panel->cCaption = kx::shell::PanelCaption();
        panel->nRight = 200;
        panel->nBottom = 100;
        panel->Activate({.lModal = false});
        kx::kit::SysRefresh();
        return panel;
    }

  private:
    std::vector<std::shared_ptr<kx::kit::TTimer>> timers_;
};

}  // namespace kxtest
