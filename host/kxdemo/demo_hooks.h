#pragma once
// kxdemo's own answers to a few hooks, as examples of what a host supplies: OWND (its main window), SETUSER
// (the user shown in its main window), INFORMES (the agenda's listing "AGENDA1"), CCODEMPRESA (the company it
// works in), KX_ACONFIG (one extra field of Config.dbf, CNOTAS), KX_USERCONFIG (a
// small dialog editing it in the current row, its field 101), OCOLOR and ACTIVATECOLOR (the colour of the
// product's look), DICTREINDEX (the report folder's indexes rebuilt). Every other hook keeps its default.

#include "host/hooks.h"

namespace kx::kxdemo {

class DemoHooks final : public host::Hooks {
  public:
    std::string Answerer(std::string_view cHook) const override;
    kit::TWindow* OWND() override;
    void SETUSER(const std::string& cCode) override;
    rt::Value KX_ACONFIG() override;
    void KX_USERCONFIG(const std::string& cAlias) override;
    rt::Value OCOLOR() override;
    void ACTIVATECOLOR(std::int64_t nColor) override;
    // Every table of the folder that has an index file, opened exclusively, gets its tags rebuilt from their
    // own expressions; a table that does not open is told and passed over. The flag is accepted.
    void DICTREINDEX(const std::string& cFolder, bool lFlag) override;
    // "AGENDA1" lists the agenda's cards; other reports keep the default.
    rt::Value INFORMES(const std::string& cName, std::int64_t nView) override;
    rt::Value CCODEMPRESA() override;

    // What ACTIVATECOLOR last set (0x353535 is the dark look's).
    std::int64_t nActiveColor = 0;
};

}  // namespace kx::kxdemo
