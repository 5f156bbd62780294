/*
 * Builds the standard message boxes on top of _ALERT. ask turns fixed Spanish captions into a
 * button list, converts the message with CVALTOCHAR, supplies the default title and an icon, and
 * returns the number of the button pressed. The yes/no style boxes compare that number with 1, so
 * closing the box reads as the second answer.
 */
#include "foundation/messages.h"

#include "foundation/message_box.h"
#include "foundation/value_text.h"
#include "platform/rt/array.h"
#include "platform/rt/text.h"

namespace kx::foundation {
namespace {

// These numbers follow _ALERT's icon order.
enum Icon { kStop = 1, kQuestion = 2, kExclamation = 3, kInformation = 4 };

int ask(const rt::Value& uMsg, const std::optional<std::string>& cTitle, std::string_view defaultTitle,
        std::initializer_list<std::string_view> captions, int nIcon) {
    rt::Value buttons = rt::Value::newArray();
    for (std::string_view caption : captions)
        buttons.array().push(rt::Value::string(rt::toCp1252(caption)));
    return _ALERT(CVALTOCHAR(uMsg), buttons, cTitle ? *cTitle : rt::toCp1252(defaultTitle), nIcon);
}

}  // namespace

void MSGINFO(const rt::Value& uMsg, std::optional<std::string> cTitle) {
    ask(uMsg, cTitle, "Información", {"Aceptar"}, kInformation);
}

int MSGSTOP(const rt::Value& uMsg, std::optional<std::string> cTitle) {
    return ask(uMsg, cTitle, "Información", {"Aceptar"}, kStop);
}

int MSGALERT(const rt::Value& uMsg, std::optional<std::string> cTitle) {
    return ask(uMsg, cTitle, "Información", {"Aceptar"}, kExclamation);
}

bool MSGYESNO(const rt::Value& uMsg, std::optional<std::string> cTitle) {
    return ask(uMsg, cTitle, "Información", {"&Sí", "&No"}, kQuestion) == 1;
}

bool MSGRETRYCANCEL(const rt::Value& uMsg, std::optional<std::string> cTitle) {
    return ask(uMsg, cTitle, "Atención", {"&Reintentar", "Cancelar"}, kQuestion) == 1;
}

bool MSGNOYES(const rt::Value& uMsg, std::optional<std::string> cTitle) {
    return ask(uMsg, cTitle, "Atención", {"&No", "&Sí"}, kQuestion) == 1;
}

void WQOUT(const std::vector<rt::Value>& aValues) {
    std::string lines;
    // Values are joined with CR LF, with nothing before the first value or after the last.
    for (std::size_t i = 0; i < aValues.size(); ++i)
        lines += (i == 0 ? "" : "\r\n") + CVALTOCHAR(aValues[i]);
    MSGINFO(rt::Value::string(lines));
}

void MSGDEBUG(const rt::Value& c, std::optional<std::string> cTitle) {
    // A title that is given, even an empty one, is kept; only a missing title becomes ".".
    MSGINFO(c.isNil() ? rt::Value::string(".") : c, cTitle ? cTitle : std::optional<std::string>("."));
}

}  // namespace kx::foundation
