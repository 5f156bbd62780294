#pragma once
// A user's access to the reports of the report dictionary (Informes): "2" full, "1" read only, "0" none,
// written in ACCESO1 + ACCESO2 as three-character entries (user code and access). The Supervisor "00" and the
// users of the smallest edition have "2". The editor keeps one entry per report and writes every report an
// explicit entry for the edited user.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/report_rights.h"

namespace kx::menus {

// The user whose rights the dictionary editor edits.
std::string& EditedInformesUser();

struct InformeRightsQuery {
    std::optional<std::string> cCode{};  // nothing: the current row's INFORME
    bool lEditedUser = false;
    bool lSeek = false;  // seek the code in capitals in the alias's current order
};

// CACCESOINFORME.
std::string CACCESOINFORME(std::string_view cAlias, const InformeRightsQuery& query = {});

// The rights list of the edited user over every report, in order 5 {INFORME, access, CATEGORIA, SUBCAT}.
RightsList AFILLACCESO(std::string_view cAlias);

// TI_FILLACCESO: every report gets the edited user's entry. A report whose entries would no longer fit the
// two fields keeps its rights; the codes of those reports are answered.
std::vector<std::string> TI_FILLACCESO(std::string_view cAlias, const RightsList& aRights);

}  // namespace kx::menus
