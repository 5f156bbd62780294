#include "foundation/company_reset.h"

#include "foundation/late_calls.h"
#include "foundation/settings.h"
#include "foundation/table_open_state.h"
#include "foundation/windows_wrappers.h"
#include "platform/db/engine.h"
#include "platform/os/file_functions.h"

namespace kx::foundation {
namespace {

using rt::Value;

constexpr std::string_view kAlias = "FEmpresa";

bool openShared(const std::string& cFile) {
    return callIfRegistered(
               "LNETUSE",
               {Value::string(cFile), Value::logical(false), Value::integer(0), Value::string(kAlias)},
               Value::logical(false))
        .asLogical();
}

bool lockRow() {
    return callIfRegistered("LNETRECLOCK", {Value::integer(1)}, Value::logical(false)).asLogical();
}

void lowerUse() {
    std::size_t uso = db::fieldPos("USO");
    Value count = uso ? db::fieldGet(uso) : Value();
    if (count.isNumber() && count.asDouble() > 0) db::fieldPut(uso, Value::integer(count.asInteger() - 1));
}

// Seeks the company in the open table and gives back one use of it; true when its row was locked. A table
// whose index file went missing has no order to seek by: the company is not found.
bool giveBackUse(const std::optional<std::string>& cCode) {
    db::WorkArea* area = db::workspace().currentArea();
    if (!cCode || area->orderCount() == 0) return false;
    db::setOrder(Value::integer(1));
    if (!db::seek(Value::string(*cCode)) || !lockRow()) return false;
    lowerUse();
    area->unlockAll();
    return true;
}

}  // namespace

bool EMPRESET(std::optional<std::string> cCode) {
    if (!cCode) cCode = CEMPCODIGO();
    std::string table = CPATHSTART() + "Empresa.Dbf";
    if (!os::fileExists(table) && os::fileExists(CPATHSTART() + "Empresa.seg"))
        KXCOPYFILE(CPATHSTART() + "Empresa.seg", CPATHSTART() + "Empresa.dbf");
    if (!KX_LPRIMERO()) return false;
    KX_LPRIMERO(false);
    bool lResult = false;
    int callerArea = db::workspace().currentNumber();
    if (os::fileExists(table) && openShared(table)) {
        int companyArea = db::workspace().currentNumber();
        lResult = giveBackUse(cCode);
        db::workspace().close(companyArea);
    }
    db::workspace().select(callerArea);
    KX_LPRIMERO(true);
    return lResult;
}

}  // namespace kx::foundation
