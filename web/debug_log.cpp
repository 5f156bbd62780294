/*
 * Appends one line per call; the temporary stream opens Deb.log in append mode and closes it at
 * the end of the statement.
 */
#include "web/debug_log.h"

#include <fstream>

#include "foundation/value_text.h"
#include "platform/rt/dates.h"

namespace kx::web {

void debugLog(std::initializer_list<rt::Value> values) {
    std::string line = rt::dtoc(rt::today()) + " " + rt::timeOfDay() + " ";
    for (const rt::Value& value : values)
        line += foundation::CVALTOCHAR(value) + "\t";
    std::ofstream("Deb.log", std::ios::binary | std::ios::app) << line << "\r\n";
}

}  // namespace kx::web
