#pragma once
// The view a look operation works in: ColorW of the start folder (index ColorW) and Fonts of the report
// folder (index Fonts), both shared. It closes with the object, and the work area that was current before
// is current again.

#include <string>

namespace kx::looks {

class LookView {
  public:
    // lWithFonts false leaves Fonts out (an installation without Fonts.dbf).
    explicit LookView(bool lWithFonts = true);
    ~LookView();
    LookView(const LookView&) = delete;
    LookView& operator=(const LookView&) = delete;

    // Whether every table opened (the view has told the user why not).
    bool opened() const { return nView_ != 0; }
    const std::string& cColorAlias() const { return colorAlias_; }
    // "" when Fonts was left out.
    const std::string& cFontsAlias() const { return fontsAlias_; }
    // Closes it now.
    void close();

  private:
    int nView_ = 0;
    int previousArea_ = 0;
    std::string colorAlias_;
    std::string fontsAlias_;
};

}  // namespace kx::looks
