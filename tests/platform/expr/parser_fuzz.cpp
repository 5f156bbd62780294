// Feeds arbitrary bytes to the compiler: every text either compiles or gives a compile error with a
// position inside it, never a crash, a hang or a stack overflow. Nothing is evaluated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/expr/expression.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    kx::expr::Compiled compiled = kx::expr::compile(text);
    if (!compiled.ok() && (compiled.error().position < 1 || compiled.error().position > size + 1))
        std::abort();
    return 0;
}
