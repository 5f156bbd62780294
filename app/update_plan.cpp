#include "app/update_plan.h"

#include <ostream>

#include "app/release.h"

namespace kx::app {

namespace {

struct StepInfo {
    std::string_view name;
    std::span<const Arg> arguments;
};

constexpr Arg kAlias[] = {Arg::cAlias};
constexpr Arg kRootFolder[] = {Arg::cRoot, Arg::cFolder};
constexpr Arg kRootFolderPlan[] = {Arg::cRoot, Arg::cFolder, Arg::nPlan};
constexpr Arg kRootAlias[] = {Arg::cRoot, Arg::cAlias};
constexpr Arg kPathRaizAlias[] = {Arg::cPathRaiz, Arg::cAlias};
constexpr Arg kRoot[] = {Arg::cRoot};
constexpr std::span<const Arg> kNone;

StepInfo infoOf(Step step) {
    switch (step) {
        case Step::LUMINA_INTEGRACION_TASA_CONVER_A_CERO:
            return {"LUMINA_INTEGRACION_TASA_CONVER_A_CERO", kAlias};
        case Step::LUMINA_INTEGRACION_CTAS_ESPECIALES:
            return {"LUMINA_INTEGRACION_CTAS_ESPECIALES", kRootFolderPlan};
        case Step::LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO:
            return {"LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO", kRootFolder};
        case Step::LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO:
            return {"LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO", kRootFolder};
        case Step::CopyBabeltra:
            return {"CopyBabeltra", kRootFolder};
        case Step::ACTM303_M390:
            return {"ACTM303_M390", kRootAlias};
        case Step::ACTVENCIMIENTOSR02:
            return {"ACTVENCIMIENTOSR02", kAlias};
        case Step::ACTDIARIOR03:
            return {"ACTDIARIOR03", kAlias};
        case Step::ACTDIARIOR04:
            return {"ACTDIARIOR04", kAlias};
        case Step::ACTVENCIMIENTOS:
            return {"ACTVENCIMIENTOS", kAlias};
        case Step::ACTHISTORICOBABEL:
            return {"ACTHISTORICOBABEL", kPathRaizAlias};
        case Step::BORRAPERIODICOSERROR:
            return {"BORRAPERIODICOSERROR", kPathRaizAlias};
        case Step::ACTUALIZAPERIODICOS:
            return {"ACTUALIZAPERIODICOS", kPathRaizAlias};
        case Step::MODBABELTRA:
            return {"MODBABELTRA", kPathRaizAlias};
        case Step::ACTINFORMESMASTER:
            return {"ACTINFORMESMASTER", kNone};
        case Step::ACTINFORMESR02:
            return {"ACTINFORMESR02", kNone};
        case Step::BORRARCONFIGURACION:
            return {"BORRARCONFIGURACION", kRoot};
        case Step::MODINFORMES:
            return {"MODINFORMES", kNone};
        case Step::MODINFORMESAMOR1:
            return {"MODINFORMESAMOR1", kNone};
        case Step::MODINFORMESAMOR2:
            return {"MODINFORMESAMOR2", kNone};
        case Step::MODINFORMESAMOR3:
            return {"MODINFORMESAMOR3", kNone};
        case Step::ACTPREINMPRESO347_R04:
            return {"ACTPREINMPRESO347_R04", kNone};
        case Step::LISTMODELO349R04:
            return {"LISTMODELO349R04", kNone};
        case Step::LISTEMPRESASR04:
            return {"LISTEMPRESASR04", kNone};
        case Step::MODDATAEMP:
            return {"MODDATAEMP", kNone};
        case Step::MODLSIVAREP:
            return {"MODLSIVAREP", kNone};
        case Step::StampVersion:
            return {"StampVersion", kRoot};
        case Step::EraseColumnasTemplate:
            return {"EraseColumnasTemplate", kRoot};
        case Step::EraseVenciTemplate:
            return {"EraseVenciTemplate", kRoot};
    }
    return {"?", kNone};
}

}  // namespace

std::string_view stepName(Step step) {
    return infoOf(step).name;
}

std::span<const Arg> stepArguments(Step step) {
    return infoOf(step).arguments;
}

std::ostream& operator<<(std::ostream& out, Step step) {
    return out << stepName(step);
}

UpdatePlan planUpdate(const UpdateState& state, bool lLumina) {
    using enum Step;
    const bool smallest = state.lEdLumina;
    const bool largest = state.lEdZenda;
    const int release = state.nReleaseDatos;
    UpdatePlan plan;

    if (smallest && LVERSIONES_ANTERIORES_2011_R04(state)) {
        plan.beforeCompanies.push_back(LUMINA_INTEGRACION_TASA_CONVER_A_CERO);
    }

    auto& company = plan.perCompany;
    if (smallest && LVERSIONES_ANTERIORES_2011_R04(state)) {
        company.insert(company.end(),
                       {LUMINA_INTEGRACION_CTAS_ESPECIALES, LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO,
                        LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO});
    }
    company.push_back(CopyBabeltra);
    if (largest && LVERSIONES_ANTERIORES_2011_R02(state)) company.push_back(ACTM303_M390);
    if (!smallest) {
        if (LVERSIONES_ANTERIORES_2011_R03(state))
            company.insert(company.end(), {ACTVENCIMIENTOSR02, ACTDIARIOR03});
        if (release >= 3 && release <= 5) {
            company.push_back(ACTDIARIOR04);
            if (release == 3) company.push_back(ACTVENCIMIENTOS);
        }
        if (LVERSIONES_ANTERIORES_2011_R06(state)) {
            company.insert(company.end(), {ACTHISTORICOBABEL, BORRAPERIODICOSERROR, ACTUALIZAPERIODICOS});
        }
    }
    if (!lLumina && LVERSIONES_ANTERIORES_2011_R09(state)) company.push_back(MODBABELTRA);

    auto& after = plan.afterCompanies;
    if (!smallest) {
        if (LVERSIONES_ANTERIORES_2011_R02(state)) after.push_back(ACTINFORMESMASTER);
        if (LVERSIONES_ANTERIORES_2011_R03(state))
            after.insert(after.end(), {ACTINFORMESR02, BORRARCONFIGURACION});
        if (LVERSIONES_ANTERIORES_2011_R04(state)) after.push_back(MODINFORMES);
        if (LVERSIONES_ANTERIORES_2011_R06(state)) {
            after.insert(after.end(), {MODINFORMESAMOR1, MODINFORMESAMOR2, MODINFORMESAMOR3});
        }
    }
    if (LVERSIONES_ANTERIORES_2011_R04(state)) {
        after.insert(after.end(), {ACTPREINMPRESO347_R04, LISTMODELO349R04, LISTEMPRESASR04});
    }
    if (LVERSIONES_ANTERIORES_2011_R06(state)) after.push_back(MODDATAEMP);
    if (LVERSIONES_ANTERIORES_2011_R09(state)) after.push_back(MODLSIVAREP);
    after.insert(after.end(), {StampVersion, EraseColumnasTemplate});
    if (!smallest) after.push_back(EraseVenciTemplate);
    return plan;
}

}  // namespace kx::app
