#pragma once
// TMultiGetEx: a read-only multi-line text. Characters and the keys that would change it are swallowed
// (Escape still closes a modal dialog); arrows, selection and Ctrl+C work; the right button offers the
// edit menu with only "&Copiar" (with a selection) and "Seleccionar to&do" usable.

#include <memory>

#include "platform/kit/controls/get.h"
#include "platform/kit/menu/menu.h"

namespace kx::shell {

class TMultiGetEx : public kit::TMultiGet {
  public:
    std::string ClassName() const override { return "TMULTIGETEX"; }
    kit::LResult KeyChar(unsigned nKey, unsigned nFlags) override;
    kit::LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    kit::LResult RButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    // The edit menu as the right button shows it.
    std::shared_ptr<kit::TMenu> EditMenu();
};

}  // namespace kx::shell
