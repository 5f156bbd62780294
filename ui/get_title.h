#pragma once
// TGetTitle: an edit field that shows a title (the field's name) in a title colour while it is empty, so
// that a card can do without labels. The title is written into the bound variable itself; code that reads
// such variables calls FilterTitle on each field first.

#include <optional>
#include <string>

#include "platform/kit/controls/get.h"

namespace kx::ui {

class TGetTitle : public kit::TGet {
  public:
    kit::Colour nClrTitle = 0;  // default: system colour 13
    kit::Colour nClrFore = 0;   // the colour of the text now
    kit::Colour nClrText1 = 0;  // the field's normal text colour
    std::string cTextoGet;      // the title
    bool lTitle = false;        // the title is shown

    // The kit get's twenty creation clauses, then the title's colour and text.
    TGetTitle& New(int nRow, int nCol, rt::Value bSetGet, kit::TWindow* oWnd, int nWidth, int nHeight,
                   const std::string& cPict = "", kit::Predicate bValid = nullptr,
                   std::optional<kit::Colour> nClrFore = std::nullopt,
                   std::optional<kit::Colour> nClrBack = std::nullopt,
                   std::shared_ptr<kit::TFont> oFont = nullptr, bool lDesign = false,
                   std::shared_ptr<kit::TCursor> oCursor = nullptr, bool lPixel = true,
                   const std::string& cMsg = "", bool lUpdate = false, kit::Predicate bWhen = nullptr,
                   bool lCenter = false, bool lRight = false, kit::KeyAction bChanged = nullptr,
                   std::optional<kit::Colour> nClrTitle = std::nullopt, const std::string& cTextoGet = "");
    // The kit get's fourteen clauses for a dialog control, then the title's colour and text.
    TGetTitle& ReDefine(
        int nId, rt::Value bSetGet, kit::TWindow* oWnd, int nHelpId = 0, const std::string& cPict = "",
        kit::Predicate bValid = nullptr, std::optional<kit::Colour> nClrFore = std::nullopt,
        std::optional<kit::Colour> nClrBack = std::nullopt, std::shared_ptr<kit::TFont> oFont = nullptr,
        std::shared_ptr<kit::TCursor> oCursor = nullptr, const std::string& cMsg = "", bool lUpdate = false,
        kit::Predicate bWhen = nullptr, kit::KeyAction bChanged = nullptr,
        std::optional<kit::Colour> nClrTitle = std::nullopt, const std::string& cTextoGet = "");

    std::string ClassName() const override { return "TGETTITLE"; }
    void ListDataMembers(kit::DataMembers& a) const override;
    kit::LResult KeyChar(unsigned nKey, unsigned nFlags) override;
    kit::LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    kit::LResult LostFocus() override;
    // Selects the whole title while it shows, so that typing replaces it.
    void SelTodo();
    // While the title shows: the variable becomes blanks of its length.
    void FilterTitle();
    // Shows the title when the variable is blank (and writes it again while it shows).
    void PonTitulo();

  private:
    void takeTitle(std::optional<kit::Colour> nNewClrTitle, const std::string& cNewTexto);
    // The title's text fitted to the variable's length.
    std::string paddedTitle() const;
    std::size_t variableLength() const;
    // Leaves the title: an empty value in the normal colour.
    void clearTitle();
};

// TGet2: the cell editor's field, where Up, Down and Tab confirm the edit as Enter does.
class TGet2 : public kit::TGet {
  public:
    std::string ClassName() const override { return "TGET2"; }
    unsigned GetDlgCode(unsigned nKey) override;
    kit::LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    kit::LResult KeyChar(unsigned nKey, unsigned nFlags) override;
};

}  // namespace kx::ui
