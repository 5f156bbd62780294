/*
 * Holds the fixed table of the nine releases and derives, from the version table's VERSION and
 * FECHA, which release the data were brought to. The date must match a release's date exactly, so
 * a FECHA between two releases gives 0. The LVERSIONES predicates compare that number with a
 * release threshold. pathAnteriorOf turns the stored CPATHACT into the previous installation's
 * folder.
 */
#include "app/release.h"

#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::app {

namespace {

using std::chrono::year_month_day;
using namespace std::chrono_literals;

// releaseInstalled takes the last entry, so the newest release belongs at the end.
constexpr Release kReleases[] = {
    {1, "01", year_month_day{2010y, std::chrono::September, 1d}},
    {2, "02", year_month_day{2011y, std::chrono::January, 1d}},
    {3, "03", year_month_day{2011y, std::chrono::February, 1d}},
    {4, "04", year_month_day{2011y, std::chrono::March, 1d}},
    {5, "05", year_month_day{2011y, std::chrono::March, 11d}},
    {6, "06", year_month_day{2011y, std::chrono::April, 4d}},
    {7, "07", year_month_day{2011y, std::chrono::April, 25d}},
    {8, "08", year_month_day{2011y, std::chrono::May, 12d}},
    {9, "09", year_month_day{2011y, std::chrono::June, 15d}},
};

}  // namespace

std::span<const Release> releases() {
    return kReleases;
}

const Release& releaseInstalled() {
    return kReleases[std::size(kReleases) - 1];
}

int releaseOfData(std::string_view cVersion, std::chrono::year_month_day dFecha) {
    // Example: VERSION "2011" with FECHA 2011-03-11 gives 5, FECHA 2011-03-12 gives 0, and VERSION
    // "2010" gives 0 whatever the date.
    if (cVersion.find("2011") == std::string_view::npos || !dFecha.ok()) return 0;
    for (const Release& release : kReleases) {
        if (release.dFecha == dFecha) return release.nRelease;
    }
    return 0;
}

std::string pathAnteriorOf(std::string_view cPathAct) {
    // Example: "c:\prog\Emp\" is upper-cased to "C:\PROG\EMP\", and removing "\EMP\" leaves
    // "C:\PROG".
    return std::string(rt::alltrim(rt::upper(rt::strtran(rt::upper(cPathAct), "\\EMP\\"))));
}

bool dataOlderThanRelease(int nReleaseDatos, int nn) {
    // Release 0 (unknown date or another year's data) is never older, so it skips the
    // release-specific steps. Example: data at 4 with nn 5 is true, and data at 5 with nn 5 is
    // false.
    return nReleaseDatos >= 1 && nReleaseDatos < nn;
}

// Each predicate defaults to the shared updateState(), so the driver can call them without
// arguments.
bool LVERSIONES_ANTERIORES_2011_R02(const UpdateState& state) {
    return dataOlderThanRelease(state.nReleaseDatos, 2);
}
bool LVERSIONES_ANTERIORES_2011_R03(const UpdateState& state) {
    return dataOlderThanRelease(state.nReleaseDatos, 3);
}
bool LVERSIONES_ANTERIORES_2011_R04(const UpdateState& state) {
    return dataOlderThanRelease(state.nReleaseDatos, 4);
}
bool LVERSIONES_ANTERIORES_2011_R05(const UpdateState& state) {
    return dataOlderThanRelease(state.nReleaseDatos, 5);
}
bool LVERSIONES_ANTERIORES_2011_R06(const UpdateState& state) {
    return dataOlderThanRelease(state.nReleaseDatos, 6);
}
bool LVERSIONES_ANTERIORES_2011_R09(const UpdateState& state) {
    return dataOlderThanRelease(state.nReleaseDatos, 9);
}

}  // namespace kx::app
