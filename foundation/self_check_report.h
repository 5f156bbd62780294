#pragma once
// The self-check's listing: its rows go through a work table of the user's own in the data folder, printed
// as one column (bold rows in the bold font), and the table is erased afterwards.

#include <string>
#include <string_view>
#include <vector>

namespace kx::kit {
class TDialog;
}

namespace kx::foundation {

struct SelfCheckRow {
    std::string cText;
    bool lBold = false;
};

// The rows of the listing, in order, from the environment, the drive lines and the thirteen value slots.
std::vector<SelfCheckRow> selfCheckRows(const std::vector<std::string>& aEnv,
                                        const std::vector<std::string>& aDrives,
                                        const std::vector<std::string>& aValues);

// Appends a row (TEXTO, LNEGRITA) to the work table open under cAlias and releases the row's lock.
void LAUTOGRABA(std::string_view cText, bool lBold, std::string_view cAlias);

// Prints the self-check: fills the work table, asks for the destination and lists it.
void IMPRIMIRCONF(const std::vector<std::string>& aEnv, const std::vector<std::string>& aDrives,
                  const std::vector<std::string>& aValues, kit::TDialog* oDlg);

}  // namespace kx::foundation
