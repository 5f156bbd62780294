/*
 * Adapts the workspace to the expression layer's Tables interface, so compiled expressions can
 * reach the current area or an area found by alias or number. A keyed area overrides the
 * workspace's current area while one of its keys is evaluated. installEngineTables installs a
 * single adapter and gives the workspace a callback that sets that keyed area.
 */
#include "platform/db/engine_tables.h"

#include "platform/db/workspace.h"
#include "platform/expr/tables.h"

namespace kx::db {
namespace {

class EngineTables final : public expr::Tables {
  public:
    explicit EngineTables(Workspace& workspace) : workspace_(workspace) {}

    // While a key is evaluated, the keyed area wins over the workspace's current one.
    expr::Area* current() override { return view(keyed_ ? keyed_ : workspace_.currentArea()); }
    expr::Area* byAlias(std::string_view alias) override { return view(workspace_.area(alias)); }
    expr::Area* byNumber(int number) override { return view(workspace_.area(number)); }
    rt::Value evaluateIn(expr::Area& area, const std::function<rt::Value()>& action) override {
        // The keyed area is cleared so that the area named here, not the one being keyed, is
        // current during the action.
        return withKeyed(nullptr, [&] { return workspace_.evaluateIn(WorkArea::of(area).number(), action); });
    }

    // The area stands current while a key of one of its records is evaluated (it may not be in the
    // workspace yet while it opens).
    rt::Value withKeyed(WorkArea* area, const std::function<rt::Value()>& action) {
        // The destructor restores the previous keyed area even when the action throws, so nested
        // evaluations unwind in order.
        struct Restore {
            WorkArea*& keyed;
            WorkArea* saved;
            ~Restore() { keyed = saved; }
        } restore{keyed_, keyed_};
        keyed_ = area;
        return action();
    }

  private:
    static expr::Area* view(WorkArea* area) { return area ? &area->expressionArea() : nullptr; }

    Workspace& workspace_;
    WorkArea* keyed_ = nullptr;
};

}  // namespace

void installEngineTables(Workspace& workspace) {
    // The static is initialised on the first call only; later calls reinstall these same tables,
    // still bound to the first workspace.
    static EngineTables tables(workspace);
    expr::installTables(&tables);
    workspace.setInArea([](WorkArea& area, const std::function<rt::Value()>& action) {
        return tables.withKeyed(&area, action);
    });
}

}  // namespace kx::db
