#pragma once
// The releases of the 2011 edition, how the version table tells which one the data were brought to, and the
// predicates the driver tests before each migration step.

#include <chrono>
#include <span>
#include <string>
#include <string_view>

#include "app/update_state.h"

namespace kx::app {

struct Release {
    int nRelease;                        // 1..9
    std::string_view cRelease;           // the RELEASE text, "01".."09"
    std::chrono::year_month_day dFecha;  // the FECHA that marks data brought to it
};

// The nine releases, oldest first; the last is the one this program installs.
std::span<const Release> releases();
const Release& releaseInstalled();

// The release the data were brought to, from the version table's VERSION and FECHA: 0 when VERSION does not
// contain "2011" (another year's data) or FECHA (possibly empty: !ok()) is no release's date.
int releaseOfData(std::string_view cVersion, std::chrono::year_month_day dFecha);

// The previous installation's folder from the version table's CPATHACT: upper-cased, every "\EMP\" removed,
// trimmed; a stored emp folder path gives the installation folder above it, without a trailing backslash.
std::string pathAnteriorOf(std::string_view cPathAct);

// True when the data were brought to a 2011 release earlier than nn (nReleaseDatos 1 .. nn-1).
bool dataOlderThanRelease(int nReleaseDatos, int nn);

bool LVERSIONES_ANTERIORES_2011_R02(const UpdateState& state = updateState());
bool LVERSIONES_ANTERIORES_2011_R03(const UpdateState& state = updateState());
bool LVERSIONES_ANTERIORES_2011_R04(const UpdateState& state = updateState());
bool LVERSIONES_ANTERIORES_2011_R05(const UpdateState& state = updateState());
bool LVERSIONES_ANTERIORES_2011_R06(const UpdateState& state = updateState());
bool LVERSIONES_ANTERIORES_2011_R09(const UpdateState& state = updateState());

}  // namespace kx::app
