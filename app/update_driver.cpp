#include "app/update_driver.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/progress.h"
#include "app/progress_dialog.h"
#include "app/step_helpers.h"
#include "app/step_table.h"
#include "app/stop_request.h"
#include "app/update_plan.h"
#include "app/update_state.h"
#include "foundation/settings.h"
#include "platform/db/engine.h"
#include "platform/rt/frames.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "platform/rt/variables.h"

namespace kx::app {
namespace {

// What the steps of one company (or of the whole run) receive.
struct StepContext {
    std::string cRoot;
    std::string cFolder;  // root + "\Emp" + COD + "\"; empty outside the company loop
    rt::Value nPlan;
};

rt::Value argumentValue(Arg arg, const StepContext& context) {
    switch (arg) {
        case Arg::cRoot:
            return rt::Value::string(context.cRoot);
        case Arg::cAlias:
            return rt::Value::string(updateState().companyAlias);
        case Arg::cFolder:
            return rt::Value::string(context.cFolder);
        case Arg::nPlan:
            return context.nPlan;
    }
    return {};
}

void runStep(Step step, const StepContext& context) {
    stopWhenAsked();
    const StepRow& row = stepRow(step);
    const std::string_view name = row.name;
    // A program registers every step (unregisteredSteps); a test may leave some out.
    if (!rt::findFunction(name)) {
        std::fprintf(stderr, "actualiza: the step %.*s is not available; it was skipped.\n", int(name.size()),
                     name.data());
        return;
    }
    std::vector<rt::Value> args;
    for (Arg arg : row.arguments)
        args.push_back(argumentValue(arg, context));
    // The steps find the company list current, as the loop left it.
    db::workspace().select(updateState().companyAlias);
    rt::callFunction(name, args);
}

void runSteps(const std::vector<Step>& steps, const StepContext& context) {
    for (Step step : steps)
        runStep(step, context);
}

rt::Value companyField(std::string_view name) {
    return StepTable::borrowed(updateState().companyAlias).getIfPresent(name);
}

// A code that would lead the company folder out of the installation.
bool leavesTheInstallation(std::string_view cod) {
    return cod.find_first_of("\\/:") != std::string_view::npos || cod.find("..") != std::string_view::npos;
}

void tellSkippedCompany(std::string_view cod) {
    rt::callFunction("MSGSTOP",
                     {rt::Value::string(rt::toCp1252("La empresa de código ") + std::string(cod) +
                                        rt::toCp1252(" no se actualiza: su código no es un nombre de "
                                                     "carpeta válido.")),
                      rt::Value::string(rt::toCp1252("Atención"))});
}

// Moves the total meter to nValue, showing cText, and repaints it at once.
void showTotal(double nValue, const std::string* cText) {
    UpdateState& state = updateState();
    if (cText && state.oMtrTotal) state.oMtrTotal->cText = *cText;
    setTotalMeter(nValue);
    if (state.oMtrTotal) state.oMtrTotal->Repaint();
}

}  // namespace

void ACTUALIZA(std::string_view cRoot, std::string_view cEmp) {
    rt::CallFrame frame("ACTUALIZA");
    frame.param(rt::Value::string(cRoot)).param(rt::Value::string(cEmp));
    UpdateState& state = updateState();
    db::Workspace& areas = db::workspace();
    const int company = areas.numberOf(state.companyAlias);
    db::WorkArea& empresa = *areas.area(company);
    const UpdatePlan plan = planUpdate(state, foundation::LLUMINA());
    const StepContext global{std::string(cRoot), "", {}};

    state.nTotal = empresa.recordCount();
    if (state.oMtrTotal) state.oMtrTotal->SetTotal(state.nTotal);
    runSteps(plan.beforeCompanies, global);

    rt::declarePrivate("AEMPRESA");
    int nCompanies = 0;
    areas.select(company);
    for (empresa.goTop(); !empresa.eof(); areas.select(company), empresa.skip()) {
        if (empresa.deleted()) continue;
        const std::uint32_t recno = empresa.recno();
        rt::assignVariable("AEMPRESA", AEMPRESA());
        const std::string cod(companyField("COD").text());
        const std::string text = "Actualizando empresa  " + cod;
        showTotal(++nCompanies, &text);
        if (leavesTheInstallation(cod)) {
            tellSkippedCompany(cod);
            continue;
        }
        runSteps(plan.perCompany,
                 {std::string(cRoot), std::string(cRoot) + "\\Emp" + cod + "\\", companyField("PLAN")});
        if (areas.area(company) != &empresa) {
            // A step closed the company list: the remaining companies cannot be reached.
            std::fprintf(stderr, "actualiza: the company list was closed by a step; the update ends here.\n");
            break;
        }
        // A step that moved the company list's pointer must not make the loop skip or repeat a company.
        empresa.goTo(recno);
    }

    runSteps(plan.afterCompanies, global);
    showTotal(state.nTotal, nullptr);
    state.lTerminado = true;
    endProgressDialog();
}

}  // namespace kx::app
