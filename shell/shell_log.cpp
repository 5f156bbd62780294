/*
 * Writes one prefixed line to standard error after converting the text to UTF-8.
 */
#include "shell/shell_log.h"

#include <cstdio>

#include "platform/rt/text.h"

namespace kx::shell {

void LogLine(std::string_view cText) {
    std::fprintf(stderr, "shell: %s\n", rt::toUtf8(cText).c_str());
}

}  // namespace kx::shell
