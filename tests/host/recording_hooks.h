/*
 * Declares the recording hooks. A test holds one as a member, sets `answers` and `mainWindow`,
 * runs the code under test, and then reads `calls` or Names(). Construction calls SetHooks(this)
 * and destruction calls SetHooks(nullptr), so one instance must not be copied or outlived by code
 * that calls hooks.
 */
#pragma once
// Hooks that record every call with its arguments and answer the defaults, or what a test sets in `answers`
// (by the hook's name), installed for their lifetime (see host/hooks.h).

#include <map>
#include <string>
#include <vector>

#include "host/hooks.h"

namespace kxtest {

class RecordingHooks final : public kx::host::Hooks {
  public:
    // One recorded invocation: the name passed to record and the arguments as Values, in parameter
    // order.
    struct Call {
        std::string cName;
        std::vector<kx::rt::Value> aArgs;
    };
    // Appended to by every hook and never cleared by this class; a test that wants a fresh log
    // clears it itself.
    std::vector<Call> calls;
    // Answers by hook name: texts for text hooks, logicals for predicates, numbers, any value for the rest.
    std::map<std::string, kx::rt::Value> answers;
    // Returned by OWND. It is not owned here, so the window must stay alive while hooks may be
    // called.
    kx::kit::TWindow* mainWindow = nullptr;

    RecordingHooks() { kx::host::SetHooks(this); }
    ~RecordingHooks() override { kx::host::SetHooks(nullptr); }
    // A copy would call SetHooks(nullptr) from its own destructor while the original still expects
    // to be installed.
    RecordingHooks(const RecordingHooks&) = delete;
    RecordingHooks& operator=(const RecordingHooks&) = delete;

    // The names called, in order.
    std::vector<std::string> Names() const;

    // Answers the same fixed text for any argument, and the call is not recorded.
    std::string Answerer(std::string_view) const override { return "prueba"; }
    std::string PRODUCT() override;
    std::string APPMAINEXENAME() override;
    kx::rt::Value AINDEXCHAIN() override;
    kx::rt::Value KX_ACONFIG() override;
    kx::rt::Value WL_AWLIST() override;
    void LSWLOGO(bool lShow, bool lRefresh) override;
    kx::kit::TWindow* OWND() override;
    void SETUSER(const std::string& cCode) override;
    void ShowTeclado(kx::kit::TWindow* oControl, kx::kit::TWindow* oDlg) override;
    void KX_USERCONFIG(const std::string& cAlias) override;
    kx::kit::TWindow* NEWBAR2010(const kx::host::BarButton& oButton) override;
    void ACTIVATECOLOR(std::int64_t nColor) override;
    kx::rt::Value OCOLOR() override;
    kx::kit::TWindow* OPANELLEFT() override;
    kx::kit::TWindow* OSPLIT() override;
    bool LLOOK07() override;
    bool LLOOK10() override;
    void DICTREINDEX(const std::string& cFolder, bool lFlag) override;
    void NTXIMPRDBF() override;
    bool TI_LVALTOL(const kx::rt::Value& x) override;
    kx::rt::Value TI_NVALTON(const kx::rt::Value& x) override;
    bool TI_COMPARE(const kx::rt::Value& x, const kx::rt::Value& y) override;
    void TI_LGRAFICOFROMDICT(bool lClosing, kx::kit::TWindow* oDlg) override;
    std::int64_t TI_SELECFONT(const std::string& cAlias, std::int64_t nFont, const std::string& cSample,
                              bool lChoose) override;
    void TI_SHOWCOLORS(const std::string& cAlias, const kx::rt::Value& aFonts,
                       const kx::rt::Value& aSamples) override;
    kx::rt::Value INFORMES(const std::string& cName, std::int64_t nView) override;
    kx::rt::Value CCODEMPRESA() override;
    std::uint32_t INCRUSTA_WEB(std::uint32_t hOwner, const std::string& cUrl, int nLeft, int nTop, int nWidth,
                               int nHeight, std::uint32_t nStyle) override;
    std::string CEXTRACTFILETMP(int nResource, const std::string& cExtension) override;
    kx::kit::TWindow* TSEPSAY(kx::kit::TWindow* oWnd, int nTop, int nLeft, int nWidth) override;
    void FILLSOLIDRECT(kx::kit::Canvas& hDC, const kx::kit::Rect& rect, kx::kit::Colour nColour) override;

  private:
    // Hooks without parameters rely on the empty default list.
    void record(std::string cName, std::vector<kx::rt::Value> aArgs = {});
    // Null when `answers` has no entry under that exact name.
    const kx::rt::Value* answer(const std::string& cName) const;
};

}  // namespace kxtest
