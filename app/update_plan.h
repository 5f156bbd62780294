#pragma once
// The ordered migration steps of one update: what the driver runs before the companies, for each company and
// after them, for the installed edition and the data's release. The driver executes exactly this list.

#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

#include "app/update_state.h"

namespace kx::app {

enum class Step {
    // before the companies
    LUMINA_INTEGRACION_TASA_CONVER_A_CERO,
    // for each company
    LUMINA_INTEGRACION_CTAS_ESPECIALES,
    LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO,
    LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO,
    CopyBabeltra,  // emp babeltra.dbf over the company's, on every run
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
    cRoot,      // the installation root given to the driver
    cPathRaiz,  // the root as kept in the update state
    cAlias,     // the company table's alias, standing on the current company
    cFolder,    // the current company's folder, root + "\Emp" + COD + "\"
    nPlan,      // the current company's PLAN
};

std::string_view stepName(Step step);
std::span<const Arg> stepArguments(Step step);
std::ostream& operator<<(std::ostream& out, Step step);

struct UpdatePlan {
    std::vector<Step> beforeCompanies;
    std::vector<Step> perCompany;
    std::vector<Step> afterCompanies;
};

// `lLumina` is the process-wide smallest-edition setting, which the main procedure never sets.
UpdatePlan planUpdate(const UpdateState& state, bool lLumina);

}  // namespace kx::app
