#pragma once
// TWebPage: a control that shows a web page. Its browser window comes from the host (INCRUSTA_WEB) and takes
// the control's place: at once when the owner is already on the screen, else when the owner initiates its
// controls (a dialog's WM_INITDIALOG). The object then stands for the browser's handle. The help window is
// one; a host puts them in its own windows.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/kit/control.h"
#include "platform/kit/controls/web_view.h"

namespace kx::shell {

class TWebPage : public kit::TControl {
  public:
    static bool lRegistered;  // its window class was registered (the first New)
    std::string cUrl;

    // The style defaults to a visible child.
    TWebPage& New(int nTop, int nLeft, int nWidth, int nHeight, kit::TWindow* oWnd, const std::string& cUrl,
                  std::optional<std::uint32_t> nStyle = std::nullopt);
    TWebPage& ReDefine(int nId, kit::TWindow* oWnd, const std::string& cUrl);
    // After the kit's initiation: the browser window in the control's place, with its rectangle and style.
    void Initiate(kit::Handle hDlg) override;

    std::string ClassName() const override { return "TWEBPAGE"; }
    void ListDataMembers(kit::DataMembers& a) const override;
    void TakeResourceItem(const kit::DialogItem&) override {}

    // A scheme the page's view answers (the help's "kxhelp"), handed to the view when it is made.
    void AddSource(const std::string& cScheme, kit::WebSource bSource);
    // The browser view in the control's place; nullptr before it is made, or when the host's browser window
    // is no view of the kit.
    kit::TWebView* View() const;

  private:
    void embed();
    std::optional<std::uint32_t> nPageStyle_;
    std::map<std::string, kit::WebSource> sources_;
};

}  // namespace kx::shell
