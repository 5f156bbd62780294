#pragma once
// The underlined twin of a font, as link controls draw their text.

#include <memory>

namespace kx::kit {
class TFont;
}

namespace kx::users {

// A new font equal to oFont in every field but underlined; without oFont, the dialog font underlined.
std::shared_ptr<kit::TFont> OCREATEFONTUNDERLINE(const std::shared_ptr<kit::TFont>& oFont = nullptr);

}  // namespace kx::users
