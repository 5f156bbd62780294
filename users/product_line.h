#pragma once
// The title line of the login: the product's name and its edition drawn on one baseline, and how the login
// finds them (the product by its program files, the edition by its version table, the name's colour).

#include <memory>
#include <string>
#include <utility>

#include "platform/kit/colour.h"
#include "platform/kit/control.h"

namespace kx::kit {
class Canvas;
class TFont;
}  // namespace kx::kit

namespace kx::users {

class TProductLine : public kit::TControl {
  public:
    std::string cProducto;
    std::string cLinea;
    std::shared_ptr<kit::TFont> oFontProducto;
    std::shared_ptr<kit::TFont> oFontLinea;

    TProductLine& Redefine(kit::TWindow* oWnd, int nId, std::string cProducto, std::string cLinea,
                           std::shared_ptr<kit::TFont> oFontProducto, std::shared_ptr<kit::TFont> oFontLinea,
                           kit::Colour nClrText = 0, bool lTransparent = true);
    std::string ClassName() const override { return "TPRODUCTLINE"; }
    std::string WinClassName() const override { return "TProductLine"; }
    kit::LResult HandleEvent(unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam) override;
    void Paint() override;
};

// {character height, descent} of a font.
std::pair<int, int> BASETEXT(kit::Canvas& hDC, const std::shared_ptr<kit::TFont>& hFont);

// The installation's product number by the program files in the current folder; 0 when none is found.
int NPRODUCTFROMEXE();
// The product's name by its number ("" for 0 or an unknown one).
std::string ProductName(int nProduct);
// The edition by the version table of the data folder: 1 smallest, 2 middle, 3 largest, 4 the fourth, 0 none.
int NLINEAFROMDBF();
kit::Colour NCLRTEXTPRODUCT(const std::string& cProduct);

// {product, edition} of the login's title line.
std::pair<std::string, std::string> LoginTitle();

}  // namespace kx::users
