#pragma once
// A plain top-level window of the panel (or of `kxpanel send`), published under the Windows class and caption
// it is given. Each WM_COPYDATA it receives goes to bCopyData with the record and the sender's wParam; what
// that answers is the message's result (1 without it).

#include <functional>
#include <memory>
#include <string>

#include "platform/kit/dialog.h"
#include "platform/kit/remote_messages.h"

namespace kx::kxpanel {

class PanelWindow : public kit::TDialog {
  public:
    // Made, shown and left running on its own (the caller serves the loop).
    static std::shared_ptr<PanelWindow> Open(const std::string& cWinClass, const std::string& cCaption);

    std::function<kit::LResult(const kit::CopyData& record, kit::WParam nWParam)> bCopyData;

    std::string WinClassName() const override { return cWinClass_; }
    kit::LResult HandleEvent(unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam) override;

  private:
    std::string cWinClass_;
};

}  // namespace kx::kxpanel
