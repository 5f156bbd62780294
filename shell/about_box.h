#pragma once
// The about box (ACERCADEEX): the product's name in its colour, the title line with edition, year and
// release, the maker's notice, and the about page of the product in a browser; a button opens the licence
// agreement. ADJUSTWEB hides an embedded browser's border.

#include <string>
#include <vector>

namespace kx::kit {
class TWindow;
}  // namespace kx::kit

namespace kx::shell {

void ACERCADE();
// Moves the browser control's "Shell Embedding" child to (-2, -2), 4 pixels wider and higher; 0.
int ADJUSTWEB(kit::TWindow* oActiveX);

// {product shown, title line} from {product, edition, year and release} (the no-edition rules applied).
struct AboutNames {
    std::string cProduct;
    std::string cTitle;
};
AboutNames AboutNamesOf(const std::vector<std::string>& aInfo);
// 19998 for the largest edition of the two products that have their own page, else 19999.
int AboutPage();

}  // namespace kx::shell
