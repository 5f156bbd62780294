#include "foundation/validators.h"

#include "foundation/messages.h"
#include "platform/rt/text.h"

namespace kx::foundation {

bool LNOTEMPTY(const rt::Value& uValue, std::optional<std::string> cMsg) {
    if (!uValue.isEmpty()) return true;
    std::string message = cMsg ? *cMsg : rt::toCp1252("Este valor no puede quedar vacío");
    MSGSTOP(rt::Value::string(message), "Valor no Aceptado");
    return false;
}

}  // namespace kx::foundation
