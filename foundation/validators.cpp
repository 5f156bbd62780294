/*
 * Edit-field validators built on one pattern. Each resolves the alias, saves that alias's record
 * and order in a KeptPosition, seeks the key in that area under the given order and shows a stop
 * box on refusal. Because KeptPosition puts the position back in its destructor, the restore
 * happens on every return path. LEXIST also copies a field of the found row into a label and an
 * edit before the position is restored.
 */
#include "foundation/validators.h"

#include "foundation/late_calls.h"
#include "foundation/messages.h"
#include "foundation/value_text.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::foundation {
namespace {

using rt::Value;

// The alias's record and order, saved with ASETSTATUS and put back with GETSTATUS when it goes.
class KeptPosition {
  public:
    explicit KeptPosition(std::string cAlias)
        : alias_(Value::string(cAlias)), status_(callIfRegistered("ASETSTATUS", {alias_})) {}
    // The destructor hands back the status saved by the constructor, so the seek's moves and order
    // change are undone when the object leaves scope.
    ~KeptPosition() { callIfRegistered("GETSTATUS", {alias_, status_}); }
    KeptPosition(const KeptPosition&) = delete;
    KeptPosition& operator=(const KeptPosition&) = delete;

  private:
    Value alias_;
    Value status_;
};

std::string aliasOf(const KeyCheck& check) {
    if (!check.cAlias.empty()) return check.cAlias;
    // An empty alias means the current area; with no current area the alias is "".
    db::WorkArea* area = db::workspace().currentArea();
    return area ? area->alias() : std::string();
}

bool seekIn(const std::string& cAlias, int nOrder, const Value& uKey) {
    return db::evaluateInArea(Value::string(cAlias),
                              [&] {
                                  // The order set here stays in force until KeptPosition restores
                                  // the saved one.
                                  db::setOrder(Value::integer(nOrder));
                                  return Value::logical(db::seek(uKey));
                              })
        .asLogical();
}

Value fieldOf(const std::string& cAlias, int nField) {
    return db::evaluateInArea(Value::string(cAlias), [nField] { return db::fieldGet(std::size_t(nField)); });
}

void refuse(const std::optional<std::string>& cMsg, const char* defaultMessage) {
    MSGSTOP(Value::string(cMsg ? *cMsg : rt::toCp1252(defaultMessage)), "Valor no aceptado");
}

void show(const std::string& cAlias, const FoundRowDisplay& display) {
    if (display.oSay) {
        // The block captures the alias and field by value, so it outlives this call and reads the
        // field again, from the alias's record at that moment, each time the label refreshes.
        display.oSay->bGet = [cAlias, nField = display.nField] {
            return std::string(rt::alltrim(CVALTOCHAR(fieldOf(cAlias, nField))));
        };
        display.oSay->lUpdate = true;
        // This first update runs while the found record is still current.
        display.oSay->Update();
    }
    if (display.oGet) {
        // The edit receives the value once, through its own binding.
        kit::WriteBound(display.oGet->bSetGet, fieldOf(cAlias, display.nField));
        display.oGet->Refresh();
    }
}

}  // namespace

bool LNOTEMPTY(const rt::Value& uValue, std::optional<std::string> cMsg) {
    if (!uValue.isEmpty()) return true;
    std::string message = cMsg ? *cMsg : rt::toCp1252("Este valor no puede quedar vacío");
    MSGSTOP(rt::Value::string(message), "Valor no Aceptado");
    return false;
}

bool LNOTEXIST(const rt::Value& uKey, const KeyCheck& check) {
    std::string cAlias = aliasOf(check);
    // This is built before the seek so that the position the user had comes back whatever the
    // outcome.
    KeptPosition kept(cAlias);
    if (!seekIn(cAlias, check.nOrder, uKey)) return true;
    refuse(check.cMsg, "Este valor ya existe en ficheros");
    return false;
}

bool LEXIST(const rt::Value& uKey, const KeyCheck& check, const FoundRowDisplay& display) {
    std::string cAlias = aliasOf(check);
    KeptPosition kept(cAlias);
    if (!seekIn(cAlias, check.nOrder, uKey)) {
        refuse(check.cMsg, "Este valor no existe en ficheros");
        return false;
    }
    show(cAlias, display);
    return true;
}

}  // namespace kx::foundation
