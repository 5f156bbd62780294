#pragma once
// The six message boxes through which the whole library talks to the user. Each turns its message into text
// with CVALTOCHAR first, so any value can be shown.

#include <optional>
#include <string>
#include <vector>

#include "platform/rt/value.h"

namespace kx::foundation {

// "Aceptar", information icon, title "Información".
void MSGINFO(const rt::Value& uMsg = {}, std::optional<std::string> cTitle = {});
// "Aceptar", stop icon: the button number (1, or 0 when closed otherwise).
int MSGSTOP(const rt::Value& uMsg = {}, std::optional<std::string> cTitle = {});
// "Aceptar", exclamation icon: the button number.
int MSGALERT(const rt::Value& uMsg = {}, std::optional<std::string> cTitle = {});
// "&Sí", "&No": true for "&Sí".
bool MSGYESNO(const rt::Value& uMsg = {}, std::optional<std::string> cTitle = {});
// "&Reintentar", "Cancelar", title "Atención": true for "&Reintentar".
bool MSGRETRYCANCEL(const rt::Value& uMsg = {}, std::optional<std::string> cTitle = {});
// "&No", "&Sí", title "Atención": true when the first button, "&No", was pressed.
bool MSGNOYES(const rt::Value& uMsg = {}, std::optional<std::string> cTitle = {});
// The values one to a line, as CVALTOCHAR gives them, in an information box.
void WQOUT(const std::vector<rt::Value>& aValues);
// MSGINFO with "." for a missing message or title.
void MSGDEBUG(const rt::Value& c = {}, std::optional<std::string> cTitle = {});

}  // namespace kx::foundation
