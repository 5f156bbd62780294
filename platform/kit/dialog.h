#pragma once
// TDialog: a dialog from a resource template (by name or number, dialog units converted with the template
// font's metrics) or built in memory. Activate runs it, modally by default: the on-init action, centring,
// the loop; End asks the valid action on every close request and the dialog stays open while it says no.
// The start action (bStart) runs once after the first paint and is cleared before it runs.

#include <memory>
#include <optional>
#include <string>

#include "platform/kit/control.h"
#include "platform/kit/resource_script.h"
#include "platform/kit/window.h"

namespace kx::kit {

class TIcon;
class TBrush;

struct ActivateOptions {
    bool lCentered = false;
    Predicate bValid{};
    Action bInit{};
    bool lModal = true;
    PaintAction bPainted{};
    MouseAction bLClicked{};
};

inline constexpr std::uint32_t kMemoryDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

class TDialog : public TWindow {
  public:
    // DEFINE DIALOG ... RESOURCE cResName [OF oWnd] [FONT oFont]; a missing resource is a ResourceError.
    static std::shared_ptr<TDialog> New(const ResourceName& cResName, TWindow* oWnd = nullptr,
                                        std::shared_ptr<TFont> oFont = nullptr);
    // DEFINE DIALOG ... FROM nTop, nLeft TO nBottom, nRight [PIXEL]: in pixels, or in dialog units of the
    // font.
    static std::shared_ptr<TDialog> NewInMemory(int nTop, int nLeft, int nBottom, int nRight,
                                                const std::string& cTitle,
                                                std::shared_ptr<TFont> oFont = nullptr, bool lPixels = true,
                                                std::uint32_t nNewStyle = kMemoryDialogStyle,
                                                TWindow* oWnd = nullptr);
    // DEFINE DIALOG with every clause, by position: a resource when cResName is given (cTitle, when not
    // empty, replaces its caption), else in memory (dialog units of the font unless lPixels). hResources and
    // lVbx name a resource module and an old control flag that have no use here; an empty style is the
    // memory dialog's.
    static std::shared_ptr<TDialog> New(
        int nTop, int nLeft, int nBottom, int nRight, const std::string& cTitle,
        std::optional<ResourceName> cResName = std::nullopt, int hResources = 0, bool lVbx = false,
        std::optional<std::uint32_t> nStyle = std::nullopt, std::optional<Colour> nClrText = std::nullopt,
        std::optional<Colour> nClrBack = std::nullopt, std::shared_ptr<TBrush> oBrush = nullptr,
        TWindow* oWnd = nullptr, bool lPixels = false, std::shared_ptr<TIcon> oIco = nullptr,
        std::shared_ptr<TFont> oFont = nullptr, int nHelpId = 0);

    Action bStart;
    Action bInit;
    bool lCentered = false;
    bool lModal = true;
    int nResult = 0;
    std::string cKind = "dialog";  // how recordings name it ("message box" for the alert box)
    std::shared_ptr<TIcon> oIcon;  // the icon the dialog shows, for recordings

    std::string ClassName() const override { return "TDIALOG"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "#32770"; }
    // The dialog hook when one is installed (event_hooks.h), else the dialog's own handling.
    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override;
    // The dialog's own handling: WM_INITDIALOG (Initiate) and WM_PAINT (Display) here, every other message
    // to TWindow's HandleEvent.
    LResult mdHandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam);
    // WM_INITDIALOG: the resource's controls, centring and the on-init action; 1.
    LResult Initiate(WParam nWParam = 0, LParam nLParam = 0);
    // WM_PAINT: the kit's paint, which also queues the start action once.
    LResult Display();
    LResult Command(WParam nWParam, LParam nLParam) override;
    // The house look's picture over the background colour.
    void EraseBackground(Canvas& hDC) override;

    // Runs the dialog; a modal one returns its nResult when it has closed.
    int Activate(const ActivateOptions& options = {});
    // A close request: refused (false) while the valid action returns false.
    bool End(int nNewResult = IDCANCEL);
    bool lEnded() const { return ended_; }
    bool lActive() const { return lCreated; }
    void Center();

    const DialogTemplate* Template() const { return template_.get(); }
    // A template item's rectangle in pixels.
    Rect ItemRect(const DialogItem& item) const;
    int UnitsToPixelsX(int units) const;
    int UnitsToPixelsY(int units) const;

  private:
    void initiate();
    void buildResourceChildren();
    void close();
    std::shared_ptr<const DialogTemplate> template_;
    std::shared_ptr<TFont> templateFont_;
    int baseX_ = 8;
    int baseY_ = 16;
    bool ended_ = false;
    bool startQueued_ = false;
};

// Rounds a * b / c half away from zero, as Windows' MulDiv.
int MulDiv(int a, int b, int c);

}  // namespace kx::kit
