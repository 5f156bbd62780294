#pragma once
// Who may run a report of a catalogue (Listados, ListadoB, ListadoC): the Supervisor "00" and every user of
// the smallest edition; anyone else whose two-character code is written in the row's ACCESOS. The rights
// editor keeps one entry per catalogue row ("2" allowed, "0" denied) and writes them back for one user.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::db {
class WorkArea;
}

namespace kx::menus {

// A text field of the current row as stored (blanks kept); "" when the table lacks it or it is no text.
std::string FieldText(db::WorkArea& area, std::string_view cField);

// A rights-list entry: the row's code, its access, and where it hangs (the dictionary's reports only).
struct ReportRight {
    std::string cCode;
    std::string cAccess;
    std::string cCategory{};
    std::string cSubcat{};
};
using RightsList = std::vector<ReportRight>;

// The entry of a code (trimmed, in capitals), nullptr when the list has none.
ReportRight* FindRight(RightsList& aRights, std::string_view cCode);
std::string NormalCode(std::string_view cCode);
// ACCESOS of a catalogue, or a dictionary's rights text: the field's text without any blank.
std::string WithoutBlanks(std::string_view cText);

struct ListingRightsQuery {
    std::optional<std::string> cCode{};  // nothing: the current row's CODIGO
    bool lOtherUser = false;
    bool lSeek = false;
    std::string cUserCode{};  // the user when lOtherUser
};

// Whether the catalogue open under cAlias has what its rights and runs need (orders 1 and 2, the tag
// "CODIGO"); when not, a stop box names what is missing.
bool CatalogueReady(std::string_view cAlias, std::string_view cDbf);

// CACCESOLISTADO: whether the user may run the report; the catalogue's position is kept.
bool CACCESOLISTADO(std::string_view cAlias, const ListingRightsQuery& query = {});

// The rights list of a user over every catalogue row, in order 2.
RightsList AFILLACCESO(std::string_view cAlias, std::string_view cUserCode);

// LS_FILLACCESO: writes the list for the user into every row's ACCESOS (blanks removed). A grant that does
// not fit the field is not written: the codes of those reports are answered, the rest is written.
std::vector<std::string> LS_FILLACCESO(std::string_view cAlias, std::string_view cUserCode,
                                       const RightsList& aRights);

}  // namespace kx::menus
