#pragma once
// The hooks the library calls and the host program supplies, one method each, with the answers a host
// gets when it supplies nothing: the updater's answers for the hooks the updater has, the main window given
// to SetMainWindow, the guards and the comparison the look dialogs rely on, and nothing for the rest. A host
// derives from Hooks, overrides what it answers itself, and installs its object with SetHooks; the
// subsystems call hooks() (C++) or the hook's name (stored expressions, see hook_table.h). The print layer's
// hooks are print_hooks.h.
//
// C++ names drop a leading "__" as __PRODUCT does (PRODUCT).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/kit/actions.h"
#include "platform/kit/colour.h"
#include "platform/kit/geometry.h"
#include "platform/rt/value.h"

namespace kx::kit {
class Canvas;
class TFont;
class TWindow;
}  // namespace kx::kit

namespace kx::host {

// NEWBAR2010's arguments: one button for a bar.
struct BarButton {
    std::string cBitmap{};  // the picture's resource name
    std::string cToolTip{};
    kit::Action bAction{};
    bool lGroup = false;  // starts a group
    kit::TWindow* oBar = nullptr;
    kit::Predicate bWhen{};  // the enabling condition, evaluated once; none: enabled
    std::string cCaption{};
    std::string cAction{};  // the action written as an expression, which the button keeps
};

class Hooks {
  public:
    virtual ~Hooks() = default;

    // Who answers a hook of this interface, for the host's list of hooks ("predeterminado" here).
    virtual std::string Answerer(std::string_view cHook) const;

    // The updater's hooks.
    virtual std::string PRODUCT();                    // "TABRIX"
    virtual std::string APPMAINEXENAME();             // "TABRIXWN.EXE"
    virtual rt::Value AINDEXCHAIN();                  // nothing: no chains
    virtual rt::Value KX_ACONFIG();                   // nothing: no extra fields in Config.dbf
    virtual rt::Value WL_AWLIST();                    // an empty array: no listing windows
    virtual void LSWLOGO(bool lShow, bool lRefresh);  // nothing

    // The main window and the looks.
    virtual kit::TWindow* OWND();                    // the window given to SetMainWindow
    virtual void SETUSER(const std::string& cCode);  // keeps the code (UserCode)
    virtual void ShowTeclado(kit::TWindow* oControl, kit::TWindow* oDlg);
    virtual void KX_USERCONFIG(const std::string& cAlias);
    // Adds one button to a bar (a TBtnBmp keeping the action's text); the button, nullptr without a bar.
    virtual kit::TWindow* NEWBAR2010(const BarButton& oButton);
    virtual void ACTIVATECOLOR(std::int64_t nColor);
    virtual rt::Value OCOLOR();  // an object with lPorProducto and nColorBase, or nothing
    virtual kit::TWindow* OPANELLEFT();
    virtual kit::TWindow* OSPLIT();
    virtual bool LLOOK07();  // false
    virtual bool LLOOK10();  // false

    // Tables, reports and fonts.
    virtual void DICTREINDEX(const std::string& cFolder, bool lFlag);
    virtual void NTXIMPRDBF();
    virtual bool TI_LVALTOL(const rt::Value& x);                      // x when a logical, else false
    virtual rt::Value TI_NVALTON(const rt::Value& x);                 // x when a number, else 0
    virtual bool TI_COMPARE(const rt::Value& x, const rt::Value& y);  // see Compare below
    virtual void TI_LGRAFICOFROMDICT(bool lClosing, kit::TWindow* oDlg);
    // The font number chosen for the sample (SELECTFONT by name once registered; until then nFont).
    virtual std::int64_t TI_SELECFONT(const std::string& cAlias, std::int64_t nFont,
                                      const std::string& cSample, bool lChoose);
    virtual void TI_SHOWCOLORS(const std::string& cAlias, const rt::Value& aFonts, const rt::Value& aSamples);
    virtual rt::Value INFORMES(const std::string& cName, std::int64_t nView);
    virtual rt::Value CCODEMPRESA();

    // The product shell and the crash dialog.
    // Embeds a browser window (a TWebView child of the owner showing cUrl); its handle, 0 without an owner.
    virtual std::uint32_t INCRUSTA_WEB(std::uint32_t hOwner, const std::string& cUrl, int nLeft, int nTop,
                                       int nWidth, int nHeight, std::uint32_t nStyle);
    // Writes a resource of the program to a new file in a private folder; its Windows-form path, "" when the
    // resource is missing.
    virtual std::string CEXTRACTFILETMP(int nResource, const std::string& cExtension);
    // The about box's browser host (a TWebView bound to the dialog's control nId), transparent label and
    // horizontal rule; nullptr when the dialog lacks the control.
    virtual kit::TWindow* TACTIVEX(int nId, kit::TWindow* oDlg, const std::string& cProgId);
    virtual kit::TWindow* TSAYTRANSPEX(int nId, kit::TWindow* oDlg, const std::string& cText,
                                       std::shared_ptr<kit::TFont> oFont, kit::Colour nClrText);
    virtual kit::TWindow* THLINE(int nId, kit::TWindow* oDlg, kit::Colour nColour);
    // The host's product number, used where there is no product-information record (0).
    virtual std::int64_t NPRODUCTO();
    virtual kit::TWindow* TSEPSAY(kit::TWindow* oWnd, int nTop, int nLeft, int nWidth);
    virtual void FILLSOLIDRECT(kit::Canvas& hDC, const kit::Rect& rect, kit::Colour nColour);
};

// The hooks in force: the defaults until a host installs its own (not owned); nullptr puts the defaults back.
Hooks& hooks();
void SetHooks(Hooks* replacement);

// The host's main window, which the default OWND answers.
void SetMainWindow(kit::TWindow* oWnd);
// The code the default SETUSER kept last ("" before any).
const std::string& UserCode();

// LCOMPARE's rule: a text x is compared with y made text (a number by its text form), trimmed and in
// capitals; a number x with y made a number (a text by its value); anything else as it is.
bool Compare(const rt::Value& x, const rt::Value& y);

}  // namespace kx::host
