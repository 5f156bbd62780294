#pragma once
// The updater's steps in one table, in the order they run: each step's name, when it runs (before the
// companies, for each company, after them), the condition on the edition and the data's release, and the
// arguments the driver passes it. The plan and the driver read this table; each step library binds its
// functions to their rows with `registerStep`, which checks at compile time that the function takes the row's
// arguments and registers it under the row's name.

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/release.h"
#include "app/update_state.h"
#include "platform/rt/arguments.h"

namespace kx::app {

enum class Step {
    // before the companies
    LUMINA_INTEGRACION_TASA_CONVER_A_CERO,
    // for each company
    LUMINA_INTEGRACION_CTAS_ESPECIALES,
    LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO,
    LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO,
    CopyBabeltra,  // emp babeltra.dbf over the company's, on every run; MODBABELTRA adds its keys after it
    ACTM303_M390,
    ACTVENCIMIENTOSR02,
    ACTDIARIOR03,
    ACTDIARIOR04,
    ACTVENCIMIENTOS,
    ACTHISTORICOBABEL,
    BORRAPERIODICOSERROR,
    ACTUALIZAPERIODICOS,
    MODBABELTRA,
    // after the companies
    ACTINFORMESMASTER,
    ACTINFORMESR02,
    BORRARCONFIGURACION,
    MODINFORMES,
    MODINFORMESAMOR1,
    MODINFORMESAMOR2,
    MODINFORMESAMOR3,
    ACTPREINMPRESO347_R04,
    LISTMODELO349R04,
    LISTEMPRESASR04,
    MODDATAEMP,
    MODLSIVAREP,
    StampVersion,           // FECHA and RELEASE of the installed release into the version table
    EraseColumnasTemplate,  // tmp columnas.dbf and columnas.cdx
    EraseVenciTemplate,     // tmp venci.dbf
};

// What the driver passes to a step, in the step's parameter order.
enum class Arg {
    cRoot,    // the installation root (text)
    cAlias,   // the company table's alias, standing on the current company (text)
    cFolder,  // the current company's folder, root + "\Emp" + COD + "\" (text)
    nPlan,    // the current company's PLAN (number)
};

enum class Phase { BeforeCompanies, PerCompany, AfterCompanies };

struct StepRow {
    Step step;
    std::string_view name;
    Phase phase;
    // Whether the step runs for the installed edition and the data's release; lLumina is the process-wide
    // smallest-edition setting, which the main procedure never sets.
    bool (*runs)(const UpdateState& state, bool lLumina);
    std::span<const Arg> arguments;
};

namespace steps {

inline constexpr Arg kAlias[] = {Arg::cAlias};
inline constexpr Arg kRoot[] = {Arg::cRoot};
inline constexpr Arg kRootAlias[] = {Arg::cRoot, Arg::cAlias};
inline constexpr Arg kRootFolder[] = {Arg::cRoot, Arg::cFolder};
inline constexpr Arg kRootFolderPlan[] = {Arg::cRoot, Arg::cFolder, Arg::nPlan};
inline constexpr std::span<const Arg> kNone;

inline bool smallest(const UpdateState& s) {
    return s.lEdLumina;
}
inline bool always(const UpdateState&, bool) {
    return true;
}

}  // namespace steps

inline constexpr StepRow kSteps[] = {
    {Step::LUMINA_INTEGRACION_TASA_CONVER_A_CERO, "LUMINA_INTEGRACION_TASA_CONVER_A_CERO",
     Phase::BeforeCompanies,
     [](const UpdateState& s, bool) { return steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R04(s); },
     steps::kAlias},
    {Step::LUMINA_INTEGRACION_CTAS_ESPECIALES, "LUMINA_INTEGRACION_CTAS_ESPECIALES", Phase::PerCompany,
     [](const UpdateState& s, bool) { return steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R04(s); },
     steps::kRootFolderPlan},
    {Step::LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO, "LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO", Phase::PerCompany,
     [](const UpdateState& s, bool) { return steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R04(s); },
     steps::kRootFolder},
    {Step::LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO, "LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO", Phase::PerCompany,
     [](const UpdateState& s, bool) { return steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R04(s); },
     steps::kRootFolder},
    {Step::CopyBabeltra, "CopyBabeltra", Phase::PerCompany, steps::always, steps::kRootFolder},
    {Step::ACTM303_M390, "ACTM303_M390", Phase::PerCompany,
     [](const UpdateState& s, bool) { return s.lEdZenda && LVERSIONES_ANTERIORES_2011_R02(s); },
     steps::kRootAlias},
    {Step::ACTVENCIMIENTOSR02, "ACTVENCIMIENTOSR02", Phase::PerCompany,
     [](const UpdateState& s, bool) { return !steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R03(s); },
     steps::kAlias},
    {Step::ACTDIARIOR03, "ACTDIARIOR03", Phase::PerCompany,
     [](const UpdateState& s, bool) { return !steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R03(s); },
     steps::kAlias},
    {Step::ACTDIARIOR04, "ACTDIARIOR04", Phase::PerCompany,
     [](const UpdateState& s, bool) {
         return !steps::smallest(s) && s.nReleaseDatos >= 3 && s.nReleaseDatos <= 5;
     },
     steps::kAlias},
    {Step::ACTVENCIMIENTOS, "ACTVENCIMIENTOS", Phase::PerCompany,
     [](const UpdateState& s, bool) { return !steps::smallest(s) && s.nReleaseDatos == 3; }, steps::kAlias},
    {Step::ACTHISTORICOBABEL, "ACTHISTORICOBABEL", Phase::PerCompany,
     [](const UpdateState& s, bool) { return !steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R06(s); },
     steps::kRootAlias},
    {Step::BORRAPERIODICOSERROR, "BORRAPERIODICOSERROR", Phase::PerCompany,
     [](const UpdateState& s, bool) { return !steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R06(s); },
     steps::kRootAlias},
    {Step::ACTUALIZAPERIODICOS, "ACTUALIZAPERIODICOS", Phase::PerCompany,
     [](const UpdateState& s, bool) { return !steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R06(s); },
     steps::kRootAlias},
    // Also over data already at the installed release: the copy above has just put back the template
    // without the keys this step adds, so a rerun must add them again to end as the first run ended.
    {Step::MODBABELTRA, "MODBABELTRA", Phase::PerCompany,
     [](const UpdateState& s, bool lLumina) {
         return !lLumina &&
                (LVERSIONES_ANTERIORES_2011_R09(s) || s.nReleaseDatos == releaseInstalled().nRelease);
     },
     steps::kRootAlias},
    {Step::ACTINFORMESMASTER, "ACTINFORMESMASTER", Phase::AfterCompanies,
     [](const UpdateState& s, bool) { return !steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R02(s); },
     steps::kNone},
    {Step::ACTINFORMESR02, "ACTINFORMESR02", Phase::AfterCompanies,
     [](const UpdateState& s, bool) { return !steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R03(s); },
     steps::kNone},
    {Step::BORRARCONFIGURACION, "BORRARCONFIGURACION", Phase::AfterCompanies,
     [](const UpdateState& s, bool) { return !steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R03(s); },
     steps::kRoot},
    {Step::MODINFORMES, "MODINFORMES", Phase::AfterCompanies,
     [](const UpdateState& s, bool) { return !steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R04(s); },
     steps::kNone},
    {Step::MODINFORMESAMOR1, "MODINFORMESAMOR1", Phase::AfterCompanies,
     [](const UpdateState& s, bool) { return !steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R06(s); },
     steps::kNone},
    {Step::MODINFORMESAMOR2, "MODINFORMESAMOR2", Phase::AfterCompanies,
     [](const UpdateState& s, bool) { return !steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R06(s); },
     steps::kNone},
    {Step::MODINFORMESAMOR3, "MODINFORMESAMOR3", Phase::AfterCompanies,
     [](const UpdateState& s, bool) { return !steps::smallest(s) && LVERSIONES_ANTERIORES_2011_R06(s); },
     steps::kNone},
    {Step::ACTPREINMPRESO347_R04, "ACTPREINMPRESO347_R04", Phase::AfterCompanies,
     [](const UpdateState& s, bool) { return LVERSIONES_ANTERIORES_2011_R04(s); }, steps::kNone},
    {Step::LISTMODELO349R04, "LISTMODELO349R04", Phase::AfterCompanies,
     [](const UpdateState& s, bool) { return LVERSIONES_ANTERIORES_2011_R04(s); }, steps::kNone},
    {Step::LISTEMPRESASR04, "LISTEMPRESASR04", Phase::AfterCompanies,
     [](const UpdateState& s, bool) { return LVERSIONES_ANTERIORES_2011_R04(s); }, steps::kNone},
    {Step::MODDATAEMP, "MODDATAEMP", Phase::AfterCompanies,
     [](const UpdateState& s, bool) { return LVERSIONES_ANTERIORES_2011_R06(s); }, steps::kNone},
    {Step::MODLSIVAREP, "MODLSIVAREP", Phase::AfterCompanies,
     [](const UpdateState& s, bool) { return LVERSIONES_ANTERIORES_2011_R09(s); }, steps::kNone},
    {Step::StampVersion, "StampVersion", Phase::AfterCompanies, steps::always, steps::kRoot},
    {Step::EraseColumnasTemplate, "EraseColumnasTemplate", Phase::AfterCompanies, steps::always,
     steps::kRoot},
    {Step::EraseVenciTemplate, "EraseVenciTemplate", Phase::AfterCompanies,
     [](const UpdateState& s, bool) { return !steps::smallest(s); }, steps::kRoot},
};

constexpr const StepRow& stepRow(Step step) {
    return kSteps[static_cast<std::size_t>(step)];
}

constexpr bool tableFollowsTheSteps() {
    for (std::size_t n = 0; n < std::size(kSteps); ++n) {
        if (kSteps[n].step != static_cast<Step>(n)) return false;
    }
    return true;
}
static_assert(tableFollowsTheSteps(), "kSteps lists every step once, in the order of Step");

std::string_view stepName(Step step);
std::span<const Arg> stepArguments(Step step);
std::ostream& operator<<(std::ostream& out, Step step);

namespace steps {

// The C++ parameter a step takes for each argument.
template <Arg kind>
using Parameter = std::conditional_t<kind == Arg::nPlan, int, std::string_view>;

template <Arg kind>
Parameter<kind> read(const rt::Arguments& arguments, std::size_t i) {
    if constexpr (kind == Arg::nPlan) {
        return static_cast<int>(arguments.integer(i));
    } else {
        // A root or folder that is no text fails where the step joins it to a path.
        constexpr bool joined = kind == Arg::cRoot || kind == Arg::cFolder;
        return (joined ? rt::Arguments(arguments.all(), "+", 1081) : arguments).text(i);
    }
}

template <Step step, class Result, class... Params, std::size_t... I>
void bind(Result (*function)(Params...), std::index_sequence<I...>) {
    static constexpr StepRow row = stepRow(step);
    static_assert(sizeof...(Params) == row.arguments.size(), "the step takes the arguments of its row");
    static_assert((std::is_same_v<Params, Parameter<row.arguments[I]>> && ...),
                  "each parameter of the step is of its row's argument kind");
    rt::define(row.name, [function](rt::Arguments& arguments) {
        return function(read<row.arguments[I]>(arguments, I)...);
    });
}

}  // namespace steps

// Registers a step's function under its row's name, reading the row's arguments.
template <Step step, class Result, class... Params>
void registerStep(Result (*function)(Params...)) {
    steps::bind<step>(function, std::index_sequence_for<Params...>());
}

// The steps of the table no library has registered (none in a complete program).
std::vector<std::string_view> unregisteredSteps();

}  // namespace kx::app
